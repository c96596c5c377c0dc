// The retry rule of the ad network manager, on a scripted failing network:
// back-off waits, giving up, unit id rotation, counter resets and the freeze
// at time scale 0. Loads answer at once here, so a failed load reaches the
// manager one frame (kDt) after it was asked, and the retry follows after
// its wait in scaled time.
#include <functional>
#include <map>

#include "tests/ads/AdsFixture.h"

namespace prowl::test {
namespace {

class Retry : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    Script([](ads::NetworkSettings& s) { s.loadSeconds = 0; });
  }
  // Waits between consecutive requests, from the first request's time.
  static std::vector<double> Waits(double firstRequest, const std::vector<double>& retries) {
    std::vector<double> out;
    double previous = firstRequest;
    for (double t : retries) {
      out.push_back(t - previous - kDt);
      previous = t;
    }
    return out;
  }
};

std::vector<double> ExpectedWaits(int retries) {
  std::vector<double> out;
  for (int n = 1; n <= retries; ++n) out.push_back(n < 6 ? double(1 << n) : 64.0);
  return out;
}

struct KindCase {
  const char* name;
  const char* kind;  // the network's name for the load
  std::vector<const char*> units;
  std::function<void(AdsTest&)> request;  // the first load, after the launch (none: the launch made it)
  const char* giveUpLine;                 // null: the kind gives up silently
  const char* failLine;                   // logged with each failure (null: none)
  std::function<bool(AdNetworkManager&)> stopped;
  std::vector<std::string> rotation;  // unit ids of the first four loads
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

const char* const kGiveUps[] = {"Interstitail is not available Right Now", "Rewarded is not available Right Now",
                                "Appopen is not available Right Now"};

class GiveUp : public Retry, public ::testing::WithParamInterface<KindCase> {};

TEST_P(GiveUp, BacksOffTwentyTimesThenStopsAlone) {
  const KindCase& c = GetParam();
  SetFill(c.units, false);
  LaunchAnswered();
  Facade().RequestInterstitial();  // interstitials fill unless this case fails them
  if (c.request) c.request(*this);
  const double first = Time::time();
  ASSERT_EQ(Requests(c.kind).size(), 1u);

  const std::vector<double> retries = NextRequestTimes(c.kind, 20, 1100);
  ASSERT_EQ(retries.size(), 20u);
  EXPECT_EQ(Waits(first, retries), ExpectedWaits(20));
  EXPECT_TRUE(NextRequestTimes(c.kind, 1, 300).empty()) << "nothing after the twentieth retry failed";

  std::vector<std::string> ids = UnitIds(c.kind);
  ids.resize(4);
  EXPECT_EQ(ids, c.rotation);
  EXPECT_TRUE(c.stopped(Manager()));
  for (const char* line : kGiveUps) {
    EXPECT_EQ(Count(line), c.giveUpLine && line == std::string(c.giveUpLine)) << line;
  }
  if (c.failLine) {
    EXPECT_EQ(Count(std::string(c.failLine) + "No fill."), 21);
  }

  if (std::string(c.kind) != "interstitial") {
    // Other kinds are not affected: the interstitial still loads and shows.
    EXPECT_FALSE(Manager().isInterstitialStopped);
    EXPECT_EQ(Manager().interstitialFailedCounter, 0);
    Facade().adCounter = 1;  // past the app-open turn
    ASSERT_TRUE(Facade().IsinterstitailaAvailable());
    Facade().ShowInterstitial();
    Tick();
    EXPECT_EQ(Count("HandleInterstitialOpened event received"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GiveUp,
    ::testing::Values(
        KindCase{"Banner", "banner", {"banner-a", "banner-b", "banner-c"},
                 [](AdsTest&) { AdsPluginScript::Instance->RequestBannerTopRight(); },
                 nullptr, "HandleFailedToReceiveAd event received with message: ",
                 [](AdNetworkManager& m) { return m.bannerFailedCounter == 21 && !m.bannerLoaded; },
                 {"banner-a", "banner-b", "banner-c", "banner-a"}},
        KindCase{"Interstitial", "interstitial", {"interstitial-a", "interstitial-b", "interstitial-c"}, nullptr,
                 "Interstitail is not available Right Now",
                 "HandleInterstitialFailedToLoad event received with message: ",
                 [](AdNetworkManager& m) { return m.isInterstitialStopped && !m.initLoaded; },
                 {"interstitial-a", "interstitial-b", "interstitial-c", "interstitial-a"}},
        KindCase{"Rewarded", "rewarded", {"rewarded-a"}, nullptr, "Rewarded is not available Right Now",
                 "HandleRewardedAdFailedToLoad event received with message: ",
                 [](AdNetworkManager& m) { return m.isRewardedStopped && !m.rewardedLoaded; },
                 {"rewarded-a", "rewarded-a", "rewarded-a", "rewarded-a"}},
        KindCase{"AppOpen", "appopen", {"appopen-a", "appopen-b", "appopen-c"}, nullptr,
                 "Appopen is not available Right Now", nullptr,
                 [](AdNetworkManager& m) { return m.appOpenStopped && m.ad == nullptr; },
                 {"appopen-a", "appopen-b", "appopen-c", "appopen-a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The interstitial case above made its first load at the launch's
// RequestInterstitial; its requests count from there.

TEST_F(Retry, AfterGivingUpAShownInterstitialStillLoadsAgain) {
  SetFill({"interstitial-a", "interstitial-b", "interstitial-c"}, false);
  LaunchAnswered();
  Facade().RequestInterstitial();
  ASSERT_EQ(NextRequestTimes("interstitial", 20, 1100).size(), 20u);
  Tick();
  ASSERT_TRUE(Manager().isInterstitialStopped);

  // Given up: a direct load that fails is neither retried nor logged.
  const int failuresLogged = Count("HandleInterstitialFailedToLoad event received with message: No fill.");
  Facade().RequestInterstitial();
  EXPECT_TRUE(NextRequestTimes("interstitial", 1, 100).empty());
  EXPECT_EQ(Count("HandleInterstitialFailedToLoad event received with message: No fill."), failuresLogged);

  // The network recovers; the façade still loads the first id directly.
  SetFill({"interstitial-a", "interstitial-b", "interstitial-c"}, true);
  Facade().RequestInterstitial();
  Tick();
  ASSERT_TRUE(Facade().IsinterstitailaAvailable());
  Facade().adCounter = 1;
  Facade().ShowInterstitial();
  RunFor(2.0f);  // covers for 1 s, closes
  EXPECT_EQ(Count("HandleInterstitialClosed event received"), 1);
  EXPECT_EQ(UnitIds("interstitial").size(), 24u) << "22 failed, the direct load, the reload after closing";
  EXPECT_TRUE(Facade().IsinterstitailaAvailable()) << "the next interstitial is ready";
}

TEST_F(Retry, UnitIdsRotateOnFailureNotWhenAnInterstitialCloses) {
  SetFill({"interstitial-a"}, false);
  LaunchAnswered();
  Facade().RequestInterstitial();
  ASSERT_EQ(NextRequestTimes("interstitial", 1, 5).size(), 1u);
  Tick();
  ASSERT_TRUE(Facade().IsinterstitailaAvailable());
  EXPECT_EQ(Manager().initAdIndex, 1);

  for (int show = 0; show < 2; ++show) {
    Facade().adCounter = 1;
    Facade().ShowInterstitial();
    RunFor(2.0f);
    ASSERT_TRUE(Facade().IsinterstitailaAvailable());
  }
  EXPECT_EQ(UnitIds("interstitial"),
            (std::vector<std::string>{"interstitial-a", "interstitial-b", "interstitial-b", "interstitial-b"}));
  EXPECT_EQ(Manager().initAdIndex, 1);
}

// Two failures, then a load that works, then the ad is used (shown, or a new
// banner asked for) and the next load fails: the wait shows whether the
// success reset the kind's counter.
struct ResetCase {
  const char* name;
  const char* kind;
  std::vector<const char*> units;
  std::function<void(AdsTest&)> request;  // the first load (none: the launch made it)
  std::function<void(AdsTest&)> useIt;    // leads to the next load
  double nextWait;
};
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class CounterReset : public Retry, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(CounterReset, OnlyBannersAndInterstitialsStartAgainAfterASuccess) {
  const ResetCase& c = GetParam();
  SetFill(c.units, false);
  LaunchAnswered();
  if (c.request) c.request(*this);
  ASSERT_EQ(NextRequestTimes(c.kind, 1, 10).size(), 1u);  // the first retry fails too
  SetFill(c.units, true);
  ASSERT_EQ(NextRequestTimes(c.kind, 1, 10).size(), 1u);  // the second retry loads
  Tick();

  SetFill(c.units, false);
  const size_t before = Requests(c.kind).size();
  c.useIt(*this);
  std::vector<double> times;
  if (Requests(c.kind).size() > before) times.push_back(Time::time());  // asked for at once
  for (double t : NextRequestTimes(c.kind, 2 - times.size(), 200)) times.push_back(t);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(times[1] - times[0] - kDt, c.nextWait);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CounterReset,
    ::testing::Values(
        ResetCase{"Banner", "banner", {"banner-a", "banner-b", "banner-c"},
                  [](AdsTest&) { AdsPluginScript::Instance->RequestBannerTopRight(); },
                  [](AdsTest&) { AdsPluginScript::Instance->RequestBannerTopRight(); }, 2},
        ResetCase{"Interstitial", "interstitial", {"interstitial-a", "interstitial-b", "interstitial-c"},
                  [](AdsTest&) { AdsPluginScript::Instance->RequestInterstitial(); },
                  [](AdsTest&) {
                    AdsPluginScript::Instance->adCounter = 1;
                    AdsPluginScript::Instance->ShowInterstitial();
                  },
                  2},
        ResetCase{"Rewarded", "rewarded", {"rewarded-a"}, nullptr,
                  [](AdsTest&) { AdsPluginScript::Instance->ShowRewardedAd(); }, 8},
        ResetCase{"AppOpen", "appopen", {"appopen-a", "appopen-b", "appopen-c"}, nullptr,
                  [](AdsTest&) { AdsPluginScript::Instance->ShowAppOpenAd(); }, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Retry, EveryRetryWaitsWhileTimeScaleIsZero) {
  const char* kinds[] = {"banner", "interstitial", "rewarded", "appopen"};
  Script([](ads::NetworkSettings& s) { s.defaultFill = false; });
  LaunchAnswered();
  Facade().RequestBannerTopLeft();
  Facade().RequestInterstitial();
  Tick();  // every failure has reached the manager; each retry waits 2 s
  Time::SetTimeScale(0);
  std::map<std::string, size_t> asked;
  for (const char* k : kinds) asked[k] = Requests(k).size();

  RunFor(600.0f);
  for (const char* k : kinds) EXPECT_EQ(Requests(k).size(), asked[k]) << k << " retried while frozen";

  Time::SetTimeScale(1);
  RunFor(2.25f);
  for (const char* k : kinds) EXPECT_EQ(Requests(k).size(), asked[k] + 1) << k;
}

TEST_F(Retry, BannerLoadedIsLoggedWhenItLoadsNotWhenAsked) {
  LaunchAnswered();
  Script([](ads::NetworkSettings& s) { s.loadSeconds = 0.5; });
  Facade().RequestBannerTopRight();
  ASSERT_TRUE(Manager().bannerView);
  EXPECT_EQ(Manager().bannerView->position(), ads::AdPosition::TopRight);
  EXPECT_EQ(Manager().bannerType, AdNetworkManager::BannerType::topRight);
  EXPECT_EQ(Count("**************Baner Loaded*************"), 0);
  Tick();
  EXPECT_EQ(Count("**************Baner Loaded*************"), 0) << "still loading";
  RunFor(0.5f);
  EXPECT_TRUE(Manager().bannerLoaded);
  EXPECT_EQ(Count("**************Baner Loaded*************"), 1);
  EXPECT_EQ(Count("HandleAdLoaded event received"), 1);

  SetFill({"banner-a"}, false);
  Facade().RequestBannerBottomLeft();
  RunFor(1.0f);
  EXPECT_EQ(Count("**************Baner Loaded*************"), 1) << "a failed banner says nothing loaded";
  EXPECT_FALSE(Manager().bannerLoaded);
}

TEST_F(Retry, RectangleAdIsOnlyLoggedWhenItFails) {
  SetFill({"rectangle-a"}, false, "Rectangle blocked.");
  LaunchAnswered();
  Facade().RequestRectangle(6);
  ASSERT_TRUE(Manager().rectangleAdBannerView);
  EXPECT_EQ(Manager().rectangleAdBannerView->size(), ads::AdSize::MediumRectangle);
  EXPECT_EQ(Manager().rectangleAdBannerView->position(), ads::AdPosition::Center);
  RunFor(300.0f);
  EXPECT_EQ(Requests("rectangle").size(), 1u) << "no retry";
  EXPECT_EQ(Count("HandleFailedToReceiveAd event received with message: Rectangle blocked."), 1);
  EXPECT_EQ(Manager().bannerFailedCounter, 0) << "the banner's counter is its own";

  Facade().RequestRectangle(7);
  Facade().RequestRectangle(-1);
  EXPECT_EQ(Requests("rectangle").size(), 1u) << "no such position";
}

}  // namespace
}  // namespace prowl::test
