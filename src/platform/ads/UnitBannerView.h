#pragma once
// A banner of the second advert network: one advert unit, one size, one place on the screen. It
// is drawn once loaded and stays until destroy() or until the object goes.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdPosition.h"

namespace fp {

class UnitBannerView : public std::enable_shared_from_this<UnitBannerView> {
  struct Token {};

 public:
  static std::shared_ptr<UnitBannerView> create(std::string adUnitId, AdSize size, AdPosition position);
  UnitBannerView(Token, std::string adUnitId, AdSize size, AdPosition position)
      : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
  ~UnitBannerView();

  std::function<void()> onAdLoaded;
  std::function<void(const std::string& message)> onAdFailedToLoad;

  // Loads with an empty request; the banner appears when the load succeeds.
  void loadAd();
  // Takes the banner off the screen; the view cannot be loaded again.
  void destroy();
  bool visible() const { return strip_ != 0; }
  // The test network's strip (DesktopAds::banners()), 0 while not drawn.
  int strip() const { return strip_; }
  const std::string& adUnitId() const { return adUnitId_; }
  AdPosition position() const { return position_; }
  AdSize size() const { return size_; }

 private:
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  int strip_ = 0;
  bool loading_ = false;
  bool destroyed_ = false;
};

}  // namespace fp
