#pragma once
// The second advert network's interstitial for one advert unit. An interstitial is shown at most
// once: after a show it is no longer loaded, and the game makes a new one for the next advert.
//
// Handlers are called on the main thread, from the network's frame work (loads) or from show()
// (opening); none is called after the object is gone.

#include <functional>
#include <memory>
#include <string>

namespace fp {

class UnitInterstitial : public std::enable_shared_from_this<UnitInterstitial> {
  struct Token {};

 public:
  static std::shared_ptr<UnitInterstitial> create(std::string adUnitId);
  UnitInterstitial(Token, std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

  std::function<void()> onAdLoaded;
  std::function<void(const std::string& message)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;
  // The player followed the advert out of the game (the desktop adverts never leave it).
  std::function<void()> onAdLeavingApplication;

  // Loads with an empty request. A load while one runs is ignored.
  void loadAd();
  bool isLoaded() const { return loaded_; }
  // Shows it when loaded (nothing otherwise, with a debug line).
  void show();
  const std::string& adUnitId() const { return adUnitId_; }

 private:
  std::string adUnitId_;
  bool loading_ = false;
  bool loaded_ = false;
};

}  // namespace fp
