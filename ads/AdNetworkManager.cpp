/*
 * Loads and replaces the game's ads and decides what follows each SDK event. A request method
 * builds an ad object for a unit id, stamps it with a fresh serial, subscribes the handlers and
 * starts the load; an app-open ad arrives through a load callback instead. A failed load, except
 * the rectangle's, goes to AfterFailedLoad, which schedules a retry by name, and that retry moves
 * to the next unit id unless an ad has loaded meanwhile. Closing an interstitial, rewarded or
 * app-open ad starts the next load, so the closing handlers feed back into the request methods.
 */
#include "ads/AdNetworkManager.h"

#include <algorithm>
#include <climits>
#include <sstream>
#include <utility>

#include "ads/AdsPluginScript.h"
#include "ads/MedaitionSetting.h"
#include "platform/app.h"
#include "platform/registry.h"
#include "platform/timing.h"

namespace prowl {

namespace {

using ads::AdError;

// SDK callbacks run on the network thread. These wrap a manager operation so
// that the callback only queues it for the main thread; the manager is held
// weakly, so an event arriving after it is gone does nothing. `current`
// (main thread) drops the results of an ad that was replaced since.
template <class Work>
std::function<void()> OnMain(Ref<AdNetworkManager> self, Work work) {
  // Both closures hold their own copies of `self` and `work`: the SDK calls the outer one later,
  // and the executor runs the inner one later still, when the request method has long returned.
  return [self, work] {
    ads::MobileAdsEventExecutor::ExecuteInUpdate([self, work] {
      // The weak reference is resolved when the queued work runs, not when the event arrives,
      // because the manager can be destroyed between the two.
      if (AdNetworkManager* m = self.Get()) work(*m);
    });
  };
}

template <class Arg, class Work>
std::function<void(const Arg&)> OnMainWith(Ref<AdNetworkManager> self, Work work) {
  return [self, work](const Arg& arg) {
    // `arg` is captured by value. The SDK passes it by reference for the length of the callback,
    // so a captured reference could dangle by the time the queue runs.
    ads::MobileAdsEventExecutor::ExecuteInUpdate([self, work, arg] {
      if (AdNetworkManager* m = self.Get()) work(*m, arg);
    });
  };
}

// Maps name to name rather than casting, so the numbers of the two enums need not agree. The
// switch has no default, which lets the compiler warn when a new BannerType is left out; a value
// outside the enum ends up at Top.
ads::AdPosition PositionOf(AdNetworkManager::BannerType type) {
  using T = AdNetworkManager::BannerType;
  switch (type) {
    case T::topCenter: return ads::AdPosition::Top;
    case T::topLeft: return ads::AdPosition::TopLeft;
    case T::topRight: return ads::AdPosition::TopRight;
    case T::bottomCenter: return ads::AdPosition::Bottom;
    case T::bottomLeft: return ads::AdPosition::BottomLeft;
    case T::bottomRight: return ads::AdPosition::BottomRight;
  }
  return ads::AdPosition::Top;
}

// A stream drops trailing zeros: 10.0 prints as "10", where std::to_string would give "10.000000".
// It keeps six significant digits, so 1234567 prints as 1.23457e+06.
std::string AmountText(double amount) {
  std::ostringstream out;
  out << amount;
  return out.str();
}

}  // namespace

// Gives AD_UNIT_ID a first value, empty if the id list is still empty. LoadAd looks the id up
// again, so lists filled after this point still take effect.
void AdNetworkManager::Awake() { AD_UNIT_ID = MedaitionSetting::UnitAt(MedaitionSetting::networkAppOpenAdId, 0); }

// --- Setup ---

void AdNetworkManager::InitializeMobileAds() {
  ads::MobileAds::SetiOSAppPauseOnBackground(true);
  LoadAd();
  // The SDK reports the completion on the main thread.
  ads::MobileAds::Initialize([](const ads::InitializationStatus& status) {
    // Only logs, one line per adapter. It touches no manager state, which is why the callback
    // captures no reference to the manager.
    for (const auto& [name, adapter] : status) {
      if (adapter.state == ads::AdapterState::NotReady)
        Log::Info("Adapter: " + name + " not ready.");
      else
        Log::Info("Adapter: " + name + " is initialized.");
    }
  });
  CreateAndLoadRewardedAd();
}

// The configuration is global to the SDK, not part of the request, so it is set again before each
// request built here. A change to testDevices therefore applies from the next such load.
ads::AdRequest AdNetworkManager::CreateAdRequest() {
  ads::RequestConfiguration configuration;
  configuration.tagForChildDirectedTreatment = ads::TagForChildDirectedTreatment::Unspecified;
  configuration.testDeviceIds = testDevices;
  ads::MobileAds::SetRequestConfiguration(configuration);
  ads::AdRequest request;
  // For the SDK, "npa" set to "1" asks for non-personalised ads. The value is read per request, so
  // a change of consent reaches later loads but not an ad already requested.
  request.extras["npa"] = AdsPluginScript::userConsent ? "0" : "1";
  return request;
}

// --- Retry rule ---

void AdNetworkManager::AfterFailedLoad(bool* stopped, bool* loaded, int& counter, const char* retryOp,
                                       const char* giveUpLine, const std::string& failureLine) {
  // Leaves before touching the flag or the counter. Nothing in this class clears `stopped` once it
  // is set, so later failures of that kind schedule no retry.
  if (stopped && *stopped) return;  // given up: not even logged
  // Cleared before the retry is scheduled, because the retry reads this flag to decide whether to
  // rotate to the next unit id.
  if (loaded) *loaded = false;
  // Keeps the count from before this failure; both the limit and the wait are worked out from it,
  // so they don't depend on the increment below.
  const int c = counter;
  // Stops at INT_MAX, since overflowing a signed int is undefined behaviour.
  if (counter < INT_MAX) ++counter;  // banners keep counting past the give-up
  if (c < kMaxRetries) {
    // The first failure has c = 0 and waits 1 << 1 = 2 seconds, the fifth waits 32, and from the
    // sixth (c = 5) on the exponent stays at 6, so 64. The failure with c = 19 schedules the last
    // retry; the next one, c = 20, gives up.
    Invoke(retryOp, static_cast<float>(1 << std::min(kMaxBackoffExponent, c + 1)));
  } else {
    if (giveUpLine) Log::Info(giveUpLine);
    if (stopped) *stopped = true;
  }
  if (!failureLine.empty()) Log::Info(failureLine);
}

// --- Banners ---

void AdNetworkManager::RequestBannerTopCenter() { RequestBanner(BannerType::topCenter); }
void AdNetworkManager::RequestBannerTopLeft() { RequestBanner(BannerType::topLeft); }
void AdNetworkManager::RequestBannerTopRight() { RequestBanner(BannerType::topRight); }
void AdNetworkManager::RequestBannerBottomCenter() { RequestBanner(BannerType::bottomCenter); }
void AdNetworkManager::RequestBannerBottomLeft() { RequestBanner(BannerType::bottomLeft); }
void AdNetworkManager::RequestBannerBottomRight() { RequestBanner(BannerType::bottomRight); }

// Common path of the six position requests and of the retry. It remembers the position in
// bannerType so that RequestBannerAgain can ask for the same place, and uses bannerIndex as it
// stands; only the retry advances it.
void AdNetworkManager::RequestBanner(BannerType type) {
  // Destroys the old view before the new one is built. Assigning over it would construct the
  // second view while the first still exists.
  bannerView.reset();
  const std::string unitId = MedaitionSetting::UnitAt(MedaitionSetting::networkBannerAdId, bannerIndex);
  bannerType = type;
  bannerView = std::make_unique<ads::BannerView>(unitId, ads::AdSize::Banner, PositionOf(type));
  // Must be set before LoadAd, since load results are matched against it. If this view gets serial
  // 4 and a later request stores 7, a queued result of the first compares 4 with 7 and is dropped.
  // The numbers come from one counter shared with the other kinds and start at 1, so 0 matches no
  // ad.
  const uint64_t serial = bannerSerial_ = nextSerial_++;
  Ref<AdNetworkManager> self = this;
  bannerView->OnAdLoaded = OnMain(self, [serial](AdNetworkManager& m) {
    if (m.bannerSerial_ == serial) m.HandleAdLoaded();
  });
  bannerView->OnAdFailedToLoad = OnMainWith<AdError>(self, [serial](AdNetworkManager& m, const AdError& e) {
    if (m.bannerSerial_ == serial) m.HandleAdFailedToLoad(e);
  });
  // Opening and closing carry no serial check; their handlers only log.
  bannerView->OnAdOpening = OnMain(self, [](AdNetworkManager& m) { m.HandleAdOpened(); });
  bannerView->OnAdClosed = OnMain(self, [](AdNetworkManager& m) { m.HandleAdClosed(); });
  bannerView->LoadAd(CreateAdRequest());
}

void AdNetworkManager::ShowBanner() {
  if (bannerView) bannerView->Show();
}

void AdNetworkManager::HideBanner() {
  if (bannerView) bannerView->Hide();
}

// Retry target of a failed banner. The failure cleared bannerLoaded, so the index normally moves
// on, with three ids from 2 back to 0. If another request has loaded a banner during the wait, the
// id that worked is kept.
void AdNetworkManager::RequestBannerAgain() {
  bannerView.reset();
  if (!bannerLoaded) bannerIndex = MedaitionSetting::Next(MedaitionSetting::networkBannerAdId, bannerIndex);
  RequestBanner(bannerType);
}

// Resetting the counter makes the retry limit count failures in a row: after a success the next
// failure waits 2 seconds again.
void AdNetworkManager::HandleAdLoaded() {
  bannerFailedCounter = 0;
  bannerLoaded = true;
  // Said once the banner is really there, not when it is asked for.
  Log::Info("**************Baner Loaded*************");
  Log::Info("HandleAdLoaded event received");
}

void AdNetworkManager::HandleAdFailedToLoad(const AdError& error) {
  // Banners pass no `stopped` flag. Past the limit no retry is scheduled, but a new request from a
  // screen still loads, and one success brings the retries back.
  AfterFailedLoad(nullptr, &bannerLoaded, bannerFailedCounter, "RequestBannerAgain", nullptr,
                  "HandleFailedToReceiveAd event received with message: " + error.message);
}

void AdNetworkManager::HandleAdOpened() { Log::Info("HandleAdOpened event received"); }
void AdNetworkManager::HandleAdClosed() { Log::Info("HandleAdClosed event received"); }

// --- Rectangle: no retry, and none of the banner's state ---

void AdNetworkManager::RequestRectangleAd(int pos) {
  // Checked before the cast below, so that no number outside the SDK's positions becomes an
  // AdPosition. A refused call leaves the current rectangle ad in place.
  if (pos < static_cast<int>(ads::AdPosition::Top) || pos > static_cast<int>(ads::AdPosition::Center)) {
    Log::Warning("RequestRectangleAd: no ad position " + std::to_string(pos) + " (0 to 6)");
    return;
  }
  rectangleAdBannerView.reset();
  rectangleAdBannerView = std::make_unique<ads::BannerView>(MedaitionSetting::networkRectangleAdId,
                                                            ads::AdSize::MediumRectangle, ads::AdPosition(pos));
  // Has its own serial field, so requesting a banner never invalidates a rectangle load that is
  // under way, nor the reverse.
  const uint64_t serial = rectangleSerial_ = nextSerial_++;
  Ref<AdNetworkManager> self = this;
  rectangleAdBannerView->OnAdLoaded = OnMain(self, [serial](AdNetworkManager& m) {
    if (m.rectangleSerial_ == serial) m.HandleRectangleAdLoaded();
  });
  rectangleAdBannerView->OnAdFailedToLoad =
      OnMainWith<AdError>(self, [serial](AdNetworkManager& m, const AdError& e) {
        if (m.rectangleSerial_ == serial) m.HandleRectangleAdFailedToLoad(e);
      });
  rectangleAdBannerView->OnAdOpening = OnMain(self, [](AdNetworkManager& m) { m.HandleAdOpened(); });
  rectangleAdBannerView->OnAdClosed = OnMain(self, [](AdNetworkManager& m) { m.HandleAdClosed(); });
  rectangleAdBannerView->LoadAd(CreateAdRequest());
}

void AdNetworkManager::HandleRectangleAdLoaded() { Log::Info("HandleAdLoaded event received"); }

void AdNetworkManager::HandleRectangleAdFailedToLoad(const AdError& error) {
  Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
}

// --- Interstitial ---

void AdNetworkManager::RequestInit(int initIndex) {
  // UnitAt wraps the index, so a value beyond the list still picks an id. initAdIndex is not
  // changed here; reloads go on from that field, not from the index passed in.
  const std::string unitId = MedaitionSetting::UnitAt(MedaitionSetting::networkIntertetitalAdId, initIndex);
  interstitial = std::make_unique<ads::InterstitialAd>(unitId);
  const uint64_t serial = interstitialSerial_ = nextSerial_++;
  Ref<AdNetworkManager> self = this;
  interstitial->OnAdLoaded = OnMain(self, [serial](AdNetworkManager& m) {
    if (m.interstitialSerial_ == serial) m.HandleInterstitialLoaded();
  });
  interstitial->OnAdFailedToLoad = OnMainWith<AdError>(self, [serial](AdNetworkManager& m, const AdError& e) {
    if (m.interstitialSerial_ == serial) m.HandleInterstitialFailedToLoad(e);
  });
  interstitial->OnAdOpening = OnMain(self, [](AdNetworkManager& m) { m.HandleInterstitialOpened(); });
  interstitial->OnAdClosed = OnMain(self, [](AdNetworkManager& m) { m.HandleInterstitialClosed(); });
  interstitial->LoadAd(CreateAdRequest());
}

void AdNetworkManager::ReInitializeInit() {
  // A retry may still be pending when the kind gives up, so the flag is tested again when it
  // fires.
  if (isInterstitialStopped) return;
  ReloadInterstitial();
}

void AdNetworkManager::ReloadInterstitial() {
  // Has to be read before the reset, which destroys the object being asked.
  const bool loadedNow = interstitial && interstitial->IsLoaded();
  interstitial.reset();
  // Rotates only when neither the object nor the last handled result says loaded. After a normal
  // show initLoaded is still true, so the next ad uses the same unit id.
  if (!loadedNow && !initLoaded)
    initAdIndex = MedaitionSetting::Next(MedaitionSetting::networkIntertetitalAdId, initAdIndex);
  RequestInit(initAdIndex);
}

void AdNetworkManager::HandleInterstitialLoaded() {
  interstitialFailedCounter = 0;
  initLoaded = true;
  Log::Info("HandleInterstitialLoaded event received");
}

void AdNetworkManager::HandleInterstitialFailedToLoad(const AdError& error) {
  AfterFailedLoad(&isInterstitialStopped, &initLoaded, interstitialFailedCounter, "ReInitializeInit",
                  "Interstitail is not available Right Now",
                  "HandleInterstitialFailedToLoad event received with message: " + error.message);
}

// Saves the time scale for HandleInterstitialClosed to restore. Opening must be handled before
// closing: the saved value starts at 0, and restoring that would stop scaled time.
void AdNetworkManager::HandleInterstitialOpened() {
  currentTimeScale = Time::timeScale();
  Log::Info("HandleInterstitialOpened event received");
}

void AdNetworkManager::HandleInterstitialClosed() {
  Time::SetTimeScale(currentTimeScale);
  // A shown interstitial is loaded again even when failed loads gave up:
  // giving up stops retries, not the next ad after one that worked.
  ReloadInterstitial();
  Log::Info("HandleInterstitialClosed event received");
}

// --- Rewarded ---

void AdNetworkManager::CreateAndLoadRewardedAd() {
  const std::string unitId = MedaitionSetting::UnitAt(MedaitionSetting::networkRewardedAdId, rewardedIndex);
  rewardedAd = std::make_unique<ads::RewardedAd>(unitId);
  // Guards only the load results. Reward, failed show and close are handled whatever the serial,
  // so a reward still counts if its ad has been replaced since.
  const uint64_t serial = rewardedSerial_ = nextSerial_++;
  Ref<AdNetworkManager> self = this;
  rewardedAd->OnAdLoaded = OnMain(self, [serial](AdNetworkManager& m) {
    if (m.rewardedSerial_ == serial) m.HandleRewardedAdLoaded();
  });
  rewardedAd->OnAdFailedToLoad = OnMainWith<AdError>(self, [serial](AdNetworkManager& m, const AdError& e) {
    if (m.rewardedSerial_ == serial) m.HandleRewardedAdFailedToLoad(e);
  });
  rewardedAd->OnAdOpening = OnMain(self, [](AdNetworkManager& m) { m.HandleRewardedAdOpening(); });
  rewardedAd->OnAdFailedToShow =
      OnMainWith<AdError>(self, [](AdNetworkManager& m, const AdError& e) { m.HandleRewardedAdFailedToShow(e); });
  rewardedAd->OnUserEarnedReward =
      OnMainWith<ads::Reward>(self, [](AdNetworkManager& m, const ads::Reward& r) { m.HandleUserEarnedReward(r); });
  rewardedAd->OnAdClosed = OnMain(self, [](AdNetworkManager& m) { m.HandleRewardedAdClosed(); });
  rewardedAd->LoadAd(CreateAdRequest());
}

// Retry target of a failed rewarded load, with the same rotation test as the interstitial. Closing
// or a failed show calls CreateAndLoadRewardedAd directly and so keeps the unit id.
void AdNetworkManager::RequestRewarded() {
  const bool loadedNow = rewardedAd && rewardedAd->IsLoaded();
  rewardedAd.reset();
  if (!loadedNow && !rewardedLoaded)
    rewardedIndex = MedaitionSetting::Next(MedaitionSetting::networkRewardedAdId, rewardedIndex);
  CreateAndLoadRewardedAd();
}

void AdNetworkManager::HandleRewardedAdLoaded() {
  rewardedLoaded = true;  // the counter keeps every failure of the run
  Log::Info("HandleRewardedAdLoaded event received");
}

void AdNetworkManager::HandleRewardedAdFailedToLoad(const AdError& error) {
  // As a successful load does not reset this counter, the limit covers the whole run: 20 failures
  // spread between good loads use up the retries.
  AfterFailedLoad(&isRewardedStopped, &rewardedLoaded, rewardedFailedCounter, "RequestRewarded",
                  "Rewarded is not available Right Now",
                  "HandleRewardedAdFailedToLoad event received with message: " + error.message);
}

void AdNetworkManager::HandleRewardedAdOpening() { Log::Info("HandleRewardedAdOpening event received"); }

void AdNetworkManager::HandleRewardedAdFailedToShow(const AdError& error) {
  Log::Info("HandleRewardedAdFailedToShow event received with message: " + error.message);
  CreateAndLoadRewardedAd();
}

void AdNetworkManager::HandleUserEarnedReward(const ads::Reward& reward) {
  Log::Info("HandleRewardedAdRewarded event received for " + AmountText(reward.amount) + " " + reward.type);
  // The façade passes the reward on to the screens. With no façade alive the reward is only
  // logged.
  if (AdsPluginScript* facade = AdsPluginScript::Instance) facade->onRewardedAdComplete.Invoke();
}

void AdNetworkManager::HandleRewardedAdClosed() {
  Log::Info("HandleRewardedAdClosed event received");
  CreateAndLoadRewardedAd();
}

// --- App-open ---

void AdNetworkManager::LoadAd() {
  // Looked up on each load, because LoadAppOpenAgain may have moved appOpenIndex since the last
  // one.
  AD_UNIT_ID = MedaitionSetting::UnitAt(MedaitionSetting::networkAppOpenAdId, appOpenIndex);
  ads::ScreenOrientation orientation = ads::ScreenOrientation::Portrait;
  if (AdsPluginScript* facade = AdsPluginScript::Instance) orientation = facade->screenOrientation;
  Ref<AdNetworkManager> self = this;
  // The SDK hands the result to the main thread itself.
  ads::AppOpenAd::Load(AD_UNIT_ID, orientation, ads::AdRequest{},
                       [self](std::shared_ptr<ads::AppOpenAd> loaded, const AdError* error) {
                         if (AdNetworkManager* m = self.Get()) m->HandleAppOpenAdLoad(std::move(loaded), error);
                       });
}

// Success needs both no error and an ad. A failure leaves the previous `ad` and loadTime
// untouched, so an ad loaded earlier can still be shown.
void AdNetworkManager::HandleAppOpenAdLoad(std::shared_ptr<ads::AppOpenAd> loaded, const AdError* error) {
  if (error || !loaded) {
    Log::Info("Failed to load the ad. (reason: " + (error ? error->message : std::string()) + ")");
    // The reason is already logged above, hence the empty failure line. There is no loaded flag to
    // pass either; IsAdAvailable answers that question from `ad` and its age.
    AfterFailedLoad(&appOpenStopped, nullptr, appOpenFailedToLoadCounter, "LoadAppOpenAgain",
                    "Appopen is not available Right Now", {});
    return;
  }
  ad = std::move(loaded);
  // Set together with `ad`, since the age test is only meaningful for the ad held now.
  loadTime = ads::MobileAds::UtcNow();
}

void AdNetworkManager::LoadAppOpenAgain() {
  if (!IsAdAvailable()) appOpenIndex = MedaitionSetting::Next(MedaitionSetting::networkAppOpenAdId, appOpenIndex);
  LoadAd();
}

bool AdNetworkManager::IsAdAvailable() const {
  // The null test comes first, as loadTime means nothing without an ad. The limit is exclusive: an
  // ad loaded at 08:00 is available at 11:59 and no longer at 12:00.
  return ad != nullptr && ads::MobileAds::UtcNow() - loadTime < kAppOpenMaxAge;
}

// Does nothing when the ad is missing, too old or already on screen, and starts no load in those
// cases. The handlers are attached before Show so that no event of the presentation is missed.
void AdNetworkManager::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd) return;
  Ref<AdNetworkManager> self = this;
  ad->OnAdDidDismissFullScreenContent = OnMain(self, [](AdNetworkManager& m) { m.HandleAppOpenAdDismissed(); });
  ad->OnAdFailedToPresentFullScreenContent =
      OnMainWith<AdError>(self, [](AdNetworkManager& m, const AdError& e) { m.HandleAppOpenAdFailedToPresent(e); });
  ad->OnAdDidPresentFullScreenContent = OnMain(self, [](AdNetworkManager& m) { m.HandleAppOpenAdPresented(); });
  ad->OnAdDidRecordImpression = OnMain(self, [](AdNetworkManager& m) { m.HandleAppOpenAdImpression(); });
  ad->OnPaidEvent =
      OnMainWith<ads::AdValue>(self, [](AdNetworkManager& m, const ads::AdValue& v) { m.HandleAppOpenAdPaid(v); });
  ad->Show();
}

void AdNetworkManager::HandleAppOpenAdPresented() {
  Log::Info("Displayed app open ad");
  isShowingAd = true;
}

void AdNetworkManager::HandleAppOpenAdDismissed() {
  Log::Info("Closed app open ad");
  // An app-open ad can be shown only once. Dropping it makes IsAdAvailable false until the load
  // started below delivers another.
  ad = nullptr;
  isShowingAd = false;
  LoadAd();
}

void AdNetworkManager::HandleAppOpenAdFailedToPresent(const AdError& error) {
  Log::Info("Failed to present the ad (reason: " + error.message + ")");
  ad = nullptr;
  LoadAd();
}

void AdNetworkManager::HandleAppOpenAdImpression() { Log::Info("Recorded ad impression"); }

void AdNetworkManager::HandleAppOpenAdPaid(const ads::AdValue& value) {
  Log::Info("Received paid event. (currency: " + value.currencyCode + ", value: " + std::to_string(value.value));
}

// --- Registration ---

void AdNetworkManager::Register(Registry& registry) {
  // The Op names are looked up as strings: the retry names passed to AfterFailedLoad must match
  // entries here exactly, and renaming a method does not update either string.
  registry.Component<AdNetworkManager>("AdNetworkManager")
      .Field("testDevices", &AdNetworkManager::testDevices)
      .Op("InitializeMobileAds", &AdNetworkManager::InitializeMobileAds)
      .Op("LoadAd", &AdNetworkManager::LoadAd)
      .Op("ShowAdIfAvailable", &AdNetworkManager::ShowAdIfAvailable)
      .Op("RequestBannerTopCenter", &AdNetworkManager::RequestBannerTopCenter)
      .Op("RequestBannerTopLeft", &AdNetworkManager::RequestBannerTopLeft)
      .Op("RequestBannerTopRight", &AdNetworkManager::RequestBannerTopRight)
      .Op("RequestBannerBottomCenter", &AdNetworkManager::RequestBannerBottomCenter)
      .Op("RequestBannerBottomLeft", &AdNetworkManager::RequestBannerBottomLeft)
      .Op("RequestBannerBottomRight", &AdNetworkManager::RequestBannerBottomRight)
      .Op("ShowBanner", &AdNetworkManager::ShowBanner)
      .Op("HideBanner", &AdNetworkManager::HideBanner)
      .Op("RequestRectangleAd", &AdNetworkManager::RequestRectangleAd)
      .Op("RequestInit", &AdNetworkManager::RequestInit)
      .Op("ReInitializeInit", &AdNetworkManager::ReInitializeInit)
      .Op("CreateAndLoadRewardedAd", &AdNetworkManager::CreateAndLoadRewardedAd)
      // Private retries, called by name after their back-off.
      .Op("RequestBannerAgain", &AdNetworkManager::RequestBannerAgain)
      .Op("RequestRewarded", &AdNetworkManager::RequestRewarded)
      .Op("LoadAppOpenAgain", &AdNetworkManager::LoadAppOpenAgain);
}

}  // namespace prowl
