#pragma once
// The second advert network's rewarded video: one object for the whole run (instance()), loaded
// for one advert unit at a time. A video watched to the end earns its reward before it closes; a
// video closed early only closes. After a show it must be loaded again.
//
// Handlers are called on the main thread, from the network's frame work or from show().

#include <functional>
#include <memory>
#include <string>

namespace fp {

class UnitRewardedVideo : public std::enable_shared_from_this<UnitRewardedVideo> {
  struct Token {};

 public:
  struct Reward {
    std::string type;
    double amount = 0.0;
  };

  // The network's object (on the desktop it lives with the test networks of the running engine).
  static std::shared_ptr<UnitRewardedVideo> instance();
  static std::shared_ptr<UnitRewardedVideo> make() { return std::make_shared<UnitRewardedVideo>(Token{}); }
  explicit UnitRewardedVideo(Token) {}

  std::function<void()> onAdLoaded;
  std::function<void(const std::string& message)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdStarted;
  std::function<void()> onAdClosed;
  std::function<void(const Reward&)> onAdRewarded;
  // The player followed the advert out of the game (the desktop adverts never leave it).
  std::function<void()> onAdLeavingApplication;

  // Loads a video for `adUnitId`; a load while one runs is ignored.
  void loadAd(const std::string& adUnitId);
  bool isLoaded() const { return loaded_; }
  // Shows the loaded video (nothing otherwise, with a debug line).
  void show();
  // Drops every handler (their owner is going away).
  void clearHandlers();

 private:
  std::string adUnitId_;
  bool loading_ = false;
  bool loaded_ = false;
};

}  // namespace fp
