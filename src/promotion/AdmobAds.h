#pragma once
// The advert front's network wrapper: the second network's interstitial, rewarded video and
// banner views by unit identifier, and the third network's videos and banner by placement. Each
// operation is one use of a network; admanager decides which network to ask.
//
// One wrapper lives for the run: a second one destroys its own object. Its identifiers are
// settings; the values here are the desktop test networks' (nothing is sent anywhere).

#include <memory>
#include <string>

#include "platform/ads/AdPosition.h"
#include "platform/ads/PlacementAdNetwork.h"
#include "platform/scene/Component.h"
#include "promotion/PromotionTypes.h"

namespace fp {

template <class T> class ComponentType;
class UnitBannerView;
class UnitInterstitial;
class UnitRewardedVideo;

class AdmobAds : public Component, public PlacementAdListener {
 public:
  // Second network.
  std::string admobAppId = "test-app~frostpin-desktop";
  std::string bannerBottomLeftId = "test-unit/banner-bottom-left";
  std::string bannerBottomRightId = "test-unit/banner-bottom-right";
  std::string bannerTopLeftId = "test-unit/banner-top-left";
  std::string bannerTopRightId = "test-unit/banner-top-right";
  std::string bannerBoxId = "test-unit/banner-box";
  std::string interstitialId = "test-unit/interstitial";
  std::string rewardedVideoId = "test-unit/rewarded-video";
  AdPosition boxBannerPosition = AdPosition::Center;
  // Third network.
  std::string clipaGameId = "test-game-frostpin-desktop";
  bool clipaTestMode = true;
  std::string clipaRewardedPlacement = "rewardedVideo";
  std::string clipaBannerPlacement = "banner";
  AdPosition clipaBannerPosition = AdPosition::Bottom;

  // A failed load of the second network's interstitial or rewarded video is tried again after
  // kFirstRetrySeconds, doubling after each further failure up to kLastRetrySeconds; a load that
  // succeeds starts the series again.
  static constexpr float kFirstRetrySeconds = 30.0f;
  static constexpr float kLastRetrySeconds = 300.0f;
  // The third network's banner waits at most this long for its network, then gives up.
  static constexpr float kBannerWaitSeconds = 60.0f;

  static AdmobAds* instance;
  // Both networks have been initialised.
  static bool initialized;

  static void describe(ComponentType<AdmobAds>& t);

  // Second network: interstitials.
  void requestInterstital();
  void ShowAdmobInterstitialAd();
  bool isAdmobInterstitialLoaded() const;
  // Second network: rewarded video.
  void loadRewardVideo();
  void showAdmobRewardedVideoAd();
  bool isAdmobRewardedLoaded() const;
  // Third network.
  void ShowClipaInterstitialAd();
  void ShowClipaRewardedVideoAd();
  bool isClipaInterstitialReady() const;
  bool isClipaRewardedReady() const;
  // Waits (checking every 0.5 s, for kBannerWaitSeconds at most) for the third network to be
  // initialised, then shows its banner.
  void ShowClipaBanner();

  // Banner views: a request replaces the corner's view; a hide destroys it.
  void reqBannerAdBottomLeft();
  void reqBannerAdBottomRight();
  void reqBannerAdTopLeft();
  void reqBannerAdTopRight();
  void reqBannerAdBox();
  void hideBannerBottomLeft();
  void hideBannerBottomRight();
  void hideBannerTopLeft();
  void hideBannerTopRight();
  void hideBannerBox();
  // The views on screen, null while hidden.
  const std::shared_ptr<UnitBannerView>& bannerView(AdPosition corner) const;
  const std::shared_ptr<UnitBannerView>& boxBannerView() const { return bannerViewBox; }

  // Consent: stored as 1 (accept) or 2 (deny) and passed to both networks at once (and from the
  // stored values when the wrapper starts). Until the player answers, requests are not
  // personalised and data processing is restricted.
  void SetUserConsent(bool accept);
  void SetCCPAConsent(bool accept);
  UserConsent GetUserConsent() const;
  bool UserConsentWasSet() const;
  bool CCPAConsentWasSet() const;
  // Hands the stored answers to the networks.
  void ApplyConsent() const;

  void onCreate() override;
  void onFirstFrame() override;
  void onDestroy() override;

  void onAdsFinish(const std::string& placement, ShowResult result) override;
  // The third network's interstitial opened: the interstitial gap restarts.
  void onAdsStart(const std::string& placement) override;

 private:
  void requestBanner(std::shared_ptr<UnitBannerView>& view, const std::string& unit, AdSize size, AdPosition at,
                     const char* name);
  void hideBanner(std::shared_ptr<UnitBannerView>& view);
  PlacementAdNetwork* clipa() const;

  std::shared_ptr<UnitBannerView> bannerViewBottomLeft;
  std::shared_ptr<UnitBannerView> bannerViewBottomRight;
  std::shared_ptr<UnitBannerView> bannerViewTopLeft;
  std::shared_ptr<UnitBannerView> bannerViewTopRight;
  std::shared_ptr<UnitBannerView> bannerViewBox;
  std::shared_ptr<UnitInterstitial> interstitial;
  std::shared_ptr<UnitRewardedVideo> rewardBasedVideo;
  bool duplicate_ = false;
  bool listening_ = false;
  // The wait before the next retry of each kind; 0 while its last load succeeded.
  float interstitialRetry_ = 0.0f;
  float rewardedRetry_ = 0.0f;
  float bannerWaited_ = 0.0f;
};

}  // namespace fp
