#pragma once
// The second advert network's start-up. Its adverts are requested by unit identifier through
// UnitInterstitial, UnitRewardedVideo and UnitBannerView; on the desktop they come from the
// test networks (DesktopAds), so no identifier is ever sent anywhere.

#include <string>

namespace fp {

class UnitAdNetwork {
 public:
  // Starts the network for the application `appId`. Loads asked before it finish normally.
  static void initialize(std::string appId);
  static bool initialized();
  static const std::string& appId();
};

}  // namespace fp
