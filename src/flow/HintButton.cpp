#include "flow/HintButton.h"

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

// The hand's fingertip rests below and right of the point and bobs onto it; for a drag it glides
// from the prop to its place and starts again.
void HintButton::placeHand(double t) {
  if (!hand || !from_) return;
  Canvas* canvas = hand->getComponentInParent<Canvas>(true);
  if (!canvas) return;
  // The object is followed where it is drawn now: the camera may still be moving in.
  if (auto now = targetPoint()) from_ = now;
  glm::vec2 point = *from_;
  if (to_) {
    const double cycle = std::fmod(t, 1.6) / 1.2;
    point += (*to_ - *from_) * static_cast<float>(std::min(1.0, cycle));
  }
  const float bob = static_cast<float>(0.5 + 0.5 * std::sin(t * 2 * 3.14159265 * 1.25)) * 36.0f;
  // The hand's picture points up, its fingertip at the middle of its top edge.
  const ScreenRect r = canvas->rectOf(*hand);
  const glm::vec2 tip = Canvas::screenToDesign({r.x + r.w * 0.46f, r.y});
  const glm::vec2 want = point + glm::vec2(0.0f, 12.0f + bob);
  Transform& tr = hand->transform();
  const glm::vec3 p = tr.localPosition();
  tr.setLocalPosition({p.x + (want.x - tip.x), p.y - (want.y - tip.y), p.z});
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
