#pragma once
// The desktop stand-in for the advert networks' servers and players, shared by both network
// clients (UnitAdNetwork and PlacementAdNetwork): loads that complete after a short real-time
// delay (or fail on demand), the full-screen test advert, and banners drawn as labelled strips.
//
// It lives on a kept object "DesktopAds" with its own canvas above the game's, created on first
// use in the running engine, and goes with that engine. Completions arrive in its every-frame
// hook on the main thread, never inside the call that asked for them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdPosition.h"
#include "platform/ads/TestAdvert.h"
#include "platform/scene/Component.h"
#include "platform/ui/ScreenRect.h"

namespace fp {

class PlacementAdNetwork;
class UnitRewardedVideo;

class DesktopAds : public Component {
 public:
  // Real seconds a load takes.
  float loadSeconds = 0.5f;
  // Real seconds of a test advert.
  float advertSeconds = 5.0f;
  // Tests: every load fails with failMessage.
  bool failLoads = false;
  std::string failMessage = "No fill (desktop test network)";
  // Tests: the third network reports shows as failed instead of playing them.
  bool failShows = false;

  // The running engine's test networks, created on first use. Not allowed without an engine.
  static DesktopAds& get();
  // Null when none has been created in the running engine.
  static DesktopAds* find();

  DesktopAds();
  ~DesktopAds() override;

  void onCreate() override;
  void onFrame() override;

  // The networks' objects that live as long as the networks do.
  PlacementAdNetwork& placements() { return *placements_; }
  const std::shared_ptr<UnitRewardedVideo>& rewardedVideo() const { return rewardedVideo_; }

  // `done(true, "")` or `done(false, error)` after loadSeconds of real time.
  void load(std::function<void(bool ok, const std::string& error)> done);

  // Puts the test advert on screen; false while one is already up.
  bool showAdvert(std::string label, TestAdvert::Closed closed);
  TestAdvert& advert() const { return *advert_; }

  struct Banner {
    int id = 0;
    std::string label;
    AdPosition position = AdPosition::Bottom;
    AdSize size;
  };
  // A labelled strip at `position`; returns its id for removeBanner.
  int addBanner(std::string label, AdPosition position, AdSize size);
  void removeBanner(int id);
  const std::vector<Banner>& banners() const { return banners_; }
  // Where a banner is drawn, in screen px; empty for an unknown id.
  ScreenRect bannerRect(int id) const;

 private:
  struct PendingLoad {
    float remaining;
    std::function<void(bool, const std::string&)> done;
  };
  std::unique_ptr<PlacementAdNetwork> placements_;
  std::shared_ptr<UnitRewardedVideo> rewardedVideo_;
  std::vector<PendingLoad> loads_;
  std::vector<Banner> banners_;
  std::vector<GameObject*> bannerObjects_;
  int nextBanner_ = 1;
  GameObject* bannerLayer_ = nullptr;
  TestAdvert* advert_ = nullptr;
};

}  // namespace fp
