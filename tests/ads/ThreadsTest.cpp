// Network events arrive on the SDK's thread while frames run; the manager
// must change state only on the main thread. Run under ThreadSanitizer by
// scripts/test (label "threads").
#include <atomic>
#include <functional>
#include <thread>

#include "tests/ads/AdsFixture.h"

namespace prowl::test {
namespace {

struct FrameHook : Component {
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

using Threads = AdsTest;

TEST_F(Threads, EventsFiredWhileFramesRunReachStateOnlyOnTheMainThread) {
  // Loads answer at once and ads close at once, so network jobs run on the
  // network thread in the middle of frames, not only between them.
  Script([](ads::NetworkSettings& s) {
    s.loadSeconds = 0;
    s.fullScreenSeconds = 0;
    s.units["banner-b"] = ads::UnitOutcome{false, "No fill.", 3};
    s.units["interstitial-a"] = ads::UnitOutcome{false, "No fill.", 3};
    s.units["appopen-b"] = ads::UnitOutcome{false, "No fill.", 3};
  });
  LaunchAnswered();
  const std::thread::id mainThread = std::this_thread::get_id();
  int rewards = 0, offMain = 0;
  Facade().onRewardedAdComplete.AddListener([&] {
    ++rewards;
    offMain += std::this_thread::get_id() != mainThread;
  });

  int frame = 0;
  GameObject* driver = CreateGameObject("Driver");
  DontDestroyOnLoad(driver);
  driver->AddComponent<FrameHook>()->onUpdate = [&] {
    AdsPluginScript& f = Facade();
    switch (frame % 6) {
      case 0: f.RequestBannerTop(); break;
      case 1: f.RequestBannerBottomRight(); break;
      case 2: f.RequestInterstitial(); break;
      case 3: f.ShowRewardedAd(); break;
      case 4: f.RequestRectangle(frame % 7); break;
      case 5: f.CreateAndLoadRewardedAd(); break;
    }
    f.ShowInterstitial();
    if (frame % 2) f.HideBanner(); else f.ShowBanner();
    ++frame;
  };

  // Another thread hands work over through the SDK's executor meanwhile.
  constexpr int kPosts = 20000;
  int ran = 0, outOfOrder = 0, ranOffMain = 0;
  std::atomic<bool> go{false};
  std::thread poster([&] {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < kPosts; ++i)
      ads::MobileAdsEventExecutor::ExecuteInUpdate([&, i] {
        outOfOrder += i != ran;
        ranOffMain += std::this_thread::get_id() != mainThread;
        ++ran;
      });
  });
  go = true;
  engine().Run(1500, 1.0f / 60);
  poster.join();
  engine().Run(2, 1.0f / 60);
  EXPECT_EQ(ran, kPosts);
  EXPECT_EQ(outOfOrder, 0);
  EXPECT_EQ(ranOffMain, 0);
  EXPECT_GT(rewards, 10);
  EXPECT_EQ(offMain, 0);

  // Whatever the storm left, the manager recovers on a working network.
  driver->GetComponent<FrameHook>()->onUpdate = nullptr;
  Script([](ads::NetworkSettings& s) {
    s.units.clear();
    s.loadSeconds = 0.5;
  });
  Facade().RequestBannerTopRight();
  Facade().RequestInterstitial();
  Facade().CreateAndLoadRewardedAd();
  RunFor(2.0f);
  EXPECT_TRUE(Manager().bannerLoaded);
  EXPECT_TRUE(Manager().bannerView->visible());
  EXPECT_TRUE(Facade().IsinterstitailaAvailable());
  EXPECT_TRUE(Facade().IsRewardedAwailable());
  EXPECT_FALSE(engine().appPaused());
  EXPECT_EQ(Net().covering(), 0);
}

TEST_F(Threads, EventsOfAManagerThatIsGoneAreDropped) {
  LaunchAnswered();
  Facade().RequestBannerTop();
  Facade().RequestInterstitial();
  Facade().RequestRectangle(1);
  Destroy(&Facade().gameObject());
  Tick();  // gone at the end of this frame, before any of the loads lands
  ClearLog();
  RunFor(2.0f);
  for (const std::string& line : LogTexts()) EXPECT_EQ(line.find("Handle"), std::string::npos) << line;
  EXPECT_EQ(AdsPluginScript::instance.Get(), nullptr);
}

}  // namespace
}  // namespace prowl::test
