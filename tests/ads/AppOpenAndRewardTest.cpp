// The app-open ad's age limit, its events, and the reward hand-off to the
// screens across scene changes.
#include <chrono>

#include "tests/ads/AdsFixture.h"

namespace prowl::test {
namespace {

using namespace std::chrono_literals;

struct AgeCase {
  const char* name;
  std::chrono::system_clock::duration age;
  bool shown;
};
void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.name; }

class AppOpenAge : public AdsTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(AppOpenAge, IsShownOnlyWhileYoungerThanFourHours) {
  const AgeCase& c = GetParam();
  auto now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
  Sdk().utcClock = [&now] { return now; };
  LaunchAnswered();
  RunFor(1.0f);
  ASSERT_NE(Manager().ad, nullptr);
  EXPECT_EQ(Manager().loadTime, now);
  EXPECT_EQ(Manager().ad->orientation(), ads::ScreenOrientation::LandscapeRight) << "the façade's orientation";

  now += c.age;
  ClearLog();
  Facade().ShowInterstitial();
  Tick();
  EXPECT_EQ(Count("Displayed app open ad"), c.shown ? 1 : 0);
  EXPECT_EQ(Manager().isShowingAd, c.shown);
  EXPECT_EQ(engine().appPaused(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Ages, AppOpenAge,
                         ::testing::Values(AgeCase{"Fresh", 0s, true}, AgeCase{"ThreeHours59", 3h + 59min, true},
                                           AgeCase{"FourHours", 4h, false}, AgeCase{"Older", 30h, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AppOpenAdReportsItsEventsAndLoadsTheNextWhenDismissed) {
  LaunchAnswered();
  RunFor(1.0f);
  ASSERT_NE(Manager().ad, nullptr);
  const size_t loads = Requests("appopen").size();
  ClearLog();
  Facade().ShowAppOpenAd();
  Tick();
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Displayed app open ad", "Recorded ad impression",
                                                  "Received paid event. (currency: USD, value: 1500"}));
  Facade().ShowAppOpenAd();  // already on screen: nothing
  RunFor(1.0f);
  EXPECT_EQ(Count("Closed app open ad"), 1);
  EXPECT_FALSE(Manager().isShowingAd);
  EXPECT_EQ(Requests("appopen").size(), loads + 1);
  RunFor(1.0f);
  EXPECT_NE(Manager().ad, nullptr) << "the next one is ready";
}

// A screen that pays for a reward while it is there, as the tiger selection
// does. `removes`: it takes its handler off when disabled; otherwise it
// leaves it and relies on being the listener's owner.
struct RewardScreen : Component {
  static inline int paidTotal = 0;
  int paid = 0;
  bool removes = false;
  Event::ListenerId id = 0;
  void OnEnable() override {
    id = AdsPluginScript::Instance->onRewardedAdComplete.AddListener(*this, [this] {
      ++paid;
      ++paidTotal;
    });
  }
  void OnDisable() override {
    if (removes && AdsPluginScript::Instance) AdsPluginScript::Instance->onRewardedAdComplete.RemoveListener(id);
  }
};

class Rewards : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    RewardScreen::paidTotal = 0;
  }
  RewardScreen& Screen(const std::string& name, bool removes) {
    GameObject* go = CreateGameObject(name);
    go->SetActive(false);
    auto* s = go->AddComponent<RewardScreen>();
    s->removes = removes;
    go->SetActive(true);
    return *s;
  }
  // Shows the loaded rewarded video and waits for it to pay and close.
  void Watch() {
    ASSERT_TRUE(Facade().IsRewardedAwailable());
    Facade().ShowRewardedAd();
    RunFor(2.0f);
  }
};

TEST_F(Rewards, EachEarnedRewardPaysEveryScreenOnceAcrossSceneChanges) {
  LaunchAnswered();
  RunFor(1.0f);  // now in Splash, a rewarded video loaded
  RewardScreen& keeper = Screen("Keeper", false);
  RewardScreen& tidy = Screen("Tidy", true);

  Watch();
  EXPECT_EQ(keeper.paid, 1);
  EXPECT_EQ(tidy.paid, 1);
  EXPECT_EQ(Count("HandleRewardedAdRewarded event received for 1 coins"), 1);

  // The video is on screen when the scene changes; its reward arrives later.
  RunFor(1.0f);
  ASSERT_TRUE(Facade().IsRewardedAwailable());
  Facade().ShowRewardedAd();
  ASSERT_TRUE(SceneManager::LoadScene("Shop"));  // both screens go, neither removed by hand
  RewardScreen& shop = Screen("ShopScreen", true);
  RunFor(2.0f);
  EXPECT_EQ(shop.paid, 1);
  EXPECT_EQ(RewardScreen::paidTotal, 3) << "the screens that went are not called";

  RunFor(1.0f);
  Watch();
  EXPECT_EQ(shop.paid, 2);
  EXPECT_EQ(RewardScreen::paidTotal, 4);
}

TEST_F(Rewards, ADisabledScreenThatRemovedItsHandlerIsNotPaid) {
  LaunchAnswered();
  RunFor(1.0f);
  RewardScreen& tidy = Screen("Tidy", true);
  tidy.gameObject().SetActive(false);
  Watch();
  EXPECT_EQ(tidy.paid, 0);
  tidy.gameObject().SetActive(true);
  RunFor(1.0f);
  Watch();
  EXPECT_EQ(tidy.paid, 1);
}

}  // namespace
}  // namespace prowl::test
