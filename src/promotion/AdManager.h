#pragma once
// The promotion layer's scheduler: the actions a page asks for when it opens (RunActions), the
// interstitial time gate and the two network rotations, the scheduler's rewarded video with its
// success callback, and the toast. It lives on a kept object of the first scene for the whole run.
//
// The show and request steps of interstitials reach no network: the adverts the player sees come
// through the advert front (admanager), which asks this scheduler's time gate before each one
// (interstitialAllowed). The scheduler's rewarded video plays the desktop test advert and reports
// through VideoWatchedSuccessfully: true when watched to the end, false when closed early; one
// video pays at most once.
//
// Also here (AdManagerSocial.cpp): the rate and share prompts after the configured levels, the
// follow and share actions with their one-time coin rewards, the social-follow panel's open and
// close, and the forwarders to game services.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"
#include "promotion/PromotionTypes.h"

namespace fp {

template <class T> class ComponentType;

class Texture;
class Scene;

class AdManager : public Component {
 public:
  // The spinner of the start-up. A handle: the scheduler outlives the splash scene.
  Handle<GameObject> Loading;
  GameCategory Game_Category = GameCategory::Casual;
  // Which pages show interstitials: index 0 Menu (code 1), 1 LvlSelection (2), 2 Upgrade (3),
  // 3 LC (4), 4 PreLF (5), 5 LF (6); any other value switches the page off.
  std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
  // Network numbers: 0 skipped, 1 to 3 the advert networks, others not activated. Never empty.
  std::vector<int> RotationAdsList{1, 2, 3};
  std::vector<int> RotationVideoAdsList{1, 2, 3};
  int AdDelay = 90;  // seconds between two interstitials
  // Seconds from a page's actions to its interstitial.
  float LcAdDelay = 1.0f;
  float LfAdDelay = 1.0f;
  float PreLfAdDelay = 1.0f;
  float LsAdDelay = 1.0f;
  float UpgradeAdDelay = 1.0f;
  // Game seconds of the last interstitial show step; -AdDelay from creation, so the first is due.
  float LastAdShownTime = 0.0f;
  // The first level whose play may bring interstitials: none before the player has completed the
  // level before it (remote attribute "adfromlvl" of Addelay); 1 lets them come from the start.
  int AdFromLevel = 4;
  // Callback of the last ShowRewardVideoWithCallback, cleared when delivered.
  RewardVideoCallback RewardSuccessEvent;
  // The promise of the last ShowRewardVideo; VideoRewardType holds a RewardType.
  int VideoRewardCoins = 0;
  int VideoRewardType = 0;
  // Coins of the welcome gift (the welcome page credits them) and of another video watched from
  // the coins-added pop-up.
  int WelcomeGiftReward = 500;
  int RewardToWatchAnotherVideo = 250;
  // Whether the device has a connection; unset asks the platform (net::Reachability).
  std::function<bool()> reachability;

  // The menu advert image, once the remote configuration has brought it.
  std::shared_ptr<const Texture> menuAdImg;
  bool IsMenuLoaded = false;
  bool IsMenuAdOpened = false;

  // --- the remote configuration (XMLReader fills these; see RemoteConfig.h) -------------------
  // The configuration base followed by "allcomman.xml" and by the category's file; set when the
  // object is created. MenuAdUrl stays empty for a category without a file.
  std::string AllCommonUrl;
  std::string MenuAdUrl;
  std::vector<int> RatingPopInLevels;
  std::vector<int> SharingPopInLevels;
  int RateCoins = 0;
  int ShareCoins = 0;
  // Empty: the rate and share pages keep their own text.
  std::string RateDesc;
  std::string ShareDesc;
  std::string ShareUrl = "https://frostpin.example/play";

  // --- social pages (settings), opened by the follow actions --------------------------------
  std::string FacebookPageUrl = "https://social.frostpin.example/frostpin";
  std::string YoutubeChannelUrl = "https://video.frostpin.example/frostpin";
  std::string TwitterPageUrl = "https://microblog.frostpin.example/frostpin";
  std::string InstagramPageUrl = "https://photos.frostpin.example/frostpin";
  std::vector<std::string> MgImgLinkList;
  std::vector<std::string> MgLinkToList;
  // One entry per image address; empty until its image is in.
  std::vector<std::shared_ptr<const Texture>> MgImgList;
  std::string MenuAdImgLink;
  std::string MenuAdLinkTo;
  std::string MgLink;
  std::string ExitLink;
  float menuAdDelay = 1.0f;  // seconds from the menu's arrival to the menu advert

  static AdManager* instance;

  // The start-up: the welcome gift on the first run, then the menu after at most 8 s (at once
  // when the menu advert image is in). Called on the first frame and when the gift page closes.
  void LoadFirstScene();
  Sequence OpenMenuScene(float waitTime, bool IsFromXml);
  void OnSceneLoaded(Scene& scene, int buildIndex);

  static void describe(ComponentType<AdManager>& t);

  void RunActions(PageType CurrentPage, int LvlNo, int score);
  void ShowAd();
  void RequestAd();
  void RequestAdWithDelay();
  void RequestRewardVideo();
  void SetInitialAdIndex();
  void setNextInterstitialAdIndex();
  void setNextVideoAdIndex();
  bool isWifi_OR_Data_Availble() const;

  // Keeps the callback (replacing an earlier one) and runs the video show step.
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
  void VideoWatchedSuccessfully(bool isRewarded);

  // Promises `coins` of `type` for the next watched video and runs the video show step.
  void ShowRewardVideo(int coins, RewardType type);
  // After `waitTime` seconds, CallbacksController::AddCoins(coins, TypeofDesc, Coins). Runs on
  // this object, so it outlives the page that started it; several may be pending.
  Sequence AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);

  // --- pop-up triggers and social actions (AdManagerSocial.cpp) -----------------------------
  // Schedules the rate prompt (or else the share prompt) after PopUpDelayTime when the level is
  // configured for it, the network is there and the player has not rated (shared) yet.
  bool CheckAndDisplayPopUp(int LvlNo);
  void ShowRatePopUp();
  void ShowSharePopUp();
  // Open the service's page and mark it used; `rewardCoins` (when at least 1) come 2 s later,
  // the first time the service is marked only.
  void FBLike(int rewardCoins);
  void YoutubeSubscribe(int rewardCoins);
  void TwitterFollow(int rewardCoins);
  void InstagramFollow(int rewardCoins);
  // Shares ShareUrl through the bridge; a reward (at least 1) is paid once, the first share.
  void FacebookShare(int rewardCoins);
  void ShareIT();
  void GoToPush();
  void SubmitScore(int score);
  void ShowLeaderBoards();
  void ShowAchievements();
  void UnlockAchievements(int LvlNo);
  void ShowSocialBtns();
  void HideSocialBtns();
  float popUpDelayTime() const { return PopUpDelayTime; }

  // --- the interstitial gate shared with the advert front -----------------------------------
  // True when an interstitial may go on screen now: the player has seen a win (its stars and
  // coins) at least once, has completed level AdFromLevel - 1 (or a later one), and AdDelay has
  // passed since the last interstitial that really opened. Logs why not.
  bool interstitialAllowed() const;
  // An interstitial opened on screen (the network's own report): the gap restarts from here, for
  // the front and for the scheduler's show step. That step's own moves of LastAdShownTime hold
  // no advert back: it shows nothing.
  void interstitialShown();
  // Game seconds at which the last interstitial opened; none yet in this run.
  std::optional<float> lastInterstitialOpened() const { return lastOpened_; }
  // The player has seen a level's win through to its page's Next; stored for later runs.
  void MarkFirstWinSeen();

  // What the player was offered in this run, for --state: the pop-ups and prompts that opened.
  struct PopUpShown {
    std::string name;
    std::string detail;
    float time = 0.0f;
  };
  void notePopUp(std::string name, std::string detail);
  // The pages that asked for their actions in this run, oldest first (at most kHistorySize).
  struct PageActions {
    PageType page = PageType::Menu;
    int level = 0;
    int score = 0;
    float time = 0.0f;
  };
  const std::vector<PageActions>& actionsRun() const { return actionsRun_; }
  static constexpr size_t kHistorySize = 64;
  const std::vector<PopUpShown>& popUpsShown() const { return popUpsShown_; }

  void ShowToast(std::string msg);
  void ShowLCMoreGames();
  void HideLCMoreGames();
  void ShowMoreGames();

  int adIndex() const { return AdIndexAtRAdsList; }
  int videoAdIndex() const { return AdIndexAtVideoRAdsList; }

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onFirstFrame() override;
  void onDestroy() override;

  // The page of registered type `type` (WelcomeGiftPage, RatePage, SharePage), shown or hidden,
  // in the running scene or the kept objects; null when the run has none. The pages stand above
  // the promotion layer, so it reaches them by name and calls their bound operations.
  static Component* findPage(std::string_view type);

 private:
  void showAdAfter(float delay);
  void showVideo();
  void follow(std::string_view key, const std::string& address, int rewardCoins, const char* service);
  bool openPromptPage(std::string_view type, const char* prompt);

  float PopUpDelayTime = 1.0f;
  // A video of the scheduler's path is on screen; its completion is delivered once.
  bool videoInFlight_ = false;
  std::vector<PopUpShown> popUpsShown_;
  std::vector<PageActions> actionsRun_;

  int AdIndexAtRAdsList = 0;
  int AdIndexAtVideoRAdsList = 0;
  int RotationAdCheckCount = 0;
  int RotationVideoAdCheckCount = 0;
  int sceneLoadedToken_ = 0;
  std::optional<float> lastOpened_;
};

}  // namespace fp
