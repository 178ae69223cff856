#pragma once
// The promotion layer's shared vocabulary: the page that asks the scheduler for actions, the
// kinds and reasons of rewards, the watched-video callback, game categories, banner box positions
// and consent.

#include <functional>
#include <string_view>

namespace fp {

enum class PageType { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6 };

enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4 };

enum class RewardDescType { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Other = 5 };

// Called with true when the video was watched to the end, false when it was not.
using RewardVideoCallback = std::function<void(bool isRewarded)>;

enum class BannerBoxPos {
  bottomleft = 0, bottomRight = 1, TopLeft = 2, TopRight = 3, Center = 4, Top = 5, Bottom = 6,
  CenterLeft = 7, CenterRight = 8
};

// Chooses the menu-advert file of the remote configuration.
enum class GameCategory { Driving = 0, Simulation = 1, Action = 2, Racing = 3, Casual = 4, Tapping = 5, Match3 = 6, Other = 7 };

enum class UserConsent { Unset = 0, Accept = 1, Deny = 2 };

constexpr std::string_view pageName(PageType page) {
  switch (page) {
    case PageType::Menu: return "Menu";
    case PageType::LvlSelection: return "LvlSelection";
    case PageType::Upgrade: return "Upgrade";
    case PageType::InGame: return "InGame";
    case PageType::LC: return "LC";
    case PageType::LF: return "LF";
    case PageType::PreLF: return "PreLF";
  }
  return "?";
}

}  // namespace fp
