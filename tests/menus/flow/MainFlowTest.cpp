#include "engine/ads_sdk/AdsSdkSystem.h"
#include "menus/SplashLoader.h"
#include "tests/menus/MenuFixture.h"

namespace prowl::test {
namespace {

class MainFlow : public MenuTest {
 protected:
  // From build position 0 with a fresh store to the main menu, up to its
  // first frame.
  void StartGame(LabelWatcher** watcher = nullptr) {
    LabelWatcher& w = WatchLabel("Splash", "Canvas/LoadingCanvas/PercentText");
    if (watcher) *watcher = &w;
    ASSERT_TRUE(SceneManager::LoadScene(0));
    ASSERT_EQ(Scene(), "Start");
    // A fresh store asks for ad consent before anything else.
    Tick();
    ASSERT_TRUE(Tap("AdsPlugin/AdsCanvas/ConsentDialog/AcceptButton"));
    ASSERT_TRUE(RunUntilScene("MenuQN", 10));
    Tick();
  }
  static int Requests(const std::string& kind) {
    int n = 0;
    for (const auto& r : ads::AdsSdkSystem::Current().network().requests()) n += r.kind == kind;
    return n;
  }
  void TapInto(const std::string& button, const std::string& scene, float maxSeconds = 5) {
    // A full-screen ad takes the taps while it covers the screen (it covers
    // from the frame after it was asked for).
    Tick();
    for (int i = 0; i < 1000 && engine().appPaused(); ++i) Tick();
    ASSERT_TRUE(Tap(button)) << button << " in " << Scene();
    ASSERT_TRUE(RunUntilScene(scene, maxSeconds)) << button << " left us in " << Scene();
  }
};

TEST_F(MainFlow, FreshStoreReachesTheMenuWithFullVolumeAfterTheWholeSplash) {
  LabelWatcher* splash = nullptr;
  StartGame(&splash);
  EXPECT_FLOAT_EQ(PrefsStore::GetFloat(PrefsKeys::kSound), 1.0f);
  // One second of scaled time, then 100 steps of at least a frame each.
  EXPECT_GE(splash->frames, 60 + 100);
  EXPECT_EQ(splash->last, "99 %");
  ASSERT_TRUE(AdsPluginScript::Instance) << "the start scene's façade survives";
  // The splash asked for an interstitial and a rewarded ad (the launch had
  // asked for one rewarded ad already), the menu for its banner.
  EXPECT_EQ(Requests("interstitial"), 1);
  EXPECT_EQ(Requests("rewarded"), 2);
  EXPECT_EQ(Requests("banner"), 1);
}

struct ModeRoute {
  const char* modeButton;
  const char* levels;
  int modeno;
  const char* levelScene;
  const char* levelKey;
};

class MainFlowModes : public MainFlow, public ::testing::WithParamInterface<ModeRoute> {};

TEST_P(MainFlowModes, PlayTigerModeLevelReachesTheModesGameplay) {
  const ModeRoute& r = GetParam();
  StartGame();
  TapInto("Canvas/PlayButton", "TigerSelection");
  TapInto("Canvas/NextButton", "ModeSelection");
  TapInto(std::string("Canvas/") + r.modeButton, "LevelSelectionQN");
  EXPECT_EQ(ModeSelectionScript::modeno, r.modeno);
  TapInto(std::string("Canvas/") + r.levels + "/Level1", r.levelScene);
  EXPECT_EQ(PrefsStore::GetInt(r.levelKey), 1);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::UnlockedLevelKey(r.modeno)), 1);
}

INSTANTIATE_TEST_SUITE_P(Worlds, MainFlowModes,
                         ::testing::Values(ModeRoute{"SnowButton", "SnowLevels", 0, "SnowGamePlay", "level"},
                                           ModeRoute{"GreenButton", "GreenLevels", 1, "GreenGamePlay", "level2"}),
                         [](const auto& info) { return std::string(info.param.levelScene); });

TEST_F(MainFlow, BackMovesOneBuildPositionAtATime) {
  StartGame();
  TapInto("Canvas/PlayButton", "TigerSelection");
  TapInto("Canvas/NextButton", "ModeSelection");
  TapInto("Canvas/SnowButton", "LevelSelectionQN");
  TapInto("Canvas/BackButton", "ModeSelection");
  // The mode selection's Back goes to the tiger selection, not the menu.
  TapInto("Canvas/BackButton", "TigerSelection");
  TapInto("Canvas/BackButton", "MenuQN");
  EXPECT_EQ(AdsPluginScript::Instance->adCounter, 1 + 3) << "Play, then each Back";
}

}  // namespace
}  // namespace prowl::test

namespace prowl::test {
namespace {

// The second arrangement moves by name and by panels: menu, "MainMenu 1"
// with the animal selection and its level panel, then "GamePlay".
TEST_F(MainFlow, SecondArrangementTapsThroughToGamePlay) {
  PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, 2);
  Load("MainMenu");
  Tick();
  TapInto("Canvas/PlayButton", "MainMenu 1");
  Tick();
  ASSERT_TRUE(Tap("Canvas/MainMenuPanel/ChooseButton"));
  ASSERT_TRUE(Tap("Canvas/AnimalSelection/NextButton"));
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kSelectedAnimal), 1);
  RunFor(1.6f);
  ASSERT_TRUE(Active("Canvas/LevelPanel"));
  TapInto("Canvas/LevelPanel/Scroll/Content/Level2", "GamePlay");
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 2);
  // The specs display reads the chosen animal: the last entry is the player's.
  Tick();
  ASSERT_TRUE(Tap("Canvas/SpecsPanel/Animal5"));
  EXPECT_EQ(TextOf("Canvas/SpecsPanel/Name"), "Bengal");
}

}  // namespace
}  // namespace prowl::test
