/*
 * Runs the chest panel from activation through each chest opening to the refill after a rewarded
 * video. Activation refills the key count and allows presses. A press arrives as a box index set
 * first, then a call that finds the button and opens that chest: it spends a key, pays the coins
 * and starts timers for the burst and the next press. The count of keys left, the click gate and
 * the last opened box are the state these steps share.
 */
#include "flow/ChestBox.h"

#include "flow/CoinBurst.h"
#include "core/GameData.h"
#include "flow/LevelComplete.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneUtil.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promotion/AdManager.h"
#include "core/AudioManager.h"

namespace fp {

// Scene files bind by these strings. "CheckBox" is bound to the version without arguments, which
// reads indx, so a button has to call SetIndx before it.
void ChestBox::describe(ComponentType<ChestBox>& t) {
  t.field("boxes", &ChestBox::boxes)
      .field("imgs", &ChestBox::imgs)
      .field("keys", &ChestBox::keys)
      .field("randomMoveTime", &ChestBox::randomMoveTime)
      .field("coinDropParticle", &ChestBox::coinDropParticle)
      .field("backBtn", &ChestBox::backBtn)
      .field("watchVideoBtn", &ChestBox::watchVideoBtn)
      .field("totalMoneyText", &ChestBox::totalMoneyText)
      .field("lcParticle", &ChestBox::lcParticle);
  t.method("SetIndx", &ChestBox::SetIndx)
      .method("CheckBox", &ChestBox::CheckBoxOfIndx)
      .method("WatchVideoToGetkeys", &ChestBox::WatchVideoToGetkeys);
}

// Null for an index past the end, an unset box or a box without a parent, so callers test the
// result instead of the index.
GameObject* ChestBox::holderOf(size_t box) const {
  return box < boxes.size() && boxes[box] ? boxes[box]->parent() : nullptr;
}

void ChestBox::onActivate() {
  hide(lcParticle);
  if (totalMoneyText) totalMoneyText->text = std::to_string(GameData::GetTotalMoney());
  hide(backBtn);
  hide(watchVideoBtn);
  canClick = true;
  totalKeys = 3;
  for (GameObject* box : boxes) {
    if (!box) continue;
    TweenArgs wobble;
    wobble.time = 1.2f;
    wobble.looptype = LoopType::pingPong;
    // A random delay for each box keeps the chests from wobbling in step.
    wobble.delay = random::range(0.1f, 0.8f);
    Tween::punchScale(*box, {0.2f, 0.2f, 0.0f}, wobble);
  }
}

void ChestBox::CheckBoxOfIndx() {
  GameObject* obj = nullptr;
  if (indx >= 0 && static_cast<size_t>(indx) < boxes.size() && boxes[static_cast<size_t>(indx)]) {
    GameObject* box = boxes[static_cast<size_t>(indx)];
    // The button may sit on the closed chest itself or on its holder; the chest is tried first.
    obj = box->getComponent<Button>() ? box : holderOf(static_cast<size_t>(indx));
  }
  CheckBox(obj);
}

void ChestBox::CheckBox(GameObject* obj) {
  if (!canClick || totalKeys < 1) return;
  AudioManager::PlayEffect(sfx::chestOpen);
  // The last key spent and the chest's coins are stored together.
  Prefs::Batch open(Prefs::current());
  // Icons go from the last to the first: with 3 keys left index 2 shrinks, then 1, then 0. This
  // has to run before the count drops.
  if (static_cast<size_t>(totalKeys - 1) < keys.size() && keys[static_cast<size_t>(totalKeys - 1)]) {
    TweenArgs shrink;
    shrink.x = 0.0f;
    shrink.y = 0.0f;
    shrink.time = 0.5f;
    Tween::scaleTo(*keys[static_cast<size_t>(totalKeys - 1)], shrink);
  }
  --totalKeys;
  log::debug("total keys {}", totalKeys);
  if (totalKeys <= 0) {
    invoke("EnableCoinDrop", 2.0f, [this] { EnableCoinDrop(); });
    GameData::SetKeysCollected(0);
  }
  const size_t i = static_cast<size_t>(std::max(indx, 0));
  GameObject* holder = holderOf(i);
  if (i < boxes.size()) {
    // Kept for TweenCoins, which runs half a second later and centres the burst on this chest.
    pos = boxes[i];
    hide(boxes[i]);
  }
  if (holder)
    for (size_t c = 1; c <= 4 && c < holder->childCount(); ++c) holder->child(c)->setActive(true);
  // A multiple of ten: a draw of 23 pays 230 coins.
  randomCoins = 10 * random::range(10, 49);
  if (holder && holder->childCount() > 3)
    if (auto* label = holder->child(3)->getComponentInChildren<Text>(true)) label->text = std::to_string(randomCoins);
  GameData::SetTotalMoney(GameData::GetTotalMoney() + randomCoins);
  const std::string total = std::to_string(GameData::GetTotalMoney());
  LevelComplete* lc = engine() ? engine()->findFirst<LevelComplete>() : nullptr;
  if (!lc) lc = LevelComplete::level_complete_instance;
  if (lc && lc->totalMoneyTxt) lc->totalMoneyTxt->text = total;
  if (totalMoneyText) totalMoneyText->text = total;
  invoke("TweenCoins", 0.5f, [this] { TweenCoins(); });
  canClick = false;
  // Comes half a second after the coin burst's follow-up buttons would appear on the last key, and
  // is what allows presses again after a refill too.
  invoke("EnableClick", 2.5f, [this] { EnableClick(); });
  if (obj)
    if (auto* b = obj->getComponent<Button>()) b->interactable = false;
}

void ChestBox::TweenCoins() {
  const glm::vec3 centre = pos ? pos->transform().position() : glm::vec3(0.0f);
  startCoinBurst(imgs, centre, {0.5f, 1.0f, EaseType::easeInBack, 0.5f, 1.2f});
}

void ChestBox::EnableCoinDrop() {
  show(coinDropParticle);
  show(backBtn);
  show(watchVideoBtn);
  if (!watchVideoBtn) return;
  TweenArgs grow;
  grow.x = 0.0f;
  grow.y = 0.0f;
  grow.time = 1.0f;
  grow.easetype = EaseType::easeOutExpo;
  Tween::scaleFrom(*watchVideoBtn, grow);
  TweenArgs wobble;
  wobble.time = 1.0f;
  wobble.looptype = LoopType::pingPong;
  wobble.delay = 0.5f;
  Tween::punchScale(*watchVideoBtn, {0.2f, 0.2f, 0.0f}, wobble);
}

void ChestBox::WatchVideoToGetkeys() {
  log::debug("WatchVideoToGetkeys");
  if (!AdManager::instance) {
    log::debug("no advert scheduler: no video for keys");
    return;
  }
  // The advert may end after this panel is destroyed, so the callback checks the handle before it
  // touches the component.
  Handle<Component> self(this);
  AdManager::instance->ShowRewardVideoWithCallback([self, this](bool isRewarded) {
    if (!self || !isRewarded) return;
    ResetChests();
  });
}

// Undoes what CheckBox did to each chest: closed box shown, opened parts hidden, button pressable.
void ChestBox::ResetChests() {
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i]) continue;
    boxes[i]->setActive(true);
    GameObject* holder = holderOf(i);
    if (holder)
      for (size_t c = 1; c <= 4 && c < holder->childCount(); ++c) holder->child(c)->setActive(false);
    GameObject* buttonObj = boxes[i]->getComponent<Button>() ? boxes[i] : holder;
    if (buttonObj)
      if (auto* b = buttonObj->getComponent<Button>()) b->interactable = true;
  }
  hide(watchVideoBtn);
  hide(backBtn);
  totalKeys = 3;
  for (GameObject* k : keys) {
    if (!k) continue;
    k->setActive(true);
    // Stopped before the scale is set, since a shrink still running would overwrite it.
    Tween::stop(*k);
    k->transform().setLocalScale({1, 1, 1});
  }
}

}  // namespace fp
