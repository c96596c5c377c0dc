#pragma once
// The mobile ads SDK: initialisation with adapter states, a global request
// configuration, requests with extras, banners at six positions and the
// medium rectangle, interstitials, rewarded ads, app-open ads and native ads.
//
// No ad network is reachable from these machines, so behind this shape is a
// simulated network (engine/ads_sdk): what it fills, which loads fail with
// which messages and how long a load takes are settings (content/ads.json,
// replaceable in tests), and its clock is injectable.
//
// Threads. Ad objects are made and called on the main thread only. Their
// event callbacks run on the SDK's network thread, as a real SDK's do: a
// handler must hand its work to the main thread with
// MobileAdsEventExecutor::ExecuteInUpdate and touch nothing else. Set the
// callbacks before LoadAd; an ad that is destroyed sends nothing more. Three
// results arrive on the main thread instead, at the start of a frame: the
// Initialize completion, AppOpenAd::Load's callback and the native
// AdLoader's events.
//
// A shown full-screen ad (interstitial, rewarded, app-open) covers the
// screen for the network's fullScreenSeconds, then closes; while it covers,
// the app is paused (no game time passes) when
// MobileAds::SetiOSAppPauseOnBackground(true) was set.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace prowl {

class GameObject;

namespace ads {

// Codes as the SDK numbers them (0 top ... 6 centre).
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
enum class AdSize { Banner, MediumRectangle };
enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };
enum class TagForChildDirectedTreatment { Unspecified, True, False };

struct AdError {
  int code = 0;
  std::string message;
};
struct Reward {
  std::string type;
  double amount = 0;
};
struct AdValue {
  std::string currencyCode;
  int64_t value = 0;  // micros
};

struct AdRequest {
  std::map<std::string, std::string> extras;  // e.g. "npa" = "1"
};

struct RequestConfiguration {
  TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
  std::vector<std::string> testDeviceIds;
};

enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
  AdapterState state = AdapterState::NotReady;
  std::string description;
};
// Adapter class name -> its state.
using InitializationStatus = std::map<std::string, AdapterStatus>;

namespace MobileAds {
void Initialize(std::function<void(const InitializationStatus&)> onComplete);
void SetRequestConfiguration(const RequestConfiguration& configuration);
RequestConfiguration GetRequestConfiguration();
// Pause the app while a full-screen ad covers it.
void SetiOSAppPauseOnBackground(bool pause);
// The mediation partner's GDPR consent switch.
void SetMediationConsent(bool consent);
bool mediationConsent();
// The wall clock in UTC as the SDK and its callers read it (ad ages);
// injectable for tests through the engine's ads kind.
std::chrono::system_clock::time_point UtcNow();
}  // namespace MobileAds

namespace MobileAdsEventExecutor {
// Any thread: runs the action on the main thread at the start of the next frame.
void ExecuteInUpdate(std::function<void()> action);
}  // namespace MobileAdsEventExecutor

struct AdState;  // shared with the network thread

// A banner or medium rectangle.
class BannerView {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool visible() const;
  AdPosition position() const { return position_; }
  AdSize size() const { return size_; }
  const std::string& adUnitId() const;

 private:
  std::shared_ptr<AdState> state_;
  AdSize size_;
  AdPosition position_;
};

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  void Destroy();
  const std::string& adUnitId() const;

 private:
  std::shared_ptr<AdState> state_;
};

class RewardedAd {
 public:
  explicit RewardedAd(std::string adUnitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const AdError&)> OnAdFailedToShow;
  std::function<void(const Reward&)> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  void Destroy();
  const std::string& adUnitId() const;

 private:
  std::shared_ptr<AdState> state_;
};

class AppOpenAd {
 public:
  // The callback runs on the main thread with the ad, or with nullptr and
  // the error.
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;
  static void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                   LoadCallback callback);
  ~AppOpenAd();
  AppOpenAd(const AppOpenAd&) = delete;
  AppOpenAd& operator=(const AppOpenAd&) = delete;

  std::function<void()> OnAdDidPresentFullScreenContent;
  std::function<void()> OnAdDidDismissFullScreenContent;
  std::function<void(const AdError&)> OnAdFailedToPresentFullScreenContent;
  std::function<void()> OnAdDidRecordImpression;
  std::function<void(const AdValue&)> OnPaidEvent;

  void Show();
  void Destroy();
  ScreenOrientation orientation() const { return orientation_; }
  const std::string& adUnitId() const;

  struct Private {};
  AppOpenAd(Private, std::shared_ptr<AdState> state, ScreenOrientation orientation);

 private:
  std::shared_ptr<AdState> state_;
  ScreenOrientation orientation_;
};

class NativeAd {
 public:
  struct Content {
    std::string headline, advertiser, store, body;
    std::string iconTexture, adChoicesTexture;  // texture names
  };
  explicit NativeAd(Content content) : content_(std::move(content)) {}

  const std::string& GetHeadlineText() const { return content_.headline; }
  const std::string& GetAdvertiserText() const { return content_.advertiser; }
  const std::string& GetStore() const { return content_.store; }
  const std::string& GetBodyText() const { return content_.body; }
  const std::string& GetIconTexture() const { return content_.iconTexture; }
  const std::string& GetAdChoicesLogoTexture() const { return content_.adChoicesTexture; }

  // Objects whose taps count as clicks and whose showing counts as the
  // impression. False for nullptr.
  bool RegisterIconImageGameObject(GameObject* object);
  bool RegisterAdChoicesLogoGameObject(GameObject* object);
  bool RegisterHeadlineTextGameObject(GameObject* object);
  bool RegisterBodyTextGameObject(GameObject* object);
  const std::vector<GameObject*>& registeredObjects() const { return registered_; }

 private:
  bool Register(GameObject* object);
  Content content_;
  std::vector<GameObject*> registered_;
};

// Loads native ads; its events arrive on the main thread.
class AdLoader {
 public:
  explicit AdLoader(std::string adUnitId);
  std::function<void(std::shared_ptr<NativeAd>)> OnNativeAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  void LoadAd(const AdRequest& request);
  const std::string& adUnitId() const { return unitId_; }

 private:
  std::string unitId_;
};

}  // namespace ads
}  // namespace prowl
