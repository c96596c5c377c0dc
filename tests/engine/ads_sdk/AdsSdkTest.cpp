// The ads SDK over the simulated network: which thread each event comes on
// and when, destroyed ads, full-screen ads pausing the app, and the settings
// file.
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/ads_sdk/AdsSdkSystem.h"
#include "platform/ads_sdk.h"
#include "platform/mainthread.h"
#include "platform/timing.h"
#include "tests/support/EngineFixture.h"

namespace prowl::test {
namespace {

using namespace prowl::ads;

// The simulated network set up here needs 0.5 s to load an ad, covers the screen for 1 s with a
// full-screen one, and refuses the unit "broken". With steps of 0.25 s a load therefore takes two
// frames and a full-screen ad four. Tests attach callbacks made by Note and compare the
// "what@frame" records it leaves.
class AdsSdk : public EngineTest {
 protected:
  // A quarter second is exact in binary, so sums of steps meet 0.5 and 1 exactly and the times can
  // be compared without a tolerance.
  static constexpr float kDt = 0.25f;
  void SetUp() override {
    EngineTest::SetUp();
    NetworkSettings s;
    s.loadSeconds = 0.5;
    s.fullScreenSeconds = 1;
    s.units["broken"] = UnitOutcome{false, "Request blocked.", 0};
    Sdk().network().SetSettings(s);
  }
  AdsSdkSystem& Sdk() { return engine().GetSystem<AdsSdkSystem>(); }

  // An SDK callback: notes whether it ran on the main thread, then hands a
  // record of the frame to the main thread.
  std::function<void()> Note(const std::string& what) {
    // The callback may run on the network thread, so it touches just the atomic counter there and
    // queues the push_back for the main thread. The frame written is the one in which the queued
    // action runs, not the one in which the event was raised. The text is captured by value
    // because the callback outlives the call to Note.
    return [this, what] {
      offMain += std::this_thread::get_id() != mainThread;
      MobileAdsEventExecutor::ExecuteInUpdate([this, what] { events.push_back(what + "@" + std::to_string(Time::frameCount())); });
    };
  }

  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> offMain{0};
  // Has no lock: it is appended to inside queued main-thread actions and read by the test body on
  // that same thread.
  std::vector<std::string> events;  // main thread
};

TEST_F(AdsSdk, AdEventsComeOnTheNetworkThreadAFrameAfterTheLoadTime) {
  engine().Tick(kDt);  // frame 1
  BannerView banner("b", AdSize::Banner, AdPosition::Bottom);
  InterstitialAd interstitial("i");
  RewardedAd failing("broken");
  banner.OnAdLoaded = Note("banner");
  interstitial.OnAdLoaded = Note("interstitial");
  std::string error;
  failing.OnAdFailedToLoad = [&](const AdError& e) {
    offMain += std::this_thread::get_id() != mainThread;
    // The error is copied into the queued action, since the reference handed to the callback need
    // not live until the action runs.
    MobileAdsEventExecutor::ExecuteInUpdate([&, e] { events.push_back("failed: " + e.message); });
  };
  banner.LoadAd({});
  interstitial.LoadAd({});
  failing.LoadAd({});
  EXPECT_FALSE(banner.visible()) << "not before it has loaded";

  engine().Run(2, kDt);  // frames 2, 3: the network clock reaches 0.5 s at the end of frame 3
  EXPECT_TRUE(events.empty());
  engine().Tick(kDt);
  // The loads finish at the end of frame 3, and their queued actions run in frame 4. They keep the
  // order of the LoadAd calls, and the refusal takes as long as a fill.
  EXPECT_EQ(events, (std::vector<std::string>{"banner@4", "interstitial@4", "failed: Request blocked."}));
  EXPECT_EQ(offMain, 3) << "every ad event on the network thread";
  EXPECT_TRUE(banner.visible());
  EXPECT_TRUE(interstitial.IsLoaded());
  EXPECT_FALSE(failing.IsLoaded());
}

TEST_F(AdsSdk, InitialisationAppOpenAndNativeResultsComeOnTheMainThread) {
  int onMain = 0;
  auto here = [&] { onMain += std::this_thread::get_id() == mainThread; };
  InitializationStatus status;
  MobileAds::Initialize([&](const InitializationStatus& s) {
    here();
    status = s;
  });
  std::shared_ptr<AppOpenAd> appOpen;
  AppOpenAd::Load("a", ScreenOrientation::LandscapeLeft, {}, [&](std::shared_ptr<AppOpenAd> ad, const AdError* e) {
    here();
    appOpen = ad;
    EXPECT_EQ(e, nullptr);
  });
  AdLoader loader("");  // an empty unit id never fills
  std::string nativeError;
  loader.OnAdFailedToLoad = [&](const AdError& e) {
    here();
    nativeError = e.message;
  };
  loader.LoadAd({});
  // Three frames cover the 0.5 s load time and leave one more for delivery.
  engine().Run(3, kDt);
  EXPECT_EQ(onMain, 3);
  ASSERT_EQ(status.count("GADMobileAds"), 1u);
  EXPECT_EQ(status.at("GADMobileAds").state, AdapterState::Ready);
  ASSERT_NE(appOpen, nullptr);
  EXPECT_EQ(appOpen->orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(nativeError, "Invalid ad unit id.");
}

TEST_F(AdsSdk, ADestroyedAdSendsNothingMore) {
  InterstitialAd ad("i");
  ad.OnAdLoaded = Note("loaded");
  ad.LoadAd({});
  ad.Destroy();
  // Two seconds is four times the load time, so the silence cannot be a matter of checking too
  // early.
  engine().Run(8, kDt);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(AdsSdk, AFullScreenAdPausesTheAppWhileItCoversWhenAsked) {
  for (bool pause : {true, false}) {
    MobileAds::SetiOSAppPauseOnBackground(pause);
    RewardedAd ad("r");
    ad.OnAdOpening = Note("opening");
    // The reward's type is known only when the event comes, so the note is built and called on the
    // spot.
    ad.OnUserEarnedReward = [this](const Reward& r) { Note("reward " + r.type)(); };
    ad.OnAdClosed = Note("closed");
    ad.LoadAd({});
    engine().Run(3, kDt);
    ASSERT_TRUE(ad.IsLoaded());
    // Drops what the previous pass of the loop recorded, so the comparison below sees one ad's
    // events.
    events.clear();
    const double before = Time::time();
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded()) << "shown once";
    engine().Run(4, kDt);  // covers for 1 s of frames
    EXPECT_EQ(engine().appPaused(), pause);
    // Game time stands still while the app is paused. Otherwise four frames of 0.25 s add exactly
    // 1.0.
    EXPECT_EQ(Time::time() - before, pause ? 0.0 : 1.0);
    engine().Tick(kDt);
    EXPECT_FALSE(engine().appPaused());
    // Five frames have run since Show, and frames count even while paused. If Show came after
    // frame 3, this is frame 8, so the opening is noted at 4 and both the reward and the closing
    // at 8.
    const int64_t shown = Time::frameCount() - 5;
    EXPECT_EQ(events, (std::vector<std::string>{"opening@" + std::to_string(shown + 1), "reward coins@" + std::to_string(shown + 5),
                                                "closed@" + std::to_string(shown + 5)}))
        << (pause ? "paused" : "not paused");
  }
}

TEST_F(AdsSdk, ShowingWhatIsNotReadyFailsToShow) {
  RewardedAd rewarded("r");
  std::atomic<int> failed{0};
  rewarded.OnAdFailedToShow = [&](const AdError&) { ++failed; };
  rewarded.Show();  // not loaded
  engine().Tick(kDt);
  EXPECT_EQ(failed, 1);

  std::shared_ptr<AppOpenAd> ad;
  AppOpenAd::Load("a", ScreenOrientation::Portrait, {}, [&](std::shared_ptr<AppOpenAd> a, const AdError*) { ad = a; });
  engine().Run(3, kDt);
  ASSERT_NE(ad, nullptr);
  std::atomic<int> presented{0}, refused{0};
  ad->OnAdDidPresentFullScreenContent = [&] { ++presented; };
  ad->OnAdFailedToPresentFullScreenContent = [&](const AdError&) { ++refused; };
  ad->Show();
  // The first Show uses the ad up, so the second is refused: one call to each handler.
  ad->Show();
  engine().Tick(kDt);
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(refused, 1);
}

TEST_F(AdsSdk, UtcClockIsInjectable) {
  const auto t = std::chrono::system_clock::time_point(std::chrono::hours(1000));
  Sdk().utcClock = [t] { return t; };
  EXPECT_EQ(MobileAds::UtcNow(), t);
}

TEST_F(AdsSdk, ABadSettingsFileNamesItselfAndItsPlaceAndKeepsTheDefaults) {
  struct Case {
    const char* json;
    // Looked for right after the file name and a colon, so it may be just the start of the
    // message.
    const char* where;
  };
  const Case cases[] = {
      {"[1]", "/: expected an object"},
      {R"({"loadSeconds": -1})", "/loadSeconds: expected a number"},
      {R"({"defaultFill": "yes"})", "/defaultFill: expected true or false"},
      {R"({"units": {"x": {"fill": 1}}})", "/units/x: expected"},
      {R"({"units": {"x": {"fill": false, "message": 3}}})", "/units/x/message: expected a string"},
      {R"({"adapters": {"A": "ready"}})", "/adapters/A: expected true or false"},
      {"{", ""},
  };
  const std::filesystem::path file = dataDir() / "ads.json";
  for (const Case& c : cases) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // LoadSettings reads it. Opening it also empties the file of the case before.
    std::ofstream(file) << c.json;
    ClearLog();
    Sdk().LoadSettings(file);
    const auto lines = LogTexts();
    ASSERT_EQ(lines.size(), 1u) << c.json;
    EXPECT_NE(lines[0].find(file.string() + ": " + c.where), std::string::npos) << lines[0];
    // SetUp put "broken" in, so finding it still there shows that a refused file replaced nothing.
    EXPECT_EQ(Sdk().network().settings().units.count("broken"), 1u) << "the settings before stay";
  }
  std::ofstream(file) << R"({"loadSeconds": 2, "units": {"u": {"fill": false, "message": "Gone."}}})";
  Sdk().LoadSettings(file);
  EXPECT_EQ(Sdk().network().settings().loadSeconds, 2);
  EXPECT_FALSE(Sdk().network().settings().OutcomeFor("u").fill);
  EXPECT_EQ(Sdk().network().settings().OutcomeFor("u").message, "Gone.");
}

}  // namespace
}  // namespace prowl::test
