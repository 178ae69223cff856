/*
 * Turns hot and cold balls that come close together into stone blocks, once per physics step.
 * onPhysicsStep takes a snapshot of the active lava balls and matches it first against the water
 * balls, then against the ice balls, with meetingPairs choosing who meets whom. Both balls of a
 * pair are hidden and one copy of the stone template is placed between them. Two counters carry
 * over between steps: one caps the stones, the other spaces out the sizzle.
 */
#include "props/LiquidReactions.h"

#include <algorithm>
#include <limits>

#include "platform/data/ComponentType.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "props/LiquidBall.h"
#include "core/AudioManager.h"

namespace fp {

namespace {

// A sizzle at most every this many steps, however many pairs meet.
constexpr int kSoundGapSteps = 15;

// Parallel arrays: positions[i] is where objects[i] stood when it was collected.
struct Balls {
  std::vector<GameObject*> objects;
  std::vector<glm::vec2> positions;
};

// Null holders and inactive children are skipped, so a ball hidden by a reaction is not collected
// on later steps while it stays hidden.
Balls ballsOf(const std::vector<GameObject*>& holders) {
  Balls b;
  for (GameObject* holder : holders) {
    if (!holder) continue;
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
      GameObject* ball = holder->child(i);
      if (!ball->activeSelf()) continue;
      b.objects.push_back(ball);
      b.positions.push_back(glm::vec2(ball->transform().position()));
    }
  }
  return b;
}

}  // namespace

// Gives stone when exactly one side is lava. onPhysicsStep does not call this; its choice of lists
// holds the same rule, so a change to the reactions belongs in both.
LiquidReaction reactionOf(LiquidKind a, LiquidKind b) {
  const bool aHot = a == LiquidKind::lava, bHot = b == LiquidKind::lava;
  return aHot != bHot ? LiquidReaction::stone : LiquidReaction::none;
}

// Greedy in the order of `first`, not the best overall match: with first at x = 0 and 0.1, second
// at 0.1 and reach 0.3, ball 0 takes the only partner although ball 1 lies right on it. Equal
// distances go to the lower index.
std::vector<std::pair<std::size_t, std::size_t>> meetingPairs(const std::vector<glm::vec2>& first,
                                                              const std::vector<glm::vec2>& second, float reach,
                                                              std::size_t limit) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  if (reach <= 0 || limit == 0) return pairs;
  std::vector<bool> taken(second.size(), false);
  const float reach2 = reach * reach;
  for (std::size_t i = 0; i < first.size() && pairs.size() < limit; ++i) {
    std::size_t best = second.size();
    float bestD2 = std::numeric_limits<float>::max();
    for (std::size_t j = 0; j < second.size(); ++j) {
      if (taken[j]) continue;
      const glm::vec2 d = second[j] - first[i];
      const float d2 = glm::dot(d, d);
      if (d2 < reach2 && d2 < bestD2) {
        bestD2 = d2;
        best = j;
      }
    }
    if (best == second.size()) continue;
    taken[best] = true;
    pairs.emplace_back(i, best);
  }
  return pairs;
}

void LiquidReactions::describe(ComponentType<LiquidReactions>& t) {
  t.field("water", &LiquidReactions::water)
      .field("ice", &LiquidReactions::ice)
      .field("lava", &LiquidReactions::lava)
      .field("stone", &LiquidReactions::stone)
      .field("container", &LiquidReactions::container)
      .field("steam", &LiquidReactions::steam)
      .field("reach", &LiquidReactions::reach)
      .field("perStep", &LiquidReactions::perStep)
      .field("maxStones", &LiquidReactions::maxStones);
}

void LiquidReactions::onPhysicsStep() {
  // Counted before the early returns, so steps without a reaction also use up the sound gap.
  ++stepsSinceSound_;
  if (!stone || stonesMade_ >= maxStones || perStep <= 0) return;
  const Balls hot = ballsOf(lava);
  if (hot.objects.empty()) return;

  std::vector<bool> hotGone(hot.objects.size(), false);
  int made = 0;
  for (const std::vector<GameObject*>* cold : {&water, &ice}) {
    const Balls c = ballsOf(*cold);
    if (c.objects.empty()) continue;
    // The hot balls still free, so a lava ball met by water is not met by ice in the same step.
    std::vector<glm::vec2> freeHot;
    // Maps an index in freeHot back to its index in hot, since the pairs refer to the filtered
    // list.
    std::vector<std::size_t> freeIndex;
    for (std::size_t i = 0; i < hot.objects.size(); ++i)
      if (!hotGone[i]) {
        freeHot.push_back(hot.positions[i]);
        freeIndex.push_back(i);
      }
    // Never negative, which the cast relies on: the early return rules it out at first, and each
    // pass makes at most `room` stones. With perStep 4 and 3 made from water, ice gets 1.
    const std::size_t room = static_cast<std::size_t>(std::min(perStep - made, maxStones - stonesMade_));
    for (const auto& [h, k] : meetingPairs(freeHot, c.positions, reach, room)) {
      const std::size_t hi = freeIndex[h];
      hotGone[hi] = true;
      const glm::vec2 at = (hot.positions[hi] + c.positions[k]) * 0.5f;
      hot.objects[hi]->setActive(false);
      c.objects[k]->setActive(false);
      copyLiquidBall(*stone, container ? container : &gameObject(), glm::vec3(at, 0.0f));
      if (steam) {
        steam->transform().setPosition(glm::vec3(at, steam->transform().position().z));
        steam->Emit(2);
      }
      ++made;
      ++stonesMade_;
    }
  }
  if (made > 0 && stepsSinceSound_ >= kSoundGapSteps) {
    AudioManager::PlayEffect(sfx::sizzle);
    stepsSinceSound_ = 0;
  }
}

}  // namespace fp
