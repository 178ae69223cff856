// AdManager's promotion actions that are not adverts: the rate and share prompts, the follow and
// share actions, the game-services forwarders and the social-follow panel.

#include <algorithm>

#include "core/PrefKeys.h"
#include "core/PlayServicesController.h"
#include "platform/android/AndroidBridge.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/net/Address.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneUtil.h"
#include "promotion/AdManager.h"
#include "promotion/SocialBtnsController.h"

namespace fp {
namespace {

constexpr std::string_view kBridgeClass = "com.brellix.webviewhandler.WebViewActivity";

bool isTrue(std::string_view key) { return Prefs::current().getString(key, "false") == "true"; }

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

PlayServicesController* services(const char* operation) {
  if (!PlayServicesController::instance) log::warn("AdManager.{}: no game-services controller in the run", operation);
  return PlayServicesController::instance;
}

}  // namespace

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
  const bool online = isWifi_OR_Data_Availble();
  if (online && contains(RatingPopInLevels, LvlNo) && !isTrue(prefkeys::IsRated)) {
    invoke("ShowRatePopUp", PopUpDelayTime, [this] { ShowRatePopUp(); });
    return true;
  }
  if (online && contains(SharingPopInLevels, LvlNo) && !isTrue(prefkeys::IsFBShared)) {
    invoke("ShowSharePopUp", PopUpDelayTime, [this] { ShowSharePopUp(); });
    return true;
  }
  return false;
}

// The rate and share pages belong to the pages folder; they are found by their registered type
// and opened through their bound "Open", so a prompt that comes due after its page has gone (a
// scene without it) is dropped with a log line instead of reaching a dead page.
Component* AdManager::findPage(std::string_view type) {
  Engine* engine = Engine::current();
  const ComponentRegistry& registry = ComponentRegistry::global();
  const ComponentTypeBase* wanted = registry.find(type);
  if (!engine || !wanted) return nullptr;
  for (Component* c : engine->findAll<Component>(true))
    if (registry.typeOf(*c) == wanted) return c;
  return nullptr;
}

bool AdManager::openPromptPage(std::string_view type, const char* prompt) {
  if (Component* page = findPage(type)) {
    notePopUp(std::string(type), prompt);
    return ComponentRegistry::global().invoke(*page, "Open");
  }
  log::warn("AdManager: no {} in the run; {} is not shown", type, prompt);
  return false;
}

void AdManager::ShowRatePopUp() { openPromptPage("RatePage", "the rate prompt"); }

void AdManager::ShowSharePopUp() { openPromptPage("SharePage", "the share prompt"); }

// Each service pays its reward once: the first press marks it, later presses only open the page
// (paying on every press would be an endless source of coins).
void AdManager::follow(std::string_view key, const std::string& address, int rewardCoins, const char* service) {
  const bool firstTime = !isTrue(key);
  net::openAddress(address, service);
  Prefs::current().setString(key, "true");
  if (rewardCoins < 1) return;
  if (firstTime) startSequence(AddCoinsWithDelay(2.0f, rewardCoins, RewardDescType::Sharing));
  else log::debug("{}: already followed; no reward again", service);
}

void AdManager::FBLike(int rewardCoins) {
  follow(prefkeys::FacebookUsed, FacebookPageUrl, rewardCoins, "the social-network page");
}
void AdManager::YoutubeSubscribe(int rewardCoins) {
  follow(prefkeys::YoutubeUsed, YoutubeChannelUrl, rewardCoins, "the video channel");
}
void AdManager::TwitterFollow(int rewardCoins) {
  follow(prefkeys::TwitterUsed, TwitterPageUrl, rewardCoins, "the micro-blog page");
}
void AdManager::InstagramFollow(int rewardCoins) {
  follow(prefkeys::InstagramUsed, InstagramPageUrl, rewardCoins, "the photo-sharing page");
}

// The share page calls this with 0 and stores "IsFBShared" itself; a share button with a reward
// pays it once, marking "IsFBShared" as the share page would.
void AdManager::FacebookShare(int rewardCoins) {
  AndroidBridge::CallStatic(kBridgeClass, "FBShare", {ShareUrl});
  if (rewardCoins < 1) return;
  if (isTrue(prefkeys::IsFBShared)) {
    log::debug("FacebookShare: already shared; no reward again");
    return;
  }
  Prefs::current().setString(prefkeys::IsFBShared, "true");
  startSequence(AddCoinsWithDelay(2.0f, rewardCoins, RewardDescType::Sharing));
}

void AdManager::ShareIT() {
  AndroidBridge::CallStatic(kBridgeClass, "shareIt", {static_cast<int>(RewardDescType::Sharing)});
}

void AdManager::GoToPush() { loadScene("PushController"); }

void AdManager::SubmitScore(int score) {
  if (PlayServicesController* s = services("SubmitScore")) s->SubmitScoreToLB(score);
}
void AdManager::ShowLeaderBoards() {
  if (PlayServicesController* s = services("ShowLeaderBoards")) s->ShowLeaderBoards();
}
void AdManager::ShowAchievements() {
  if (PlayServicesController* s = services("ShowAchievements")) s->ShowAchievements();
}
void AdManager::UnlockAchievements(int LvlNo) {
  if (PlayServicesController* s = services("UnlockAchievements")) s->Check_UnlockAchievement(LvlNo);
}

void AdManager::ShowSocialBtns() {
  if (SocialBtnsController::instance) SocialBtnsController::instance->Open();
  else log::warn("AdManager.ShowSocialBtns: no social-follow panel in the scene");
}
void AdManager::HideSocialBtns() {
  if (SocialBtnsController::instance) SocialBtnsController::instance->Close();
}

}  // namespace fp
