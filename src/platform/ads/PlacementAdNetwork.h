#pragma once
// The third advert network: video adverts and a banner by placement name, one network object for
// the run (instance()), results reported to listeners. Placements load once the network has been
// initialised and again after each show, so a placement is not ready right after it was shown.
//
// Listeners are not owned; a listener must remove itself before it goes. Results arrive on the
// main thread, from the network's frame work or from show().

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdPosition.h"

namespace fp {

enum class ShowResult { Failed, Skipped, Finished };

class PlacementAdListener {
 public:
  virtual ~PlacementAdListener() = default;
  virtual void onAdsReady(const std::string& placement) {}
  virtual void onAdsError(const std::string& message) {}
  virtual void onAdsStart(const std::string& placement) {}
  virtual void onAdsFinish(const std::string& placement, ShowResult result) = 0;
};

class PlacementAdNetwork {
 public:
  // Where video interstitials come from when no placement is named.
  static constexpr std::string_view kDefaultPlacement = "video";

  // The network object (on the desktop it lives with the test networks of the running engine).
  static PlacementAdNetwork& instance();
  // The network object, or null once the networks have gone (at shutdown).
  static PlacementAdNetwork* find();

  // The placements the desktop test network serves.
  std::vector<std::string> servedPlacements{"video", "rewardedVideo", "banner"};

  // Starts the network for `gameId`; placements load once that finishes. A second call is ignored.
  void initialize(std::string gameId, bool testMode);
  bool isInitialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }

  bool isReady(std::string_view placement = kDefaultPlacement) const;
  // Plays the placement's video. A placement that is not ready reports Failed.
  void show(std::string_view placement = kDefaultPlacement);

  void addListener(PlacementAdListener& listener);
  void removeListener(PlacementAdListener& listener);

  // The banner placement, drawn at the banner position once its load succeeds.
  void showBanner(std::string_view placement);
  void hideBanner();
  // Moves a banner on screen, and places the next one.
  void setBannerPosition(AdPosition position);
  // The player's answers as the network's consent metadata ("gdpr.consent" and
  // "privacy.consent"); both start false. The test adverts show the first in their label.
  void setConsent(bool gdprConsent, bool privacyConsent);
  bool gdprConsent() const { return gdprConsent_; }
  bool privacyConsent() const { return privacyConsent_; }

  bool bannerShown() const { return bannerStrip_ != 0; }
  int bannerStrip() const { return bannerStrip_; }

 private:
  void loadPlacement(const std::string& placement);
  void report(const std::string& placement, ShowResult result);
  void drawBanner();

  std::string gameId_;
  bool initializing_ = false;
  bool initialized_ = false;
  std::set<std::string, std::less<>> ready_;
  std::set<std::string, std::less<>> loading_;
  std::vector<PlacementAdListener*> listeners_;
  AdPosition bannerPosition_ = AdPosition::Bottom;
  std::string bannerPlacement_;
  int bannerStrip_ = 0;
  bool bannerWanted_ = false;
  bool gdprConsent_ = false;
  bool privacyConsent_ = false;
};

}  // namespace fp
