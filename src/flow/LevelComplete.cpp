/*
 * Plays the win page from one snapshot: Opening takes the win held by GameManager, or the stored
 * values when there is none, and sets the texts, marks and bar to the amounts before the win.
 * Timers and callbacks carry it on from there: the bar's tween drives tweenOnUpdateCallBack, whose
 * last step leads to ShowClaimPage, then TweenCoins, then UpdateCash, which puts the stored total
 * on screen. The screen that holds level_complete_instance also owns the coin video's reward
 * handler until it is destroyed.
 */
#include "flow/LevelComplete.h"

#include <cmath>

#include "flow/CoinBurst.h"
#include "core/GameData.h"
#include "flow/GameManager.h"
#include "flow/Loading.h"
#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "promotion/PromotionCalls.h"
#include "promotion/front/admanager.h"

namespace fp {

LevelComplete* LevelComplete::level_complete_instance = nullptr;

void LevelComplete::describe(ComponentType<LevelComplete>& t) {
  t.field("levelScoreTxt", &LevelComplete::levelScoreTxt)
      .field("levelCompletedTxt", &LevelComplete::levelCompletedTxt)
      .field("progressTxt", &LevelComplete::progressTxt)
      .field("progressBar", &LevelComplete::progressBar)
      .field("slider", &LevelComplete::slider)
      .field("progressFill", &LevelComplete::progressFill)
      .field("progressPage", &LevelComplete::progressPage)
      .field("claimPage", &LevelComplete::claimPage)
      .field("progressApples", &LevelComplete::progressApples)
      .field("totalMoneyTxt", &LevelComplete::totalMoneyTxt)
      .field("nextBtn", &LevelComplete::nextBtn)
      .field("bossBtn", &LevelComplete::bossBtn)
      .field("openChestBtn", &LevelComplete::openChestBtn)
      .field("bossEffect", &LevelComplete::bossEffect)
      .field("stars", &LevelComplete::stars)
      .field("starSound", &LevelComplete::starSound)
      .field("cashCollectSound", &LevelComplete::cashCollectSound)
      .field("chestBoxPanel", &LevelComplete::chestBoxPanel)
      .field("imgs", &LevelComplete::imgs)
      .field("pos", &LevelComplete::pos)
      .field("particles", &LevelComplete::particles);
  t.method("WatchVideoForCoins", &LevelComplete::WatchVideoForCoins)
      .method("OnRetryLevel", &LevelComplete::OnRetryLevel)
      .method("OpenChest", &LevelComplete::OpenChest)
      .method("CloseChestPanel", &LevelComplete::CloseChestPanel)
      .method("UpdateCash", &LevelComplete::UpdateCash)
      .method("Home", &LevelComplete::Home)
      .method("ShareGame", &LevelComplete::ShareGame)
      .method("ContinueToGame", &LevelComplete::ContinueToGame)
      .method("CoinsReward", &LevelComplete::CoinsReward);
}

void LevelComplete::onFirstFrame() {
  // Kept when it names a live screen of this scene; replaced when that one went with its scene.
  if (level_complete_instance) return;
  level_complete_instance = this;
  admanager::installReward(admanager::levelCompleteCoinsKey, [this] { CoinsReward(); });
}

// Only the screen that holds the instance takes the handler down. The handler captures `this`, so
// left in place it would call into a destroyed component; removed by a second screen, it would
// cost the first one its reward.
void LevelComplete::onDestroy() {
  if (level_complete_instance != this) return;
  level_complete_instance = nullptr;
  admanager::removeReward(admanager::levelCompleteCoinsKey);
}

void LevelComplete::onActivate() { Opening(); }

// Does nothing when the list has fewer than five marks, or when mark 4 is null or carries no
// Animator.
void LevelComplete::setBossAnimation(bool on) {
  if (progressApples.size() < 5 || !progressApples[4]) return;
  if (auto* a = progressApples[4]->getComponent<Animator>()) a->setEnabled(on);
}

void LevelComplete::Opening() {
  GameManager* gm = GameManager::_instance;
  const LevelWin* win = gm ? gm->storedWin() : nullptr;
  // Opened by a scene with no win decided: the stored progress is shown as it stands.
  if (!win) log::warn("LevelComplete: opened with no won level; nothing is credited");
  // One past the won level, to match the stored selection, which has moved on already: a win on
  // level 7 gives 8, and the title takes the 1 off again.
  const int s = win ? win->level + 1 : GameData::GetSelectedLevel();
  if (levelCompletedTxt) levelCompletedTxt->text = "Level " + std::to_string(s - 1) + " Completed";
  startSequence(playStars(stars, starSound, 2.0f));
  hide(nextBtn);
  // The label starts from the money before the win, although the win is stored already; UpdateCash
  // later moves it to the stored total.
  if (totalMoneyTxt) totalMoneyTxt->text = std::to_string(win ? win->moneyBefore : GameData::GetTotalMoney());
  canClick = false;
  invoke("EnableCanClick", 3.5f, [this] { EnableCanClick(); });
  show(progressPage);
  if (levelScoreTxt) levelScoreTxt->text = std::to_string(win ? win->coins : 0);

  // The page can open again, so marks of an earlier opening go first. Marks 0 and 4 show at any
  // count and the loop below adds marks 1 up to the count: a count of 2 shows 0, 1, 2 and 4.
  hideAll(progressApples);
  if (!progressApples.empty()) show(progressApples[0]);
  if (progressApples.size() > 4) show(progressApples[4]);
  setBossAnimation(false);
  hide(bossEffect);
  const Prefs& prefs = Prefs::current();
  countAtOpening_ = win ? win->countBefore : prefs.getInt(prefkeys::progressCount);
  for (int i = 1; i <= countAtOpening_ && i < static_cast<int>(progressApples.size()); ++i) show(progressApples[static_cast<size_t>(i)]);

  // With 60 before the win the bar runs from 60 to 80. The callback compares with targetProgress,
  // so it must be set before the tween starts.
  const int p = win ? win->progressBefore : prefs.getInt(prefkeys::currentProgress);
  currentProgress = p;
  totalProgress = static_cast<float>(p + 20);
  targetProgress = p + 20;
  TweenArgs bar;
  bar.time = 1.0f;
  // Whole numbers, rounded down, so that only the last step of the tween reaches the target.
  bar.onUpdate = {"tweenOnUpdateCallBack", this,
                  [this](float v) { tweenOnUpdateCallBack(static_cast<int>(std::floor(v))); }};
  Tween::valueTo(gameObject(), static_cast<float>(p), static_cast<float>(p + 20), bar);
  startSequence(SetParticles());
}

Sequence LevelComplete::SetParticles() {
  co_await nextFrame();
  if (particles.size() > 0) show(particles[0]);
  co_await seconds(0.8f);
  if (particles.size() > 1) show(particles[1]);
  co_await seconds(1.5f);
  if (particles.size() > 2) show(particles[2]);
}

// Whole values print without a fraction (80.0 as "80"), others as fmt writes them (80.5 as
// "80.5").
static std::string plainNumber(float v) {
  if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
  return fmt::format("{}", v);
}

// Opening floors the tween's values, so 79.9 arrives as 79 and stays below a target of 80; the
// target branch waits for the full 80. A value rounded up could enter it several times, each time
// scheduling another claim page and coin burst.
void LevelComplete::tweenOnUpdateCallBack(int newValue) {
  totalProgress = static_cast<float>(newValue);
  if (slider) slider->setValue(totalProgress);
  if (progressFill) progressFill->setFillAmount(totalProgress / 100.0f);
  if (newValue >= targetProgress) {
    const int count = countAtOpening_ + 1;
    for (int i = 0; i < count && i < static_cast<int>(progressApples.size()); ++i) show(progressApples[static_cast<size_t>(i)]);
    log::debug("done");
    invoke("ShowClaimPage", 0.0f, [this] { ShowClaimPage(); });
    // The ordinary ending comes first and the boss step below overrides it, so the order matters:
    // at 80 Next gives way to the boss button.
    show(nextBtn);
    hide(bossBtn);
    hide(openChestBtn);
    // Comparing floats exactly works here because totalProgress was just set from an int.
    if (totalProgress == 80.0f) {
      setBossAnimation(true);
      show(bossEffect);
      hide(nextBtn);
      show(bossBtn);
      hide(openChestBtn);
    }
    if (totalProgress == 100.0f) {
      log::debug("All done");
    }
  }
  if (progressBar) progressBar->setFillAmount(totalProgress / 100.0f);
  if (progressTxt) progressTxt->text = plainNumber(totalProgress) + " %";
}

void LevelComplete::ShowClaimPage() {
  show(claimPage);
  invoke("TweenCoins", 0.3f, [this] { TweenCoins(); });
}

// Without `pos` the burst is centred on (0, 0, 0). When startCoinBurst returns false no UpdateCash
// is scheduled, and the total stays as shown.
void LevelComplete::TweenCoins() {
  const glm::vec3 centre = pos ? pos->transform().position() : glm::vec3(0.0f);
  if (!startCoinBurst(imgs, centre, {0.1f, 1.0f, EaseType::easeInExpo, 0.2f, 2.0f})) return;
  invoke("UpdateCash", 1.5f, [this] { UpdateCash(); });
}

// Reads the stored total instead of adding to the label, so the coin burst and the video reward
// can both call it, in either order, and the label still ends on the stored amount.
void LevelComplete::UpdateCash() {
  if (totalMoneyTxt) {
    totalMoneyTxt->text = std::to_string(GameData::GetTotalMoney());
    TweenArgs punch;
    punch.time = 0.5f;
    Tween::punchScale(totalMoneyTxt->gameObject(), {1.5f, 1.5f, 0.0f}, punch);
  }
  if (cashCollectSound) cashCollectSound->Play();
}

void LevelComplete::WatchVideoForCoins() {
  if (admanager::instance) {
    admanager::instance->ShowRewardedVideAdGeneric(1);
  } else {
    log::debug("no advert front: no video for coins");
  }
}

void LevelComplete::CoinsReward() {
  GameData::SetTotalMoney(GameData::GetTotalMoney() + 1000);
  showToast("1000 Coins Added...");
  UpdateCash();
}

void LevelComplete::EnableCanClick() {
  if (GameManager::_instance) GameManager::_instance->canClick = true;
  log::debug("level complete canClick {}", canClick);
}

void LevelComplete::OnRetryLevel() {
  requestInterstitial();
  invoke("RetryLevel", 0.3f, [this] { RetryLevel(); });
}

// The stored selection names the next level by now, so the retry has to be stored before the scene
// changes. `nextlevel` is static and tells the loading scene where to go, so it too is set before
// loadScene.
void LevelComplete::RetryLevel() {
  GameManager::StoreRetryOfWonLevel();
  Loading::nextlevel = "InGame";
  loadScene("Loading");
}

void LevelComplete::OpenChest() { show(chestBoxPanel); }

void LevelComplete::CloseChestPanel() {
  hide(chestBoxPanel);
  show(nextBtn);
  hide(bossBtn);
  hide(openChestBtn);
}

void LevelComplete::ShareGame() { log::debug("ShareGame"); }

void LevelComplete::ContinueToGame() {
  if (canClick) gameObject().setActive(false);
}

}  // namespace fp
