// The SDK's public objects over the simulated network. Main-thread calls
// copy the ad's callbacks into its shared state; the network thread reads
// only that state.
#include <memory>

#include "engine/ads_sdk/AdsSdkSystem.h"
#include "platform/ads_sdk.h"
#include "platform/mainthread.h"

namespace prowl::ads {

namespace {

SimulatedAdNetwork& Net() { return AdsSdkSystem::Current().network(); }

// The state is shared because scheduled work keeps its own pointer to it: the ad object may be
// gone while a load is pending, and the state lasts until the last closure is released.
std::shared_ptr<AdState> NewState(std::string unitId) {
  auto s = std::make_shared<AdState>();
  s->unitId = std::move(unitId);
  return s;
}

// Runs the callback chosen by the member pointer. It is copied under the lock but called after the
// lock is released, so a handler can call LoadAd or Show on the same ad, which lock the same
// mutex. An unset callback or a destroyed ad turns the call into nothing.
template <class F, class... A>
void Call(const std::shared_ptr<AdState>& s, F AdState::*member, A&&... args) {
  F fn;
  {
    std::lock_guard lock(s->mutex);
    fn = (*s).*member;
  }
  if (fn && !s->destroyed) fn(std::forward<A>(args)...);
}

// A load: its outcome is fixed now, from the settings; it lands after the
// network's load time.
void Load(const std::shared_ptr<AdState>& s, const char* kind, const AdRequest& request) {
  SimulatedAdNetwork& net = Net();
  // A new load withdraws the readiness of an earlier one, so IsLoaded is false until this one
  // lands.
  s->loaded = false;
  net.RecordRequest({kind, s->unitId, request});
  const NetworkSettings settings = net.settings();
  const UnitOutcome outcome = settings.OutcomeFor(s->unitId);
  net.Schedule(settings.loadSeconds, [s, outcome] {
    // Destroy does not cancel scheduled work; the work looks at the flag when it lands.
    if (s->destroyed) return;
    if (outcome.fill) {
      // Set before the callback, so that a handler that checks IsLoaded or calls Show at once
      // finds the ad ready.
      s->loaded = true;
      Call(s, &AdState::onLoaded);
    } else {
      Call(s, &AdState::onFailedToLoad, AdError{outcome.code, outcome.message});
    }
  });
}

// A full-screen ad: it opens now, covers the screen for the network's time
// (paying the reward, for a rewarded ad, just before it closes), then closes.
void ShowFullScreen(const std::shared_ptr<AdState>& s, bool rewarded) {
  SimulatedAdNetwork& net = Net();
  s->loaded = false;  // a full-screen ad is shown once
  // Set before anything is scheduled, so a second Show made before the ad opens is already turned
  // away.
  s->showing = true;
  const NetworkSettings settings = net.settings();
  SimulatedAdNetwork* network = &net;
  // Listeners get opening, impression, paid, then reward for a rewarded ad, then closed. The
  // closures hold the network by raw pointer, so it must outlive the work scheduled on it.
  net.Schedule(0, [s, rewarded, settings, network] {
    network->AddCovering(1);
    Call(s, &AdState::onOpening);
    Call(s, &AdState::onImpression);
    Call(s, &AdState::onPaid, settings.paid);
    network->Schedule(settings.fullScreenSeconds, [s, rewarded, settings, network] {
      if (rewarded) Call(s, &AdState::onReward, settings.reward);
      // Balances the +1 above. Neither change looks at destroyed, so the count comes back down
      // even if the ad is destroyed while it covers the screen.
      network->AddCovering(-1);
      // Cleared before onClosed, so a handler that prepares the next showing finds this one
      // finished.
      s->showing = false;
      Call(s, &AdState::onClosed);
    });
  });
}

}  // namespace

// --- MobileAds ---

namespace MobileAds {
void Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  AdsSdkSystem& sys = AdsSdkSystem::Current();
  // Set at once, before the simulated wait; onComplete marks the end of that wait.
  sys.initialized = true;
  const NetworkSettings settings = sys.network().settings();
  InitializationStatus status;
  // Each adapter in the settings gets an entry, so one that is not ready is reported as "Timeout"
  // and does not hold back completion.
  for (const auto& [name, ready] : settings.adapters)
    status[name] = AdapterStatus{ready ? AdapterState::Ready : AdapterState::NotReady, ready ? "Ready" : "Timeout"};
  sys.network().Schedule(settings.loadSeconds, [status, onComplete] {
    // Completion is posted to the main thread, unlike the callbacks sent through Call, which run
    // directly in the scheduled work.
    MainThread::Post([status, onComplete] {
      if (onComplete) onComplete(status);
    });
  });
}
void SetRequestConfiguration(const RequestConfiguration& c) { AdsSdkSystem::Current().requestConfiguration = c; }
RequestConfiguration GetRequestConfiguration() { return AdsSdkSystem::Current().requestConfiguration; }
void SetiOSAppPauseOnBackground(bool pause) { AdsSdkSystem::Current().pauseOnBackground = pause; }
void SetMediationConsent(bool consent) { AdsSdkSystem::Current().mediationConsent = consent; }
bool mediationConsent() { return AdsSdkSystem::Current().mediationConsent; }
std::chrono::system_clock::time_point UtcNow() { return AdsSdkSystem::Current().utcClock(); }
}  // namespace MobileAds

namespace MobileAdsEventExecutor {
// Gives an ad callback that runs off the main thread a way to hand work over to it.
void ExecuteInUpdate(std::function<void()> action) { MainThread::Post(std::move(action)); }
}  // namespace MobileAdsEventExecutor

// --- BannerView ---

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : state_(NewState(std::move(adUnitId))), size_(size), position_(position) {}
BannerView::~BannerView() { Destroy(); }
const std::string& BannerView::adUnitId() const { return state_->unitId; }

void BannerView::LoadAd(const AdRequest& request) {
  if (state_->destroyed) return;
  {
    // Callbacks are copied at load time, so a handler assigned later is not used until the next
    // LoadAd. The lock is needed because work from an earlier load may be reading the old ones.
    std::lock_guard lock(state_->mutex);
    state_->onLoaded = OnAdLoaded;
    state_->onFailedToLoad = OnAdFailedToLoad;
    state_->onOpening = OnAdOpening;
    state_->onClosed = OnAdClosed;
  }
  state_->visible = true;  // a banner shows itself once it has loaded
  // The kind only labels the recorded request; a size other than Banner is recorded as
  // "rectangle".
  Load(state_, size_ == AdSize::Banner ? "banner" : "rectangle", request);
}
void BannerView::Show() {
  if (!state_->destroyed) state_->visible = true;
}
// Hiding while a load is pending lasts, because the landing load does not touch this flag. Hiding
// before LoadAd does not, because LoadAd sets it again.
void BannerView::Hide() { state_->visible = false; }
void BannerView::Destroy() {
  // Nothing here clears this flag again, so a destroyed banner can be neither loaded nor shown.
  state_->destroyed = true;
  state_->visible = false;
}
// The flag alone is only the wish to be seen: a banner asked to show before its load lands becomes
// visible when it lands.
bool BannerView::visible() const { return state_->visible && state_->loaded && !state_->destroyed; }

// --- InterstitialAd ---

InterstitialAd::InterstitialAd(std::string adUnitId) : state_(NewState(std::move(adUnitId))) {}
InterstitialAd::~InterstitialAd() { Destroy(); }
const std::string& InterstitialAd::adUnitId() const { return state_->unitId; }

void InterstitialAd::LoadAd(const AdRequest& request) {
  if (state_->destroyed) return;
  {
    std::lock_guard lock(state_->mutex);
    state_->onLoaded = OnAdLoaded;
    state_->onFailedToLoad = OnAdFailedToLoad;
    state_->onOpening = OnAdOpening;
    state_->onClosed = OnAdClosed;
  }
  Load(state_, "interstitial", request);
}
bool InterstitialAd::IsLoaded() const { return state_->loaded && !state_->destroyed; }
void InterstitialAd::Show() {
  // Returns without a callback, whereas the rewarded and app-open ads report a show that cannot
  // start.
  if (!IsLoaded() || state_->showing) return;
  {
    // Copied again, so handlers assigned between LoadAd and Show take effect.
    std::lock_guard lock(state_->mutex);
    state_->onOpening = OnAdOpening;
    state_->onClosed = OnAdClosed;
  }
  ShowFullScreen(state_, false);
}
void InterstitialAd::Destroy() { state_->destroyed = true; }

// --- RewardedAd ---

RewardedAd::RewardedAd(std::string adUnitId) : state_(NewState(std::move(adUnitId))) {}
RewardedAd::~RewardedAd() { Destroy(); }
const std::string& RewardedAd::adUnitId() const { return state_->unitId; }

void RewardedAd::LoadAd(const AdRequest& request) {
  if (state_->destroyed) return;
  {
    std::lock_guard lock(state_->mutex);
    state_->onLoaded = OnAdLoaded;
    state_->onFailedToLoad = OnAdFailedToLoad;
    state_->onOpening = OnAdOpening;
    state_->onFailedToShow = OnAdFailedToShow;
    state_->onReward = OnUserEarnedReward;
    state_->onClosed = OnAdClosed;
  }
  Load(state_, "rewarded", request);
}
bool RewardedAd::IsLoaded() const { return state_->loaded && !state_->destroyed; }
void RewardedAd::Show() {
  if (state_->destroyed) return;
  {
    // Copied before the readiness check, so that a failure below also reaches a handler assigned
    // just before this call.
    std::lock_guard lock(state_->mutex);
    state_->onOpening = OnAdOpening;
    state_->onFailedToShow = OnAdFailedToShow;
    state_->onReward = OnUserEarnedReward;
    state_->onClosed = OnAdClosed;
  }
  if (!state_->loaded || state_->showing) {
    // The closure takes a share of the state, not the ad object, which may be gone when it runs;
    // Call then drops the report for a destroyed ad.
    auto s = state_;
    Net().Schedule(0, [s] { Call(s, &AdState::onFailedToShow, AdError{4, "The ad is not ready to be shown."}); });
    return;
  }
  ShowFullScreen(state_, true);
}
void RewardedAd::Destroy() { state_->destroyed = true; }

// --- AppOpenAd ---

void AppOpenAd::Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback callback) {
  SimulatedAdNetwork& net = Net();
  net.RecordRequest({"appopen", adUnitId, request});
  const NetworkSettings settings = net.settings();
  const UnitOutcome outcome = settings.OutcomeFor(adUnitId);
  // No ad object exists until the load succeeds, so the state is created first and the result goes
  // to the callback: a new ad with a null error, or a null ad with an error.
  auto state = NewState(adUnitId);
  net.Schedule(settings.loadSeconds, [state, outcome, orientation, callback] {
    // The load result is handed to the main thread by the SDK itself.
    MainThread::Post([state, outcome, orientation, callback] {
      if (!callback) return;
      if (outcome.fill) {
        // Marked before the ad is handed over, so the callback may show it straight away.
        state->loaded = true;
        callback(std::make_shared<AppOpenAd>(Private{}, state, orientation), nullptr);
      } else {
        const AdError error{outcome.code, outcome.message};
        // The error is a local, so the callback must copy whatever it wants to keep.
        callback(nullptr, &error);
      }
    });
  });
}

AppOpenAd::AppOpenAd(Private, std::shared_ptr<AdState> state, ScreenOrientation orientation)
    : state_(std::move(state)), orientation_(orientation) {}
// The ad arrives in a shared_ptr: if the callback keeps no copy, the ad is destroyed soon after
// and can no longer be shown.
AppOpenAd::~AppOpenAd() { Destroy(); }
const std::string& AppOpenAd::adUnitId() const { return state_->unitId; }

void AppOpenAd::Show() {
  if (state_->destroyed) return;
  {
    std::lock_guard lock(state_->mutex);
    // Maps the public handler names to those of the shared state. Of the ad types here, only this
    // one fills onImpression and onPaid; for the others those steps pass silently.
    state_->onOpening = OnAdDidPresentFullScreenContent;
    state_->onClosed = OnAdDidDismissFullScreenContent;
    state_->onFailedToShow = OnAdFailedToPresentFullScreenContent;
    state_->onImpression = OnAdDidRecordImpression;
    state_->onPaid = OnPaidEvent;
  }
  // An object is loaded once, when it is made, and showing clears loaded, so a second Show on it
  // ends here unless it was destroyed first.
  if (!state_->loaded || state_->showing) {
    auto s = state_;
    Net().Schedule(0, [s] { Call(s, &AdState::onFailedToShow, AdError{4, "The ad has already been shown."}); });
    return;
  }
  ShowFullScreen(state_, false);
}
void AppOpenAd::Destroy() { state_->destroyed = true; }

// --- native ---

bool NativeAd::Register(GameObject* object) {
  // Null is refused with false. The four methods below add to one list, which records neither the
  // role of an object nor whether it is already there.
  if (!object) return false;
  registered_.push_back(object);
  return true;
}
bool NativeAd::RegisterIconImageGameObject(GameObject* o) { return Register(o); }
bool NativeAd::RegisterAdChoicesLogoGameObject(GameObject* o) { return Register(o); }
bool NativeAd::RegisterHeadlineTextGameObject(GameObject* o) { return Register(o); }
bool NativeAd::RegisterBodyTextGameObject(GameObject* o) { return Register(o); }

AdLoader::AdLoader(std::string adUnitId) : unitId_(std::move(adUnitId)) {}

void AdLoader::LoadAd(const AdRequest& request) {
  SimulatedAdNetwork& net = Net();
  net.RecordRequest({"native", unitId_, request});
  const NetworkSettings settings = net.settings();
  const UnitOutcome outcome = settings.OutcomeFor(unitId_);
  // The handlers are copied into the closure, so the result is still delivered if the loader is
  // destroyed first, and handlers assigned after this call are not used.
  auto loaded = OnNativeAdLoaded;
  auto failed = OnAdFailedToLoad;
  const NativeAd::Content content = settings.native;
  net.Schedule(settings.loadSeconds, [outcome, loaded, failed, content] {
    MainThread::Post([outcome, loaded, failed, content] {
      if (outcome.fill) {
        // The ad is built on the main thread, and only if there is a handler to receive it.
        if (loaded) loaded(std::make_shared<NativeAd>(content));
      } else if (failed) {
        failed(AdError{outcome.code, outcome.message});
      }
    });
  });
}

}  // namespace prowl::ads
