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

  // What the player allowed, sent with every later request: personalised adverts (the
  // consent question; unset counts as no) and restricted data processing (no sale of data).
  // The desktop test adverts show which kind they are in their label.
  static void setRequestConsent(bool personalised, bool restrictDataProcessing);
  static bool personalisedAds();
  static bool restrictedDataProcessing();
  // " - personalised" or " - not personalised", for the test adverts' labels.
  static std::string consentLabel();
};

}  // namespace fp
