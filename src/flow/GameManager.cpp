#include "flow/GameManager.h"

#include "core/GameData.h"
#include "flow/Loading.h"
#include "core/PrefKeys.h"
#include "flow/UiHandler.h"
#include "core/FirebaseManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Haptics.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneUtil.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "promotion/AdManager.h"
#include "promotion/CallbacksController.h"
#include "promotion/PromotionCalls.h"
#include "promotion/front/admanager.h"
#include "core/AudioManager.h"
#include "puzzle/LevelManager.h"

#include <algorithm>
#include <climits>

namespace fp {

GameManager* GameManager::_instance = nullptr;

void GameManager::describe(ComponentType<GameManager>& t) {
  t.field("levels", &GameManager::levels)
      .field("levelScore", &GameManager::levelScore)
      .field("Hud", &GameManager::Hud)
      .field("level1Tutorial", &GameManager::level1Tutorial)
      .field("level4Tutorial", &GameManager::level4Tutorial)
      .field("level5Tutorial", &GameManager::level5Tutorial)
      .field("level11Tutorial", &GameManager::level11Tutorial)
      .field("level16Tutorial", &GameManager::level16Tutorial)
      .field("level19Tutorial", &GameManager::level19Tutorial)
      .field("levelCompletePage", &GameManager::levelCompletePage)
      .field("levelFailedPage", &GameManager::levelFailedPage)
      .field("settingsPage", &GameManager::settingsPage)
      .field("levelNumber", &GameManager::levelNumber)
      .field("screenMaskObj", &GameManager::screenMaskObj)
      .field("screenMask", &GameManager::screenMask)
      .field("spidersTopToBottom", &GameManager::spidersTopToBottom)
      .field("spidersBottomToTop", &GameManager::spidersBottomToTop)
      .field("gameKeys", &GameManager::gameKeys)
      .field("gameKeyEffects", &GameManager::gameKeyEffects)
      .field("keyAnimPose", &GameManager::keyAnimPose)
      .field("stars", &GameManager::stars)
      .field("starSound", &GameManager::starSound)
      .field("failedImg", &GameManager::failedImg);
  // LevelFailed has two overloads, so its entry needs the cast to pick the one without arguments.
  t.method("OnNextClick", &GameManager::OnNextClick)
      .method("OnRetryClick", &GameManager::OnRetryClick)
      .method("OnHomeClick", &GameManager::OnHomeClick)
      .method("ShowSettings", &GameManager::ShowSettings)
      .method("SkipLevel", &GameManager::SkipLevel)
      .method("WatchVideoForCoins", &GameManager::WatchVideoForCoins)
      .method("ResetGame", &GameManager::ResetGame)
      .method("LoadNextScene", &GameManager::LoadNextScene)
      .method("EnableClick", &GameManager::EnableClick)
      .method("DisablClick", &GameManager::DisablClick)
      .method("LevelComplete", &GameManager::LevelComplete)
      .method("LevelCompleteNormal", &GameManager::LevelCompleteNormal)
      .method("LevelFailed", static_cast<void (GameManager::*)()>(&GameManager::LevelFailed));
}

// The list is taken by value because the sequence goes on running after the caller has returned.
// With a first wait of 1.5 s the stars come at 1.5, 1.8 and 2.1 s; an empty slot keeps its beat
// but shows nothing. Stars beyond the third are ignored.
Sequence playStars(std::vector<GameObject*> stars, AudioSource* sound, float firstWait) {
  co_await seconds(firstWait);
  for (size_t i = 0; i < stars.size() && i < 3; ++i) {
    GameObject* star = stars[i];
    if (star) {
      star->setActive(true);
      if (sound) sound->Play();
      TweenArgs scale;
      scale.x = 2.5f;
      scale.y = 2.5f;
      scale.time = 0.5f;
      scale.easetype = EaseType::spring;
      Tween::scaleFrom(*star, scale);
      TweenArgs turn;
      turn.z = 60.0f;
      turn.time = 0.5f;
      turn.easetype = EaseType::spring;
      turn.isLocal = true;
      Tween::rotateFrom(*star, turn);
    }
    if (i < 2) co_await seconds(0.3f);
  }
}

// Levels count from 1 and the list from 0, so level 1 is levels[0]. A number out of range gives
// nullptr, which show and hide accept.
GameObject* GameManager::levelObject(int level) const {
  if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
  return levels[static_cast<size_t>(level - 1)];
}

void GameManager::onFirstFrame() {
  GameData::HoldSelectedLevel(0);  // none is won yet in this load
  invoke("RequestAd", 5.0f, [this] { RequestAd(); });
  if (FirebaseManager::instance) FirebaseManager::instance->Levelstart(GameData::GetSelectedLevel());
  if (GameData::GetSelectedLevel() > kLevelCount) {
    Prefs::current().setInt(prefkeys::selectedLevel, 1);
    log::debug("Levels Reset");
  }
  if (!Prefs::current().hasKey(prefkeys::selectedLevel)) Prefs::current().setInt(prefkeys::selectedLevel, 1);
  UiHandler::victoryPending = false;  // a level is played again: the victory waits for its win
  _instance = this;
  listen();
  admanager::installReward(admanager::skipLevelKey, [this] { SkipVideoReward(); });
  admanager::installReward(admanager::failedPanelCoinsKey, [this] { CoinsRewardFailedPanel(); });
  StartGame();
}

void GameManager::onDestroy() {
  if (beatPlaying_) EndBeat();  // a scene left during the beat must not leave the game slowed
  if (storedWin()) GameData::HoldSelectedLevel(0);
  if (_instance == this) {
    _instance = nullptr;
    admanager::removeReward(admanager::skipLevelKey);
    admanager::removeReward(admanager::failedPanelCoinsKey);
  }
  stopListening();
}

void GameManager::StartGame() {
  const int keysHeld = GameData::GetKeysCollected();
  // Two keys held show gameKeys[0] and gameKeys[1]; the second bound covers a scene with fewer
  // icons than keys.
  for (int k = 0; k < keysHeld && k < static_cast<int>(gameKeys.size()); ++k) show(gameKeys[static_cast<size_t>(k)]);
  const int level = GameData::GetSelectedLevel();
  if (levelNumber) levelNumber->text = "Level " + std::to_string(level);
  hide(Hud);
  hide(level1Tutorial);
  hide(level4Tutorial);
  hide(level5Tutorial);
  hide(level11Tutorial);
  if (GameObject* lv = levelObject(level)) {
    lv->setActive(true);
  } else {
    log::warn("GameManager: no level object for level {} ({} levels in the scene)", level, levels.size());
  }
  show(screenMaskObj);
  // The opening is timed from here: the HUD comes at 1.5 s as the cover finishes sliding, the
  // bottom spiders go at 2 s, and the top ones at 2.5 s, 1 s after ShowHud.
  invoke("HideBottomSpiders", 2.0f, [this] { HideBottomSpiders(); });
  show(spidersTopToBottom);
  if (screenMask) {
    // The cover starts over the play area (world y = 0) and slides off to its scene place.
    TweenArgs a;
    a.y = 0.0f;
    a.time = 1.5f;
    Tween::moveFrom(*screenMask, a);
  }
  invoke("ShowHud", 1.5f, [this] { ShowHud(); });
}

void GameManager::playerActed() {
  playerActed_ = true;
  lastActedAt_ = Time::timeAsDouble();
  HideTutorials();
}

void GameManager::decisiveMoment() {
  if (beatPlayed_) return;
  beatPlayed_ = true;
  beatPlaying_ = true;
  Time::setTimeScale(kBeatTimeScale);
  invokeRealtime("EndBeat", kBeatSeconds, [this] { EndBeat(); });
}

void GameManager::EndBeat() {
  beatPlaying_ = false;
  Time::setTimeScale(1.0f);
}

GameObject* GameManager::tutorial(int level) const {
  switch (level) {
    case 1: return level1Tutorial;
    case 4: return level4Tutorial;
    case 5: return level5Tutorial;
    case 11: return level11Tutorial;
    case 16: return level16Tutorial;
    case 19: return level19Tutorial;
    default: return nullptr;
  }
}

double GameManager::secondsSincePlayerActed() const { return playerActed_ ? Time::timeAsDouble() - lastActedAt_ : -1.0; }

void GameManager::HideTutorials() {
  for (GameObject* hint : {level1Tutorial, level4Tutorial, level5Tutorial, level11Tutorial, level16Tutorial, level19Tutorial})
    if (isShown(hint)) hide(hint);
}

void GameManager::ShowHud() {
  invoke("HideTopSpiders", 1.0f, [this] { HideTopSpiders(); });
  show(Hud);
  if (playerActed_) return;  // the player is already at it: no hint over the play
  // Cases are stored level numbers and do not all match the field names: level 12 shows
  // level11Tutorial and level 17 shows level16Tutorial.
  switch (GameData::GetSelectedLevel()) {
    case 4: show(level4Tutorial); break;
    case 5: show(level5Tutorial); break;
    case 12: show(level11Tutorial); break;
    case 17: show(level16Tutorial); break;
    case 19: show(level19Tutorial); break;
    default: break;
  }
}

void GameManager::HideBottomSpiders() { hide(spidersBottomToTop); }
void GameManager::HideTopSpiders() { hide(spidersTopToBottom); }

void GameManager::RequestAd() {
  if (AdManager::instance) AdManager::instance->RunActions(PageType::InGame, GameData::GetSelectedLevel(), 0);
}

Sequence GameManager::CheckStars() { return playStars(stars, starSound, 1.5f); }

// One outcome per level: the first report decides and every later one is ignored, except that
// a loss reported in the very frame of the win stands (a spider and the character frozen by the
// same stream, a lever pulled as the boulder lands). So a win is decided, stored and shown at the
// end of its frame.
bool GameManager::takeWin() {
  if (isLevelFailed || isLevelComplete) return false;
  isLevelComplete = true;
  winFrame_ = Time::frameCount();
  return true;
}

void GameManager::settleWinAfterFrame(float closeAfter) {
  Engine* engine = Engine::current();
  if (!engine) return;
  engine->afterFrame([self = Handle<GameManager>(this), closeAfter] {
    GameManager* gm = self.get();
    if (!gm || !gm->isLevelComplete) return;  // gone with its scene, or the frame's loss stood
    gm->decideWin(closeAfter);
  });
}

void GameManager::LevelComplete() {
  if (takeWin()) settleWinAfterFrame(3.5f);
}

// Each win schedules its own close and each close advances the stored level, so a second win of
// the same load (a button pressed twice, a pin and a tool both reporting) must change nothing.
void GameManager::LevelCompleteNormal() {
  if (takeWin()) settleWinAfterFrame(2.5f);
}

// Cart levels are won plainly; they award their key too, so that any level can be a key level.
bool GameManager::keyLevel() const { return LevelManager::_instance && LevelManager::_instance->isKeyLevel; }

void GameManager::decideWin(float closeAfter) {
  startSequence(CheckStars());
  isLevelComplete = true;
  Haptics::pulse(HapticPulse::Success);
  StoreWin(keyLevel());
  if (FirebaseManager::instance) FirebaseManager::instance->Levelcomplete(GameData::GetSelectedLevel());
  if (win_.key) SetKeys();
  invokeRealtime("OnLevelComplete", closeAfter, [this] { OnLevelComplete(); });
  if (!beatHeld_) decisiveMoment();
}

void GameManager::StoreWin(bool awardKey) {
  Prefs& prefs = Prefs::current();
  Prefs::Batch win(prefs);
  LevelWin w;
  w.level = GameData::GetSelectedLevel();
  // Every win shows all three stars, so every won level keeps three for the level selection.
  if (w.level >= 1 && w.level <= kLevelCount) GameData::SetLevelStars(w.level, 3);
  if (awardKey) {
    w.key = true;
    GameData::SetKeysCollected(std::min(GameData::GetKeysCollected() + 1, 3));
  }
  if (w.level >= 1 && w.level <= static_cast<int>(levelScore.size())) {
    w.coins = levelScore[static_cast<size_t>(w.level - 1)];
  } else {
    log::warn("GameManager: no coin entry for level {}", w.level);
  }
  w.moneyBefore = GameData::GetTotalMoney();
  const long long money = static_cast<long long>(w.moneyBefore) + w.coins;
  GameData::SetTotalMoney(static_cast<int>(std::clamp<long long>(money, INT_MIN, INT_MAX)));
  // A skip at the boss step leaves 100 and 5 stored, past the end of the cycle that only wins
  // reach; that state starts a new cycle rather than filling a bar past full.
  w.progressBefore = prefs.getInt(prefkeys::currentProgress);
  w.countBefore = prefs.getInt(prefkeys::progressCount);
  if (w.progressBefore >= 100 || w.countBefore >= 5) {
    log::debug("progress {} and count {} are past the cycle: a new cycle starts", w.progressBefore, w.countBefore);
    w.progressBefore = 0;
    w.countBefore = 0;
  }
  // The step that reaches 100 closes the cycle.
  const bool cycleEnds = w.progressBefore + 20 == 100;
  prefs.setInt(prefkeys::currentProgress, cycleEnds ? 0 : w.progressBefore + 20);
  prefs.setInt(prefkeys::progressCount, cycleEnds ? 0 : w.countBefore + 1);
  GameData::SetSelectedLevel(w.level + 1);
  GameData::HoldSelectedLevel(w.level);
  win_ = w;
}

void GameManager::StoreRetryOfWonLevel() {
  Prefs& prefs = Prefs::current();
  Prefs::Batch retry(prefs);
  prefs.setInt(prefkeys::currentProgress, prefs.getInt(prefkeys::currentProgress) - 20);
  prefs.setInt(prefkeys::progressCount, prefs.getInt(prefkeys::progressCount) - 1);
  GameData::SetSelectedLevel(prefs.getInt(prefkeys::selectedLevel) - 1);
}

void GameManager::SetKeys() {
  LevelManager* lm = LevelManager::_instance;
  if (keyAnimPose && lm && lm->keyAnimPose) keyAnimPose->transform().setPosition(lm->keyAnimPose->transform().position());
  const int k = GameData::GetKeysCollected();
  if (k < 1 || k > static_cast<int>(gameKeys.size()) || !gameKeys[static_cast<size_t>(k - 1)]) return;
  GameObject& key = *gameKeys[static_cast<size_t>(k - 1)];
  key.setActive(true);
  AudioManager::PlayEffect(sfx::key);
  TweenArgs grow;
  grow.x = 0.0f;
  grow.y = 0.0f;
  grow.time = 1.0f;
  grow.delay = 0.5f;
  grow.easetype = EaseType::easeOutExpo;
  Tween::scaleFrom(key, grow);
  if (keyAnimPose) {
    const glm::vec3 from = keyAnimPose->transform().position();
    TweenArgs fly;
    fly.x = from.x;
    fly.y = from.y;
    fly.time = 1.0f;
    fly.delay = 1.5f;
    fly.easetype = EaseType::easeOutExpo;
    Tween::moveFrom(key, fly);
  }
  if (k <= static_cast<int>(gameKeyEffects.size())) show(gameKeyEffects[static_cast<size_t>(k - 1)]);
}

void GameManager::OnLevelComplete() {
  if (screenMask) {
    TweenArgs a;
    a.y = 0.0f;
    a.time = 1.0f;
    Tween::moveTo(*screenMask, a);
  }
  hide(Hud);
  show(spidersBottomToTop);
  invokeRealtime("ShowLcPage", 1.8f, [this] { ShowLcPage(); });
  canClick = false;
}

// The win stored the next level already; from here on the selected level reads as stored.
void GameManager::ShowLcPage() {
  GameData::HoldSelectedLevel(0);
  const int level = win_.level;
  hide(levelObject(level));
  if (level == kLevelCount) UiHandler::victoryPending = true;
  show(levelCompletePage);
  hideAll(levels);
  requestInterstitial();
}

// The scene binding passes no cause, so a loss reported this way counts as the spider's.
void GameManager::LevelFailed() { LevelFailed(FailCause::spider); }

void GameManager::LevelFailed(FailCause cause) {
  if (isLevelFailed) return;
  if (isLevelComplete) {
    if (winFrame_ != Time::frameCount()) {
      log::debug("level {} is won: a loss reported now is ignored", GameData::GetSelectedLevel());
      return;
    }
    isLevelComplete = false;  // the win of this frame has not taken effect yet: the loss stands
  }
  failCause = cause;
  if (FirebaseManager::instance) FirebaseManager::instance->Levelfail(GameData::GetSelectedLevel());
  isLevelFailed = true;
  Haptics::pulse(HapticPulse::Failure);
  invokeRealtime("OnLevelFaild", 1.5f, [this] { OnLevelFaild(); });
  if (!beatHeld_) decisiveMoment();
}

void GameManager::OnLevelFaild() {
  // LevelCompleteNormal may still win during the 1.5 s after a loss; the failed page then stays
  // away.
  if (!isLevelComplete) show(levelFailedPage);
  requestInterstitial();
}

void GameManager::OnNextClick() {
  if (!canClick) return;
  // The level already names the next one (the rate and share prompts' levels count so); the
  // score is the level just completed: the leaderboard ranks players by how far they came.
  if (AdManager::instance) AdManager::instance->RunActions(PageType::LC, GameData::GetSelectedLevel(), win_.level);
  invoke("LoadGame", 0.1f, [this] { LoadGame(); });
  requestInterstitial();
}

// After the last level, Next goes to the menu's victory page; the game loops from there.
void GameManager::LoadGame() { loadScene(UiHandler::victoryPending ? "Menu" : "InGame"); }

void GameManager::OnRetryClick() {
  if (AdManager::instance) AdManager::instance->RunActions(PageType::LF, GameData::GetSelectedLevel(), 0);
  invoke("RetryGame", 0.3f, [this] { RetryGame(); });
  requestInterstitial();
}

// Retry before the won level's page has opened plays the won level again, as the page's retry does.
void GameManager::RetryGame() {
  if (storedWin()) StoreRetryOfWonLevel();
  Loading::nextlevel = "InGame";
  loadScene("Loading");
}

// Leaving a won level's page for the menu has shown its stars and coins as Next does, so
// interstitials may come from now on.
void GameManager::OnHomeClick() {
  if (isLevelComplete && AdManager::instance) AdManager::instance->MarkFirstWinSeen();
  loadScene("Menu");
}

// Opening the settings is a pause the player asked for: no interstitial over it.
void GameManager::ShowSettings() { invoke("OnSettingsClick", 0.3f, [this] { OnSettingsClick(); }); }

void GameManager::OnSettingsClick() { show(settingsPage); }

// A won level advances when its page opens; a skip granted in the seconds before that would
// advance it a second time, so Skip does nothing once the level is won (after a loss it is the
// failed page's way on).
void GameManager::SkipLevel() {
  if (isLevelComplete) {
    log::debug("level {} is already won: Skip does nothing", GameData::GetSelectedLevel());
    return;
  }
  if (admanager::instance) {
    admanager::instance->ShowRewardedVideAdGeneric(0);
  } else {
    log::debug("no advert front: no video to skip the level");
  }
}

void GameManager::SkipVideoReward() {
  // Tested again because the level can be won between the request in SkipLevel and the reward;
  // going on would move the stored level twice.
  if (isLevelComplete) {
    log::debug("level {} was won while the skip video played: no skip", GameData::GetSelectedLevel());
    return;
  }
  // The batch lasts to the end of the method, so the new level and both progress values belong to
  // one write.
  Prefs::Batch skip(Prefs::current());
  const int level = GameData::GetSelectedLevel();
  hide(levelObject(level));
  GameData::SetSelectedLevel(level + 1);
  Prefs& p = Prefs::current();
  // Each skip adds 20 to the progress and 1 to its count, so 40 and 2 become 60 and 3.
  p.setInt(prefkeys::currentProgress, p.getInt(prefkeys::currentProgress) + 20);
  p.setInt(prefkeys::progressCount, p.getInt(prefkeys::progressCount) + 1);
  loadScene("Loading");
  // Still in time after the call above, since loadScene takes effect only at the end of the frame.
  Loading::nextlevel = "InGame";
  showToast("Level Skipped...");
}

void GameManager::WatchVideoForCoins() {
  if (admanager::instance) {
    admanager::instance->ShowRewardedVideAdGeneric(2);
  } else {
    log::debug("no advert front: no video for coins");
  }
}

// Through the promotion layer's crediting when it is in the run, so the coins-added pop-up
// shows the reward over the failed page.
void GameManager::CoinsRewardFailedPanel() {
  // With no controller the coins go straight to the store, so 250 becomes 1250 without the pop-up.
  if (CallbacksController::instance) CallbacksController::instance->AddCoins(1000, RewardDescType::WatchVideo, RewardType::Coins);
  else GameData::SetTotalMoney(GameData::GetTotalMoney() + 1000);
  showToast("1000 Coins Added...");
}

void GameManager::ResetGame() {
  const std::string scene = currentSceneName();
  loadScene(scene);
  if (AdManager::instance) AdManager::instance->RunActions(PageType::LF, GameData::GetSelectedLevel(), 0);
  loadScene(scene);
  invoke("OnGameReset", 0.3f, [this] { OnGameReset(); });
}

void GameManager::OnGameReset() { loadScene(currentSceneName()); }

// Registered in describe, so the scene to open can be named by the scene file's own binding.
void GameManager::LoadNextScene(std::string nextScene) { loadScene(nextScene); }

}  // namespace fp
