#include "flow/HintButton.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <spdlog/fmt/fmt.h>

#include "core/FirebaseManager.h"
#include "core/GameData.h"
#include "core/LevelOutcome.h"
#include "core/PrefKeys.h"
#include "flow/GameManager.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/os/Assets.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "promotion/PromotionCalls.h"
#include "promotion/front/admanager.h"

namespace fp {
namespace {

// A count kept in the store; anything but a whole number from 0 up reads as none.
int storedCount(std::string_view key) {
  Prefs& p = Prefs::current();
  if (!p.hasKey(key)) return 0;
  const int v = p.getInt(key, -1);
  if (v >= 0) return v;
  log::warn("store: '{}' holds no count of hints ({}); read as none", key, p.getString(key, "a negative number"));
  return 0;
}

// "drag PATH X Y": the place the prop goes to, in design px.
std::optional<glm::vec2> dragTo(const std::string& step) {
  if (step.rfind("drag ", 0) != 0) return std::nullopt;
  std::istringstream in(step.substr(step.rfind(' ', step.rfind(' ') - 1) + 1));
  glm::vec2 to;
  if (in >> to.x >> to.y) return to;
  return std::nullopt;
}

// The fingertip on the hand's picture: from its left, on its top edge.
constexpr float kTipX = 0.46f;
// Design px between the fingertip and the point, and how much farther it bobs away.
constexpr float kGap = 12.0f;
constexpr float kBob = 36.0f;
// Degrees the hand leans away from a side edge, a little, else more.
constexpr float kLean = 45.0f, kLeanMore = 65.0f;
// How near a screen's edge the hand points at most (design px): a part of the object on the
// screen, where a player can touch it.
constexpr float kEdge = 48.0f;

// Turned clockwise on the screen (y down) by `degrees`.
glm::vec2 turned(glm::vec2 v, float degrees) {
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Box {
  glm::vec2 lo, hi;
};

Box boxAround(glm::vec2 centre, glm::vec2 half) { return {centre - half, centre + half}; }

// How far a box reaches past the screen's edges, summed over its sides.
float pastEdges(const Box& b, glm::vec2 screen) {
  return std::max(0.0f, -b.lo.x) + std::max(0.0f, -b.lo.y) + std::max(0.0f, b.hi.x - screen.x) + std::max(0.0f, b.hi.y - screen.y);
}

// Slid the least way to lie on the screen, `margin` from its edges (centred on an axis the box is
// longer than).
glm::vec2 keptOn(glm::vec2 centre, glm::vec2 half, glm::vec2 screen, float margin) {
  for (int i = 0; i < 2; ++i) {
    const float lo = half[i] + margin, hi = screen[i] - half[i] - margin;
    centre[i] = lo >= hi ? screen[i] * 0.5f : std::clamp(centre[i], lo, hi);
  }
  return centre;
}

// Where the hand turned clockwise by `turn` (0 points up) stands with its fingertip `reach` short
// of `point`, and where its label goes: the centres and the boxes they take, in screen px.
struct HandPose {
  glm::vec2 hand{0.0f}, label{0.0f};
  Box handBox, labelBox;
};

HandPose handPose(glm::vec2 point, float reach, float turn, glm::vec2 handSize, glm::vec2 labelSize, float labelGap) {
  HandPose p;
  const glm::vec2 way = turned({0.0f, -1.0f}, turn);
  const glm::vec2 tip = point - way * reach;
  p.hand = tip - turned({(kTipX - 0.5f) * handSize.x, -0.5f * handSize.y}, turn);
  const float c = std::abs(std::cos(glm::radians(turn))), s = std::abs(std::sin(glm::radians(turn)));
  p.handBox = boxAround(p.hand, 0.5f * glm::vec2(c * handSize.x + s * handSize.y, s * handSize.x + c * handSize.y));
  // Straight under a hand that points up, over one that points down.
  const float below = way.y < 0 ? 1.0f : -1.0f;
  p.label = {p.hand.x, p.hand.y + below * ((p.handBox.hi.y - p.handBox.lo.y + labelSize.y) * 0.5f + labelGap)};
  p.labelBox = boxAround(p.label, labelSize * 0.5f);
  return p;
}

}  // namespace

void HintButton::describe(ComponentType<HintButton>& t) {
  t.field("price", &HintButton::price)
      .field("coinIcon", &HintButton::coinIcon)
      .field("videoIcon", &HintButton::videoIcon)
      .field("hand", &HintButton::hand)
      .field("when", &HintButton::when)
      .field("noWinPage", &HintButton::noWinPage)
      .method("OnHintClick", &HintButton::OnHintClick);
}

int HintButton::credits() { return storedCount(prefkeys::hintCredits); }
int HintButton::bought() { return storedCount(prefkeys::hintsBought); }

void HintButton::onCreate() {
  admanager::installReward(admanager::hintKey, [this] { HintVideoReward(); });
  hide(hand);
  refreshPrice();
}

void HintButton::onDestroy() {
  *alive_ = false;
  admanager::removeReward(admanager::hintKey);
}

void HintButton::checkAtFrameEnd() {
  if (checkQueued_ || !engine()) return;
  checkQueued_ = true;
  engine()->afterFrame([alive = alive_, this] {
    if (!*alive) return;
    checkQueued_ = false;
    if (state_ != State::watching) return;
    if (decided()) state_ = State::idle;
    else if (resolve(Time::timeAsDouble() >= watchUntil_) && state_ == State::watching) state_ = State::idle;
  });
}

GameObject* HintButton::level() const {
  GameManager* gm = GameManager::_instance;
  const int n = GameData::GetSelectedLevel();
  return gm && n >= 1 && n <= static_cast<int>(gm->levels.size()) ? gm->levels[static_cast<size_t>(n - 1)] : nullptr;
}

bool HintButton::decided() const {
  const LevelOutcome* o = LevelOutcome::current();
  return !o || o->levelDecided();
}

const HintTable* HintButton::table() {
  const int n = GameData::GetSelectedLevel();
  if (n == tableLevel_) return table_ ? &*table_ : nullptr;
  tableLevel_ = n;
  table_.reset();
  const auto file = Assets::resolve(HintTable::fileOf(n));
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::warn("hints: level {} has no hint table ({})", n, file.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  table_ = HintTable::parse(text.str(), why);
  if (!table_) log::warn("hints: {}: {}; no hints on level {}", file.string(), why, n);
  else if (table_->level != n) {
    log::warn("hints: {} is the table of level {}; no hints on level {}", file.string(), table_->level, n);
    table_.reset();
  }
  return table_ ? &*table_ : nullptr;
}

void HintButton::OnHintClick() {
  if (state_ != State::idle || decided()) return;  // one at a time; a decided level needs none
  if (!table() || !probe.digest || !level()) {
    showToast("No hints for this level");
    return;
  }
  state_ = State::watching;
  afterVideo_ = false;
  watchUntil_ = Time::timeAsDouble() + kWatchSeconds;
  checkAtFrameEnd();
}

bool HintButton::resolve(bool final) {
  const HintTable::Lookup found = table()->lookup(LevelOutcome::actedOn(), LevelOutcome::actedAt(),
                                                        LevelOutcome::levelSeconds(), probe.digest(*level()));
  if (found.answer == HintTable::Answer::hint) {
    hint_ = found.hint;
    hintByLine_ = found.byLine;
    pay();
    return true;
  }
  if (found.answer == HintTable::Answer::lineDone) {
    showToast("Nothing more to do: watch!");
    state_ = State::idle;
    return true;
  }
  if (found.answer == HintTable::Answer::watch && !final) return false;
  if (afterVideo_) {
    showToast("Hint kept for your next press");
    state_ = State::idle;
    return true;
  }
  log::info("hints: level {}: no proven win from here ({} actions taken, {:.2f} s into the level)",
            GameData::GetSelectedLevel(), LevelOutcome::actedOn().size(), LevelOutcome::levelSeconds());
  state_ = State::idle;
  show(noWinPage);
  return true;
}

void HintButton::pay() {
  if (credits() > 0) {
    Prefs::Batch batch(Prefs::current());
    Prefs::current().setInt(prefkeys::hintCredits, credits() - 1);
    Prefs::current().setInt(prefkeys::hintsBought, bought() + 1);
    showHint("video");
    return;
  }
  {
    Prefs::Batch batch(Prefs::current());
    if (GameData::SpendCoins(kPrice)) {
      Prefs::current().setInt(prefkeys::hintsBought, bought() + 1);
      showHint("coins");
      return;
    }
  }
  if (!admanager::instance) {
    showToast("Not enough coins for a hint");
    state_ = State::idle;
    return;
  }
  state_ = State::video;
  admanager::instance->ShowRewardedVideAdGeneric(admanager::hintKey);
}

// Paid for at once; shown when the level, at the end of this frame, still stands where a hint is
// known, else kept for the next press.
void HintButton::HintVideoReward() {
  Prefs::current().setInt(prefkeys::hintCredits, credits() + 1);
  state_ = State::idle;
  refreshPrice();
  if (decided() || !table() || !level() || !probe.digest) return;
  state_ = State::watching;
  afterVideo_ = true;
  watchUntil_ = Time::timeAsDouble();
  checkAtFrameEnd();
}

void HintButton::showHint(const char* paidWith) {
  const int n = GameData::GetSelectedLevel();
  state_ = State::showing;
  shownAt_ = Time::timeAsDouble();
  actedAtShow_ = LevelOutcome::actedOn().size();
  to_ = dragTo(hint_.step);
  from_ = targetPoint();
  if (!from_) log::warn("hints: level {}: the hint's object '{}' is not in the scene", n, hint_.target);
  shown_.push_back({n, hint_.target, hint_.after, hint_.step, shownAt_});
  log::info("hints: level {}: {} after {:g} s (paid with {}; known by the {})", n, hint_.step, hint_.after, paidWith,
            hintByLine_ ? "actions taken" : "world");
  if (FirebaseManager::instance) FirebaseManager::instance->HintUsed(n, hint_.target, hint_.after, paidWith);
  show(hand);
  placeHand(0);
  refreshPrice();
}

void HintButton::hideHint() {
  state_ = State::idle;
  hide(hand);
}

void HintButton::refreshPrice() {
  const bool coins = credits() > 0 || GameData::GetTotalMoney() >= kPrice;
  if (price) price->text = credits() > 0 ? "FREE" : coins ? std::to_string(kPrice) : "";
  setShown(coinIcon, coins && credits() == 0);
  setShown(videoIcon, !coins);
}

std::optional<glm::vec2> HintButton::targetPoint() {
  GameObject* target = engine() ? engine()->find(hint_.target) : nullptr;
  if (!target || !probe.designPoint) return std::nullopt;
  return probe.designPoint(*target);
}

void HintButton::pointHand(GameObject& hand, GameObject* label, glm::vec2 point, float bob,
                           const std::vector<glm::vec2>& visits) {
  Canvas* canvas = hand.getComponentInParent<Canvas>(true);
  if (!canvas) return;
  const glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  const float unit = canvas->scaleFactor();  // screen px per design px
  const glm::vec2 frame{Screen::kDesignWidth, Screen::kDesignHeight};
  auto onScreen = [&](glm::vec2 v) { return glm::clamp(v, glm::vec2(kEdge), frame - kEdge); };
  point = onScreen(point);
  const ScreenRect hr = canvas->rectOf(hand);
  const ScreenRect lr = label ? canvas->rectOf(*label) : ScreenRect{};
  const glm::vec2 handSize{hr.w, hr.h}, labelSize{lr.w, lr.h};
  const float gap = 3.0f * unit;
  // The first way that keeps everything on the screen at every point, else the one that leaves
  // least off it. The label may slide sideways, so only its reach up or down counts.
  const std::vector<glm::vec2> all = visits.empty() ? std::vector<glm::vec2>{point} : visits;
  float middle = 0;
  for (const glm::vec2 v : all) middle += v.x / static_cast<float>(all.size());
  // Leaning away from the nearer side first.
  const float side = middle * 2 > Screen::kDesignWidth ? 1.0f : -1.0f;
  float turn = 0, best = -1;
  for (const float t : {0.0f, side * kLean, side * kLeanMore, -side * kLean, -side * kLeanMore, 180.0f, 180.0f - side * kLean,
                        180.0f - side * kLeanMore, 180.0f + side * kLean, 180.0f + side * kLeanMore}) {
    float off = 0;
    for (const glm::vec2 v : all)
      for (const float reach : {kGap, kGap + kBob}) {
        const HandPose p = handPose(Canvas::designToScreen(onScreen(v)), reach * unit, t, handSize, labelSize, gap);
        off += pastEdges(p.handBox, screen);
        if (label) off += pastEdges({{0.0f, p.labelBox.lo.y}, {0.0f, p.labelBox.hi.y}}, screen);
      }
    if (best < 0 || off < best - 0.5f) {
      best = off;
      turn = t;
    }
    if (best <= 0) break;
  }
  const HandPose p = handPose(Canvas::designToScreen(point), (kGap + kBob * bob) * unit, turn, handSize, labelSize, gap);
  // Screen px to the local units of an object's parent (y up there).
  auto moveBy = [&](GameObject& o, glm::vec2 by) {
    const float s = o.parent() ? canvas->pixelScaleOf(*o.parent()) : unit;
    Transform& tr = o.transform();
    const glm::vec3 at = tr.localPosition();
    tr.setLocalPosition({at.x + by.x / s, at.y - by.y / s, at.z});
  };
  moveBy(hand, p.hand - hr.center());
  hand.transform().setLocalEulerAngles({0.0f, 0.0f, -turn});
  if (!label) return;
  // Upright, whatever way the hand turns (a child's turn adds to its parent's).
  label->transform().setLocalEulerAngles({0.0f, 0.0f, turn});
  moveBy(*label, keptOn(p.label, labelSize * 0.5f, screen, 8.0f * unit) - canvas->rectOf(*label).center());
}

// The hand bobs onto the point; for a drag it glides from the prop to its place and starts again.
void HintButton::placeHand(double t) {
  if (!hand || !from_) return;
  // The object is followed where it is drawn now: the camera may still be moving in.
  if (auto now = targetPoint()) from_ = now;
  glm::vec2 point = *from_;
  std::vector<glm::vec2> visits{*from_};
  if (to_) {
    const double cycle = std::fmod(t, 1.6) / 1.2;
    point += (*to_ - *from_) * static_cast<float>(std::min(1.0, cycle));
    visits.push_back(*to_);
  }
  const float bob = static_cast<float>(0.5 + 0.5 * std::sin(t * 2 * 3.14159265 * 1.25));
  GameObject* label = when ? when->gameObject().parent() : nullptr;
  pointHand(*hand, label && label != hand ? label : when ? &when->gameObject() : nullptr, point, bob, visits);
  if (when) {
    const double left = hint_.after - (Time::timeAsDouble() - shownAt_);
    when->text = left <= 0.05 ? "NOW" : fmt::format("IN {:.1f} S", left);
  }
}

void HintButton::onFrame() {
  switch (state_) {
    case State::watching: checkAtFrameEnd(); break;
    case State::showing:
      if (decided() || LevelOutcome::actedOn().size() != actedAtShow_) hideHint();
      else placeHand(Time::timeAsDouble() - shownAt_);
      break;
    default: break;
  }
}

}  // namespace fp
