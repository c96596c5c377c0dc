#include "engine/app/AppServices.h"
#include "platform/audio.h"
#include "tests/menus/MenuFixture.h"

namespace prowl::test {
namespace {

struct MenuScreen {
  const char* scene;
  const char* exitPanel;
};

class MainMenus : public MenuTest, public ::testing::WithParamInterface<MenuScreen> {};

// The back key held: the confirmation stays open and the click cue plays
// once per frame; No closes it, Yes quits.
TEST_P(MainMenus, BackKeyHoldsTheExitDialogOneClickPerFrame) {
  Load(GetParam().scene);
  Tick();
  const std::string exit = std::string("Canvas/") + GetParam().exitPanel;
  EXPECT_FALSE(Active(exit));
  input().PressKey(KeyCode::Escape);
  Tick(5);
  EXPECT_TRUE(Active(exit));
  EXPECT_EQ(CountOf(Cues(), "click"), 5);
  input().ReleaseKey(KeyCode::Escape);
  Tick(3);
  EXPECT_EQ(CountOf(Cues(), "click"), 5);

  ASSERT_TRUE(Tap(exit + "/NoButton"));
  EXPECT_FALSE(Active(exit));
  EXPECT_FALSE(Application::quitRequested());
  input().PressKey(KeyCode::Escape);
  Tick();
  input().ReleaseKey(KeyCode::Escape);
  ASSERT_TRUE(Tap(exit + "/YesButton"));
  EXPECT_TRUE(Application::quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Both, MainMenus,
                         ::testing::Values(MenuScreen{"MenuQN", "ExitDialogue"}, MenuScreen{"MainMenu", "ExitPanel"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(MenuTest, MenuLinksOpenTheirAddressesAndPrivacyGoesToTheFacade) {
  AdsPluginScript& ads = MakeAds();
  Load("MenuQN");
  Tick();
  ASSERT_TRUE(Tap("Canvas/RateUsButton"));
  ASSERT_TRUE(Tap("Canvas/MoreGamesButton"));
  EXPECT_EQ(AppServices::Get().openedUrls.items(),
            (std::vector<std::string>{"https://prowl.example/rate", "https://prowl.example/games"}));
  EXPECT_EQ(CountOf(Cues(), "click"), 0) << "the link buttons play no cue";
  ASSERT_TRUE(Tap("Canvas/PrivacyButton"));
  EXPECT_EQ(ads.privacyDialogShows, 1);
  EXPECT_EQ(CountOf(Cues(), "click"), 1);
}

// Without the start scene there is no façade: the menus and the splash
// skip their ad calls and carry on.
TEST_F(MenuTest, NoFacadeSplashStillReachesTheMenuAndPrivacyIsSafe) {
  Load("Splash");
  ASSERT_TRUE(RunUntilScene("MenuQN", 5));
  Tick();
  ASSERT_TRUE(Tap("Canvas/PrivacyButton"));
  ASSERT_TRUE(Tap("Canvas/PlayButton"));
  ASSERT_TRUE(RunUntilScene("TigerSelection", 5));
  ASSERT_TRUE(Tap("Canvas/WatchVideoButton"));
  ASSERT_TRUE(Tap("Canvas/BackButton"));
  EXPECT_TRUE(RunUntilScene("MenuQN", 1));
}

// A volume of 0 chosen in the settings comes back as full volume at the
// next start; any other volume is kept.
TEST_F(MenuTest, SplashRestoresOnlyAZeroVolume) {
  for (float stored : {0.0f, 0.3f}) {
    SCOPED_TRACE(stored);
    PrefsStore::SetFloat(PrefsKeys::kSound, stored);
    Load("Splash");
    Tick();
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat(PrefsKeys::kSound), stored == 0.0f ? 1.0f : stored);
  }
}

// Play of the main menu: the bar runs full over timeToLoad, the label
// shows " 100 %", and the next build position follows.
TEST_F(MenuTest, PlayFillsTheBarThenLoadsTheNextPosition) {
  AdsPluginScript& ads = MakeAds();
  LabelWatcher& label = WatchLabel("MenuQN", "Canvas/Loading/LoadingText");
  Load("MenuQN");
  Tick();
  ASSERT_TRUE(Tap("Canvas/PlayButton"));
  EXPECT_TRUE(Active("Canvas/Loading"));
  EXPECT_EQ(ads.interstitialRequests, 1);
  RunFor(1.0f);
  EXPECT_EQ(Scene(), "MenuQN");
  const float half = BarOf("Canvas/Loading/LoadingBar");
  EXPECT_GT(half, 0);
  EXPECT_LT(half, 100);
  EXPECT_EQ(half, std::round(half)) << "the bar snaps to whole numbers";
  EXPECT_TRUE(RunUntilScene("TigerSelection", 2));
  EXPECT_EQ(label.last, " 100 %");
}

TEST_F(MenuTest, SecondMainMenuShowsTheAnimalCurrencyAndLoadsMainMenu1) {
  PrefsStore::SetInt(PrefsKeys::kTotalEarning, 250);
  Load("MainMenu");
  Tick();
  EXPECT_EQ(TextOf("Canvas/TotalEarning"), "250");
  ASSERT_TRUE(Tap("Canvas/SettingsButton"));
  EXPECT_TRUE(Active("Canvas/SettingsPanel"));
  Obj("Canvas/SettingsPanel").SetActive(false);
  ASSERT_TRUE(Tap("Canvas/PlayButton"));
  EXPECT_TRUE(Active("Canvas/LoadingCanvas"));
  EXPECT_TRUE(RunUntilScene("MainMenu 1", 5));
}

}  // namespace
}  // namespace prowl::test
