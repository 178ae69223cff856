/*
 * Decides when adverts may show and whose turn it is, and runs what each game page asks for.
 * Start-up leads from creation through the first frame, and one time through the welcome gift, to
 * the menu scene. From then on RunActions turns a page into advert requests, delayed shows,
 * pop-ups and scores. Interstitials and rewarded videos walk separate rotation lists, each with an
 * index and a step counter that must be zeroed before an advance. A video's reward waits in a flag
 * and an optional callback until the advert reports its outcome.
 */
#include "promotion/AdManager.h"

#include "core/GameData.h"
#include "core/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"

#include "platform/ads/DesktopAds.h"
#include "platform/ads/Toast.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/os/Display.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "core/PlayServicesController.h"
#include "promotion/CallbacksController.h"
#include "promotion/LCMoreGames.h"
#include "promotion/MenuAdPage.h"
#include "promotion/RemoteConfig.h"
#include "promotion/WebViewController.h"

namespace fp {
namespace {

constexpr std::string_view kFirstWinSeenKey = prefkeys::FirstWinSeen;

// Null means not activated: a switched-off entry (0), the -1 that entryAt gives for an index off
// the list, or a number above 3. Callers test for it before they use the name.
const char* networkName(int network) {
  switch (network) {
    case 1: return "first";
    case 2: return "second";
    case 3: return "third";
    default: return nullptr;
  }
}

// The entry at `index`, or -1 (not activated) when the index is off the list.
int entryAt(const std::vector<int>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : -1;
}

// One advance of a rotation: at most three steps, skipping switched-off (0) entries.
void advance(const std::vector<int>& list, int& index, int& checkCount) {
  // An empty list has to leave here, since the loop below reads an entry after its first step.
  if (list.empty()) {
    log::warn("advert rotation is empty; it stays at {}", index);
    return;
  }
  // The step comes before the test, so the index moves even from a usable entry. With the list 1,
  // 0, 3 and index 0, the first step finds 0 and the second finds 3, which ends the loop with
  // checkCount at 2. In a list of zeros the third step ends it on a switched-off entry.
  do {
    ++checkCount;
    if (++index >= static_cast<int>(list.size())) index = 0;
  } while (list[static_cast<size_t>(index)] == 0 && checkCount < 3);
}

}  // namespace

AdManager* AdManager::instance = nullptr;

void AdManager::describe(ComponentType<AdManager>& t) {
  registerEnum<GameCategory>({{"Driving", GameCategory::Driving}, {"Simulation", GameCategory::Simulation},
                              {"Action", GameCategory::Action}, {"Racing", GameCategory::Racing},
                              {"Casual", GameCategory::Casual}, {"Tapping", GameCategory::Tapping},
                              {"Match3", GameCategory::Match3}, {"Other", GameCategory::Other}});
  t.field("Loading", &AdManager::Loading)
      .field("Game_Category", &AdManager::Game_Category)
      .field("AdInPages", &AdManager::AdInPages)
      .field("RotationAdsList", &AdManager::RotationAdsList)
      .field("RotationVideoAdsList", &AdManager::RotationVideoAdsList)
      .field("AdDelay", &AdManager::AdDelay)
      .field("AdFromLevel", &AdManager::AdFromLevel)
      .field("LcAdDelay", &AdManager::LcAdDelay)
      .field("LfAdDelay", &AdManager::LfAdDelay)
      .field("PreLfAdDelay", &AdManager::PreLfAdDelay)
      .field("LsAdDelay", &AdManager::LsAdDelay)
      .field("UpgradeAdDelay", &AdManager::UpgradeAdDelay)
      .field("RatingPopInLevels", &AdManager::RatingPopInLevels)
      .field("SharingPopInLevels", &AdManager::SharingPopInLevels)
      .field("RateCoins", &AdManager::RateCoins)
      .field("ShareCoins", &AdManager::ShareCoins)
      .field("RateDesc", &AdManager::RateDesc)
      .field("ShareDesc", &AdManager::ShareDesc)
      .field("ShareUrl", &AdManager::ShareUrl)
      .field("menuAdDelay", &AdManager::menuAdDelay)
      .field("IsMenuLoaded", &AdManager::IsMenuLoaded)
      .field("VideoRewardCoins", &AdManager::VideoRewardCoins)
      .field("VideoRewardType", &AdManager::VideoRewardType)
      .field("WelcomeGiftReward", &AdManager::WelcomeGiftReward)
      .field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo)
      .field("FacebookPageUrl", &AdManager::FacebookPageUrl)
      .field("YoutubeChannelUrl", &AdManager::YoutubeChannelUrl)
      .field("TwitterPageUrl", &AdManager::TwitterPageUrl)
      .field("InstagramPageUrl", &AdManager::InstagramPageUrl);
  t.method("ShowAd", &AdManager::ShowAd)
      .method("RequestAd", &AdManager::RequestAd)
      .method("RequestAdWithDelay", &AdManager::RequestAdWithDelay)
      .method("RequestRewardVideo", &AdManager::RequestRewardVideo)
      .method("ShowRatePopUp", &AdManager::ShowRatePopUp)
      .method("ShowSharePopUp", &AdManager::ShowSharePopUp)
      .method("FBLike", &AdManager::FBLike)
      .method("YoutubeSubscribe", &AdManager::YoutubeSubscribe)
      .method("TwitterFollow", &AdManager::TwitterFollow)
      .method("InstagramFollow", &AdManager::InstagramFollow)
      .method("FacebookShare", &AdManager::FacebookShare)
      .method("ShareIT", &AdManager::ShareIT)
      .method("GoToPush", &AdManager::GoToPush)
      .method("SubmitScore", &AdManager::SubmitScore)
      .method("ShowLeaderBoards", &AdManager::ShowLeaderBoards)
      .method("ShowAchievements", &AdManager::ShowAchievements)
      .method("UnlockAchievements", &AdManager::UnlockAchievements)
      .method("ShowSocialBtns", &AdManager::ShowSocialBtns)
      .method("HideSocialBtns", &AdManager::HideSocialBtns)
      .method("ShowToast", &AdManager::ShowToast)
      .method("ShowLCMoreGames", &AdManager::ShowLCMoreGames)
      .method("HideLCMoreGames", &AdManager::HideLCMoreGames)
      .method("ShowMoreGames", &AdManager::ShowMoreGames);
}

void AdManager::onCreate() {
  instance = this;
  // Dates the last show AdDelay seconds before time zero, so the gate starts open: with a delay of
  // 30, -30 + 30 makes the first show due at 0.
  LastAdShownTime = -static_cast<float>(AdDelay);
  AllCommonUrl = configBase() + "allcomman.xml";
  // A category with no file of its own gives an empty name, and the menu advert's address then
  // stays empty too.
  const std::string_view file = menuAdFileOf(Game_Category);
  MenuAdUrl = file.empty() ? std::string() : configBase() + std::string(file);
  // The object has to outlive the first scene, because OnSceneLoaded acts on the load of the menu
  // that follows it.
  gameObject().keepAcrossLoads();
}

void AdManager::onFirstFrame() {
  Display::setSleepTimeout(Display::kNeverSleep);
  if (Loading) Loading->setActive(true);
  LoadFirstScene();
  gameObject().setName("AdManager");
  SetInitialAdIndex();
}

void AdManager::onActivate() {
  if (SceneManager* sm = SceneManager::current())
    sceneLoadedToken_ = sm->subscribeSceneLoaded([this](Scene& scene, int index) { OnSceneLoaded(scene, index); });
}

// The listener captures this object, so it is taken back when the component goes inactive. A token
// of zero means not subscribed, which makes a second call harmless.
void AdManager::onDeactivate() {
  if (SceneManager* sm = SceneManager::current(); sm && sceneLoadedToken_) sm->unsubscribeSceneLoaded(sceneLoadedToken_);
  sceneLoadedToken_ = 0;
}

void AdManager::LoadFirstScene() {
  // Hidden for the welcome gift, and shown again below once the wait for the menu begins.
  if (Loading) Loading->setActive(false);
  Prefs& prefs = Prefs::current();
  if (!prefs.hasKey("IsGotWelcomeGift")) {
    // Stored before the page opens, so the call made when the page closes skips this block and
    // goes on to the menu.
    prefs.setString("IsGotWelcomeGift", "true");
    // The welcome-gift page closes into LoadFirstScene again. A splash scene without the page
    // would wait forever, so then the start-up goes on at once.
    if (openPromptPage("WelcomeGiftPage", "the welcome gift")) return;
  }
  if (IsMenuLoaded) return;
  if (Loading) Loading->setActive(true);
  // If the menu advert's picture is already here the menu opens without a wait; otherwise it is
  // given 8 seconds to arrive.
  startSequence(OpenMenuScene(menuAdImg ? 0.0f : 8.0f, false));
}

Sequence AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
  co_await seconds(waitTime);
  // Tested after the wait because more than one of these sequences can be pending: the first to
  // wake loads the scene and sets the flag, and a later one ends here.
  if (IsMenuLoaded) co_return;
  if (SceneManager* sm = SceneManager::current()) {
    sm->loadScene(1);
  } else {
    log::warn("AdManager: no scene manager to open the menu");
  }
  IsMenuLoaded = true;
}

void AdManager::OnSceneLoaded(Scene&, int buildIndex) {
  // Index 1 is the menu, the same scene that OpenMenuScene loads; other scenes need nothing from
  // this listener.
  if (buildIndex != 1) return;
  if (Loading) Loading->setActive(false);
  // The picture must have arrived by the time the menu loads. The flag set below holds back a
  // second opening when the player returns to the menu.
  if (AdInPages[0] == 1 && menuAdImg && !IsMenuAdOpened) {
    if (MenuAdPage::instance) MenuAdPage::instance->Open();
    else log::warn("AdManager: no menu advert page in the run");
    IsMenuAdOpened = true;
  }
}

void AdManager::onDestroy() {
  // Another manager may have taken over the pointer in its onCreate; then it must stay as it is.
  if (instance == this) instance = nullptr;
}

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
  const std::string_view page = pageName(CurrentPage);
  if (page == "?") log::debug("----- RunActions pageType={}", static_cast<int>(CurrentPage));
  else log::debug("----- RunActions pageType={}", page);
  actionsRun_.push_back({CurrentPage, LvlNo, score, Time::time()});
  // The history keeps the newest kHistorySize entries; the oldest goes first.
  if (actionsRun_.size() > kHistorySize) actionsRun_.erase(actionsRun_.begin());
  // AdInPages is a row of switches in which slot i is on when it holds i + 1: slot 3 holding 4
  // turns on the advert after level complete. Menu and InGame only request, and they look at the
  // slots of the pages that can follow: 1 and 2 for the menu, 3 to 5 for a level.
  switch (CurrentPage) {
    case PageType::Menu:
      if (PlayServicesController::instance) PlayServicesController::instance->CheckAutoSignIn();
      else log::warn("RunActions(Menu): no game-services controller for the sign-in");
      if (AdInPages[1] == 2 || AdInPages[2] == 3) RequestAd();
      RequestRewardVideo();
      break;
    case PageType::LvlSelection:
      RequestRewardVideo();
      if (AdInPages[1] == 2) showAdAfter(LsAdDelay);
      break;
    case PageType::Upgrade:
      RequestRewardVideo();
      if (AdInPages[2] == 3) showAdAfter(UpgradeAdDelay);
      break;
    case PageType::InGame:
      RequestRewardVideo();
      if (AdInPages[3] == 4 || AdInPages[4] == 5 || AdInPages[5] == 6) RequestAd();
      break;
    case PageType::LC:
      // Leaving the level-complete page: its stars and coins have been seen.
      MarkFirstWinSeen();
      CheckAndDisplayPopUp(LvlNo);
      if (AdInPages[3] == 4) showAdAfter(LcAdDelay);
      // LvlNo names the next level (stored as the page opened); the achievement is the
      // completed one's.
      UnlockAchievements(LvlNo - 1);
      if (score >= 1) SubmitScore(score);
      break;
    case PageType::LF:
      if (AdInPages[5] == 6) showAdAfter(LfAdDelay);
      break;
    case PageType::PreLF:
      if (AdInPages[4] == 5) showAdAfter(PreLfAdDelay);
      break;
  }
}

// Never cancelled: several may be pending at once.
void AdManager::showAdAfter(float delay) {
  // ShowAd tests the gate when the delay ends, not now. With AdDelay at 30, shows landing at 100 s
  // and 110 s give one turn, as the second comes before 130 s.
  invoke("ShowAd", delay, [this] { ShowAd(); });
}

// Takes one turn of the interstitial rotation: it logs the network whose turn it is, closes the
// gate for AdDelay seconds and moves the index on. It opens no advert itself.
void AdManager::ShowAd() {
  // The epsilon lets through a show timed for the very moment the gate opens, which float rounding
  // could otherwise place just before it.
  const bool due = Time::time() + static_cast<float>(kTimeEpsilon) >= LastAdShownTime + static_cast<float>(AdDelay);
  if (AdIndexAtRAdsList < 0 || RotationAdsList.empty() || !due) {
    log::error("------- Wait for addelay or Ads Not Activated");
    return;
  }
  const int network = entryAt(RotationAdsList, AdIndexAtRAdsList);
  if (const char* name = networkName(network)) log::debug("----------- ShowAd: interstitial of the {} advert network", name);
  else log::error("----------- Ads Not Activated");
  // A network that is not activated still uses up the gate and moves the rotation on.
  LastAdShownTime = Time::time();
  // The counter is still at the last advance's value; carried over, it would cut short the search
  // for a switched-on entry.
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
}

void AdManager::RequestAd() {
  if (!isWifi_OR_Data_Availble()) return;
  // A new request replaces the one still waiting, so repeated calls do not pile up.
  cancelInvoke("RequestAdWithDelay");
  // With the last show at 100 s and AdDelay at 60 the gate opens at 160 s; a request at 120 s is
  // then put off by (160 - 120) * 0.5 = 20 s, to 140 s.
  const float due = LastAdShownTime + static_cast<float>(AdDelay);
  const float now = Time::time();
  // Halfway to the time the gate opens.
  if (now < due) invoke("RequestAdWithDelay", (due - now) * 0.5f, [this] { RequestAdWithDelay(); });
  else RequestAdWithDelay();
}

// Interstitials reach the player through the advert front, so the request step asks no network.
void AdManager::RequestAdWithDelay() {
  if (const char* name = networkName(entryAt(RotationAdsList, AdIndexAtRAdsList)))
    log::debug("----------- RequestAd: interstitial of the {} advert network", name);
}

// Rewarded videos are loaded by the advert front and by the test advert itself.
void AdManager::RequestRewardVideo() {}

void AdManager::SetInitialAdIndex() {
  // From -1 the first step lands on entry 0. An empty list leaves the index at -1, which ShowAd
  // and showVideo take as having no adverts.
  AdIndexAtRAdsList = -1;
  AdIndexAtVideoRAdsList = -1;
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
  RotationVideoAdCheckCount = 0;
  setNextVideoAdIndex();
}

void AdManager::setNextInterstitialAdIndex() { advance(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount); }

void AdManager::setNextVideoAdIndex() {
  advance(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

// A reachability function, when set, answers in place of the platform's own check.
bool AdManager::isWifi_OR_Data_Availble() const { return reachability ? reachability() : net::Reachability::reachable(); }

// The promise is kept in fields because the outcome comes later, and the report to
// CallbacksController carries only whether the video was finished.
void AdManager::ShowRewardVideo(int coins, RewardType type) {
  VideoRewardCoins = coins;
  VideoRewardType = static_cast<int>(type);
  showVideo();
}

// The callback is stored before the video starts; when the outcome arrives it is called instead of
// CallbacksController.
void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
  RewardSuccessEvent = std::move(SuccessCallback);
  showVideo();
}

Sequence AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
  co_await seconds(waitTime);
  // Looked up after the wait, since the controller may have come or gone in the meantime.
  if (CallbacksController::instance) CallbacksController::instance->AddCoins(coins, TypeofDesc, RewardType::Coins);
  else log::warn("AddCoinsWithDelay: no CallbacksController in the run; {} coins not credited", coins);
}

// The video show step: the rotation names the network; on the desktop every activated network's
// video is the test advert, and its outcome is the completion.
void AdManager::showVideo() {
  if (AdIndexAtVideoRAdsList < 0 || RotationVideoAdsList.empty()) return;
  const int network = entryAt(RotationVideoAdsList, AdIndexAtVideoRAdsList);
  if (const char* name = networkName(network)) {
    log::debug("----------- ShowRewardVideo: rewarded video of the {} advert network", name);
    // The advert can outlast this manager, so its callback holds a handle and tests it instead of
    // capturing a bare pointer.
    Handle<AdManager> self(this);
    const bool shown = DesktopAds::get().showAdvert(
        fmt::format("Rewarded video - advert network {}", network), [self](AdvertOutcome outcome) {
          if (self) self->VideoWatchedSuccessfully(outcome == AdvertOutcome::Finished);
        });
    // Set only when an advert really opened; a refused show leaves nothing for a later report to
    // pay out.
    if (shown) videoInFlight_ = true;
    else log::debug("----------- ShowRewardVideo: another advert is on screen");
  }
  // The rotation moves on whether or not an advert opened, so an entry without a network does not
  // block the ones after it.
  RotationVideoAdCheckCount = 0;
  setNextVideoAdIndex();
}

// A completion with no video of ours on screen (a late or repeated report) pays nothing: the
// coin promise is kept for the next video, so delivering it twice would pay twice.
void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  if (!videoInFlight_) {
    log::warn("VideoWatchedSuccessfully({}): no rewarded video in flight; nothing granted", isRewarded);
    return;
  }
  // Cleared before anything is granted, so a second report arriving during the callback is turned
  // away.
  videoInFlight_ = false;
  if (RewardSuccessEvent) {
    // Taken out of the field before the call, so the callback may start another video with a
    // callback of its own. The explicit null is needed because a moved-from callback is not sure
    // to be empty.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    RewardSuccessEvent = nullptr;
    callback(isRewarded);
    return;
  }
  if (CallbacksController::instance) CallbacksController::instance->VideoRewardCallback(isRewarded);
  else log::warn("VideoWatchedSuccessfully: no CallbacksController in the run; nothing granted");
}

namespace {

// The player has won `level` or any level after it (a skipped level has no stars).
bool completedFrom(int level) {
  // With stars on level 5 alone, asking from level 4 gives true and from level 6 false. A start
  // below 1 counts as 1, and one past the last level gives false.
  for (int n = std::max(level, 1); n <= GameData::kLevelCount; ++n)
    if (GameData::GetLevelStars(n) > 0) return true;
  return false;
}

}  // namespace

// Three gates in turn: a win has been seen, the starting level is reached, and AdDelay has passed
// since the last advert opened. It only answers; interstitialShown has to be called once an advert
// opens, or the time gate does not start. ShowAd leaves lastOpened_ alone, so its turns do not
// hold an advert back here.
bool AdManager::interstitialAllowed() const {
  if (Prefs::current().getString(kFirstWinSeenKey, "false") != "true") {
    log::debug("interstitial held: the player has not seen a win yet");
    return false;
  }
  // An AdFromLevel of 4 asks for a win on level 3 or later; 1 or less skips this gate.
  if (AdFromLevel > 1 && !completedFrom(AdFromLevel - 1)) {
    log::debug("interstitial held: level {} not completed yet (adfromlvl {})", AdFromLevel - 1, AdFromLevel);
    return false;
  }
  // Before the first advert there is no time to count from, so the delay does not apply.
  if (!lastOpened_) return true;
  const float due = *lastOpened_ + static_cast<float>(AdDelay);
  if (Time::time() + static_cast<float>(kTimeEpsilon) < due) {
    log::debug("interstitial held: {:.1f} s to the next one (AdDelay {})", due - Time::time(), AdDelay);
    return false;
  }
  return true;
}

// The scheduler's own show step keeps its gate from the advert too.
void AdManager::interstitialShown() {
  lastOpened_ = Time::time();
  LastAdShownTime = *lastOpened_;
}

void AdManager::MarkFirstWinSeen() {
  Prefs& prefs = Prefs::current();
  // Runs each time the level-complete page is left, but writes to the prefs only while the flag is
  // not yet true.
  if (prefs.getString(kFirstWinSeenKey, "false") != "true") prefs.setString(kFirstWinSeenKey, "true");
}

void AdManager::notePopUp(std::string name, std::string detail) {
  // Logged first, because the next line moves both strings away.
  log::debug("pop-up shown: {} {}", name, detail);
  popUpsShown_.push_back({std::move(name), std::move(detail), Time::time()});
  if (popUpsShown_.size() > kHistorySize) popUpsShown_.erase(popUpsShown_.begin());
}

void AdManager::ShowToast(std::string msg) {
  if (WebViewController::instance) WebViewController::instance->ShowToastMsg(std::move(msg));
  else Toast::show(std::move(msg));  // a run without the web-view front (tests of other parts)
}

void AdManager::ShowLCMoreGames() {
  // Without an LCMoreGames instance, opening and closing both do nothing and log nothing.
  if (LCMoreGames::instance) LCMoreGames::instance->Open();
}

void AdManager::HideLCMoreGames() {
  if (LCMoreGames::instance) LCMoreGames::instance->Close();
}

void AdManager::ShowMoreGames() {
  if (WebViewController::instance) WebViewController::instance->ShowMoreGames();
  else log::warn("AdManager: no web-view front in the run; no more-games view");
}

}  // namespace fp
