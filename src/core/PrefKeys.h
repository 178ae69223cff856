#pragma once
// Every key the game keeps in the preference store, in one place. "Absent" means never written;
// the default is what readers take then. A key is always used with one kind. Components read and
// write these through fp::Prefs::current() (the progress keys through GameData).

#include <array>
#include <string_view>

namespace fp::prefkeys {

enum class Kind { Int, String };

struct Entry {
  std::string_view key;
  Kind kind;
  std::string_view absent;  // what a reader takes when the key was never written
  std::string_view meaning;
};

// Progress and settings, read and written through GameData.
inline constexpr std::string_view selectedLevel = "selectedLevel";
inline constexpr std::string_view keysCollected = "keysCollected";
inline constexpr std::string_view totalMoney = "totalMoney";
inline constexpr std::string_view soundKey = "soundKey";
inline constexpr std::string_view musicKey = "musicKey";
// Read and written by their owners under these literal keys.
inline constexpr std::string_view currentProgress = "currentProgress";
inline constexpr std::string_view progressCount = "progressCount";
inline constexpr std::string_view RewardKey = "RewardKey";
inline constexpr std::string_view IsRated = "IsRated";
inline constexpr std::string_view IsFBShared = "IsFBShared";
inline constexpr std::string_view IsGotWelcomeGift = "IsGotWelcomeGift";
inline constexpr std::string_view IsGoogleAuthenticate = "IsGoogleAuthenticate";
inline constexpr std::string_view Notificationtimerindex = "Notificationtimerindex";
inline constexpr std::string_view Stopnotification = "Stopnotification";
inline constexpr std::string_view UserConsent = "UserConsent";
inline constexpr std::string_view CcpaConsent = "CcpaConsent";
inline constexpr std::string_view FacebookUsed = "FacebookUsed";
inline constexpr std::string_view YoutubeUsed = "YoutubeUsed";
inline constexpr std::string_view TwitterUsed = "TwitterUsed";
inline constexpr std::string_view InstagramUsed = "InstagramUsed";
inline constexpr std::string_view ScocialBtnType = "ScocialBtnType";
inline constexpr std::string_view MyCoins = "MyCoins";
inline constexpr std::string_view LastShownMGIndex = "LastShownMGIndex";
inline constexpr std::string_view EnableFullScreen = "EnableFullScreen";
// One key per level: this prefix followed by the level number ("levelStars1" ... "levelStars37").
inline constexpr std::string_view levelStars = "levelStars";
inline constexpr std::string_view FirstWinSeen = "FirstWinSeen";
// Ours, beyond the common keys: the hint button's.
inline constexpr std::string_view hintsBought = "hintsBought";
inline constexpr std::string_view hintCredits = "hintCredits";
// The shop's, through Skins (core/Skins.h).
inline constexpr std::string_view skinsOwned = "skinsOwned";
inline constexpr std::string_view skinChosen = "skinChosen";
inline constexpr std::string_view skinsOwnedDamaged = "skinsOwnedDamaged";

// Who writes and reads each key, in the words of the game's components.
inline constexpr std::array kTable{
    // Written by GameManager (1 when absent or above 37; +1 when the level-complete page opens
    // and on a granted skip), the level-complete retry (-1) and the level selection (the chosen
    // level). Read by GameManager, the level-complete page, pins, contact detection, reveal masks
    // and tool-choice levels. The selected level is 0 until GameManager first stores 1.
    Entry{selectedLevel, Kind::Int, "0", "number of the level to play, 1 to 37"},
    // GameManager adds 1 on a key-aware win of a key level (at most 3); the key chests set 0 once
    // the last chest key is spent. The bound is the writers', not the store's.
    Entry{keysCollected, Kind::Int, "0", "keys held, 0 to 3"},
    // +1000 for the failed-page video (GameManager), + the level's coins and +1000 for the
    // complete-page video (level-complete page), +100 to 490 per chest (key chests),
    // CallbacksController.AddCoins.
    Entry{totalMoney, Kind::Int, "0", "the coin total"},
    // Written by Settings; read by Settings and the characters.
    Entry{soundKey, Kind::Int, "0", "0 = sound effects on, 1 = off"},
    Entry{musicKey, Kind::Int, "0", "0 = background music on, 1 = off"},
    // Level-complete page: +20 when the progress bar has filled, 0 at the end of a cycle, -20 on
    // retry; GameManager: +20 on a granted skip.
    Entry{currentProgress, Kind::Int, "0",
          "value of the progress cycle: 0, 20, 40, 60 or 80 when a level-complete page opens"},
    // As currentProgress, in steps of 1.
    Entry{progressCount, Kind::Int, "0",
          "steps done in the current cycle, 0 to 4 when a page opens"},
    // Written by admanager.ShowRewardedVideAdGeneric, read by admanager.rewardOfRewardedVideo.
    Entry{RewardKey, Kind::Int, "0",
          "reward of a watched generic rewarded video: 0 skip the level, 1 coins on the "
          "level-complete page, 2 coins on the level-failed page, 3 a hint, 4 coins in the shop"},
    // RatePage stores "true"; read by AdManager.CheckAndDisplayPopUp and RateBtnHandler.
    Entry{IsRated, Kind::String, "false",
          "the player has answered the rate page; rate prompts and the rate button stop"},
    // SharePage.ShareClick stores "true"; read by AdManager.CheckAndDisplayPopUp.
    Entry{IsFBShared, Kind::String, "false", "the player has shared; share prompts stop"},
    // AdManager.LoadFirstScene stores "true" before the welcome page opens; read as a has-key
    // test there and by XMLReader.
    Entry{IsGotWelcomeGift, Kind::String, "false", "the welcome gift has been offered"},
    // PlayServicesController.SignInCallback stores "true" on success; read by CheckAutoSignIn.
    Entry{IsGoogleAuthenticate, Kind::String, "false",
          "a game-services sign-in has succeeded; automatic sign-in is not repeated"},
    // The reminder send step adds 1 after each reminder it schedules; read by Notifynow.
    Entry{Notificationtimerindex, Kind::Int, "0", "index into the reminder texts and delays"},
    // The reminder send step stores 1 once Notificationtimerindex reaches the number of texts.
    Entry{Stopnotification, Kind::Int, "0", "1 = reminders off"},
    // AdmobAds.SetUserConsent: 1 accept, 2 deny; 0 (absent) is unset.
    Entry{UserConsent, Kind::Int, "0", "advert consent"},
    // AdmobAds.SetCCPAConsent; 0 (absent) is unset.
    Entry{CcpaConsent, Kind::Int, "0", "second advert-consent value"},
    // AdManager.FBLike, YoutubeSubscribe, TwitterFollow, InstagramFollow store "true";
    // SocialBtnsController reads them.
    Entry{FacebookUsed, Kind::String, "false", "the social-network page has been opened"},
    Entry{YoutubeUsed, Kind::String, "false", "the video-channel page has been opened"},
    Entry{TwitterUsed, Kind::String, "false", "the micro-blog page has been opened"},
    Entry{InstagramUsed, Kind::String, "false", "the photo-sharing page has been opened"},
    // SocialBtnsController alone.
    Entry{ScocialBtnType, Kind::Int, "0", "next social service to offer, 0 to 3 (4 wraps to 0)"},
    // The sample pages of the promotion framework alone.
    Entry{MyCoins, Kind::Int, "100", "coin count of the sample pages, apart from totalMoney"},
    // LCMoreGames alone.
    Entry{LastShownMGIndex, Kind::Int, "-1", "more-games entry shown last"},
    // FullScreenController.ShowFullScreen stores 1; read by FullScreenController on creation.
    Entry{EnableFullScreen, Kind::Int, "0", "the first-run full-screen switch has run"},
    // GameManager stores 3 under levelStars<N> when level N is won (every win shows three stars);
    // the level selection reads them to mark the levels done. One key per level, 1 to 37.
    Entry{levelStars, Kind::Int, "0", "stars earned on level N (0 = not won yet), key levelStars<N>"},
    // AdManager stores "true" when the player leaves a level-complete page (Next or Home); the advert
    // front shows no interstitial before it.
    Entry{FirstWinSeen, Kind::String, "false", "the player has seen a win; interstitials may show"},
    // HintButton: +1 for each hint shown (paid with coins or a video); a damaged value reads 0.
    Entry{hintsBought, Kind::Int, "0", "hints bought and shown"},
    // HintButton: +1 for a watched hint video, -1 when its hint is shown; a damaged value reads 0.
    Entry{hintCredits, Kind::Int, "0", "hints paid for by a video and not shown yet"},
    // Skins::Buy adds the skin bought, with the coins taken, in one transaction. A value that is
    // not such a list reads as none owned (a warning line), and stays until the next purchase.
    Entry{skinsOwned, Kind::String, "", "the skins bought in the shop, ids separated by commas (the classic one is always owned)"},
    // Skins::Buy (the skin bought) and Skins::Choose; an id not owned reads as the classic skin.
    Entry{skinChosen, Kind::String, "classic", "the skin the hero wears in the levels and on the pages"},
    // Skins::Buy, when the list it replaces did not read; nothing reads it back.
    Entry{skinsOwnedDamaged, Kind::String, "", "an unreadable skinsOwned value, kept aside by the purchase that replaced it"},
};

}  // namespace fp::prefkeys
