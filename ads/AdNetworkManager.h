#pragma once
// Wraps the ads SDK for the whole game: initialisation, requests, banners,
// the rectangle ad, interstitials, rewarded videos and the app-open ad, with
// exponential back-off on failed loads while rotating through the unit ids
// of each kind. Only the façade (AdsPluginScript, on the same object) calls
// it.
//
// Threads: SDK events arrive on the network thread. Each handler subscribed
// here only hands its work to the SDK's main-thread executor, holding a weak
// reference to the manager, so every state change, log, retry and reward
// happens on the main thread, in the frame after the event.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace prowl {

class Registry;

class AdNetworkManager : public Component {
 public:
  // The banner position last requested.
  enum class BannerType { topCenter = 0, topLeft = 1, topRight = 2, bottomCenter = 3, bottomLeft = 4, bottomRight = 5 };

  // Retries: the wait before retry n (n from 1) is 2^min(n, 6) seconds of
  // scaled time; after this many retries in a row a kind gives up.
  static constexpr int kMaxRetries = 20;
  static constexpr int kMaxBackoffExponent = 6;
  // An app-open ad older than this is not shown.
  static constexpr std::chrono::hours kAppOpenMaxAge{4};

  std::unique_ptr<ads::BannerView> bannerView;
  std::unique_ptr<ads::InterstitialAd> interstitial;
  std::unique_ptr<ads::RewardedAd> rewardedAd;
  std::unique_ptr<ads::BannerView> rectangleAdBannerView;
  int interstitialFailedCounter = 0;
  int bannerFailedCounter = 0;
  int rewardedFailedCounter = 0;  // every failure of the run
  int initAdIndex = 0;
  int bannerIndex = 0;
  int rewardedIndex = 0;
  float currentTimeScale = 0;  // saved while an interstitial covers the game
  bool isInterstitialStopped = false;
  bool isRewardedStopped = false;
  bool initLoaded = false;
  bool bannerLoaded = false;
  bool rewardedLoaded = false;
  std::vector<std::string> testDevices;  // content: a deployment setting
  BannerType bannerType = BannerType::topCenter;
  std::string AD_UNIT_ID;  // app-open unit id in use
  std::shared_ptr<ads::AppOpenAd> ad;  // the loaded app-open ad
  int appOpenIndex = 0;
  int appOpenFailedToLoadCounter = 0;  // every failure of the run
  std::chrono::system_clock::time_point loadTime;  // UTC, when `ad` loaded
  bool appOpenStopped = false;
  bool isShowingAd = false;

  // --- Operations (the façade) ---
  void InitializeMobileAds();
  void LoadAd();  // app-open
  void ShowAdIfAvailable();
  void RequestBannerTopCenter();
  void RequestBannerTopLeft();
  void RequestBannerTopRight();
  void RequestBannerBottomCenter();
  void RequestBannerBottomLeft();
  void RequestBannerBottomRight();
  void ShowBanner();
  void HideBanner();
  // pos: the SDK position code, 0 top ... 6 centre.
  void RequestRectangleAd(int pos);
  void RequestInit(int initIndex);  // interstitial with the unit id at initIndex
  // Retry of a failed interstitial; nothing once the kind has given up.
  void ReInitializeInit();
  void CreateAndLoadRewardedAd();

  // --- SDK event handlers (main thread, one frame after the event) ---
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const ads::AdError& error);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleRectangleAdLoaded();
  void HandleRectangleAdFailedToLoad(const ads::AdError& error);
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const ads::AdError& error);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const ads::AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const ads::AdError& error);
  void HandleUserEarnedReward(const ads::Reward& reward);
  void HandleRewardedAdClosed();
  // The SDK delivers the app-open load result on the main thread itself.
  void HandleAppOpenAdLoad(std::shared_ptr<ads::AppOpenAd> loaded, const ads::AdError* error);
  void HandleAppOpenAdPresented();
  void HandleAppOpenAdDismissed();
  void HandleAppOpenAdFailedToPresent(const ads::AdError& error);
  void HandleAppOpenAdImpression();
  void HandleAppOpenAdPaid(const ads::AdValue& value);

  void Awake() override;

  static void Register(Registry& registry);

 private:
  ads::AdRequest CreateAdRequest();
  void RequestBanner(BannerType type);
  void RequestBannerAgain();
  void RequestRewarded();
  void LoadAppOpenAgain();
  // Destroys the interstitial and loads the next one; a closed interstitial
  // comes here even after the kind gave up on failures.
  void ReloadInterstitial();
  bool IsAdAvailable() const;

  // The retry rule shared by the four kinds; `stopped` and `loaded` are null
  // for a kind without that flag. A kind that gave up does nothing, and
  // logs nothing.
  void AfterFailedLoad(bool* stopped, bool* loaded, int& counter, const char* retryOp, const char* giveUpLine,
                       const std::string& failureLine);

  // Serial of the ad object each kind holds now: load results of an ad that
  // was replaced after it sent them are dropped.
  uint64_t nextSerial_ = 1;
  uint64_t bannerSerial_ = 0;
  uint64_t rectangleSerial_ = 0;
  uint64_t interstitialSerial_ = 0;
  uint64_t rewardedSerial_ = 0;
};

}  // namespace prowl
