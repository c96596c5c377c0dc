/*
 * Drives whole levels frame by frame to check pausing, resuming and the ways out of a level: Next,
 * Restart and Home. A test stores its preferences, loads or plays a level, calls the game manager
 * or clicks a widget, then reads back the time scale, listener volume, panels or stored level.
 * Tests that leave a level hold a handle to the old manager and run frames until it reads empty,
 * the sign that the old scene is gone. Stored levels count from 1, while currentLevel counts from
 * 0.
 */
#include <functional>
#include <algorithm>
#include <cctype>
#include <set>

#include "platform/vcam.h"
#include "tests/levelplay/gamemanager/GameplayFixture.h"

namespace prowl::test {
namespace {

using Pause = GameplayTest;
using SceneMoves = GameplayTest;

// One state in which a pause must be refused. setUp runs on a loaded level whose objective is not
// yet confirmed and brings it into that state; name also becomes the test's suffix.
struct RefusedPause {
  const char* name;
  std::function<void(GameplayTest&, GameManager&)> setUp;
};

void PrintTo(const RefusedPause& c, std::ostream* os) { *os << c.name; }

class PauseRefused : public GameplayTest, public ::testing::WithParamInterface<RefusedPause> {};

// Outside play the pause only asks for an interstitial.
TEST_P(PauseRefused, OnlyAsksForAnInterstitial) {
  AdsPluginScript& ads = MakeAds();
  PrefsStore::SetFloat(PrefsKeys::kSound, 0.8f);
  LoadLevel(1);
  engine().Tick(kDt);
  GetParam().setUp(*this, gm());
  // The state is recorded after setUp because setUp may change it: AlreadyPaused has already
  // frozen time, shown the panel and played a click. The checks below compare with this snapshot,
  // not with fixed values.
  const float scale = Time::timeScale();
  const bool panel = Active("Canvas/PausePanel");
  const float volume = AudioListener::volume();
  const size_t cues = Cues().size();
  const int asked = ads.adCounter;

  gm().PauseButtonFunction();
  engine().Tick(kDt);

  EXPECT_EQ(ads.adCounter, asked + 1);
  EXPECT_EQ(Time::timeScale(), scale);
  EXPECT_EQ(Active("Canvas/PausePanel"), panel);
  EXPECT_EQ(AudioListener::volume(), volume);
  EXPECT_EQ(Cues().size(), cues) << "no click";
}

INSTANTIATE_TEST_SUITE_P(
    States, PauseRefused,
    ::testing::Values(RefusedPause{"BeforeObjective", [](GameplayTest&, GameManager&) {}},
                      RefusedPause{"AlreadyPaused",
                                   [](GameplayTest& t, GameManager& gm) {
                                     t.ConfirmObjective();
                                     gm.PauseButtonFunction();
                                   }},
                      RefusedPause{"Completed",
                                   [](GameplayTest& t, GameManager& gm) {
                                     t.ConfirmObjective();
                                     gm.LevelCompletedFunction();
                                   }},
                      RefusedPause{"Failed",
                                   [](GameplayTest& t, GameManager& gm) {
                                     t.ConfirmObjective();
                                     gm.LevelFailedFunction();
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Play time runs 1 s before the pause and 2.9 + 0.2 s after it. The kill camera's noise profile
// lasts 4 s of play, so it is still set at 3.9 s and cleared at 4.1 s; the 10 s spent paused must
// not count.
TEST_F(Pause, FreezesTheKillSequenceAndResumeTakesTheStoredVolume) {
  PrefsStore::SetFloat(PrefsKeys::kSound, 0.8f);
  PlayLevel(2);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f) << "the level starts at the stored volume";
  Kill("Levels/L2/Boar1");
  RunFor(1.0f);

  gm().PauseButtonFunction();
  EXPECT_TRUE(gm().isGamePaused);
  EXPECT_TRUE(Active("Canvas/PausePanel"));
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_EQ(MinimapAlpha(), 0.0f);
  EXPECT_EQ(Cues().back(), "click");

  // The volume control stores the value; the listener waits for the resume.
  gm().SetVolume(0.3f);
  EXPECT_FLOAT_EQ(PrefsStore::GetFloat(PrefsKeys::kSound), 0.3f);
  EXPECT_EQ(AudioListener::volume(), 0.0f);

  RunFor(10.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(Widget<CameraNoise>("Cameras/EatingVcam").profile, "Handheld") << "the kill sequence must hold";
  EXPECT_TRUE(Active("Levels/L2/Boar1")) << "the corpse sequence must hold";

  ASSERT_TRUE(Widget<Button>("Canvas/PausePanel/ResumeButton").Click());
  EXPECT_FALSE(gm().isGamePaused);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
  EXPECT_FALSE(Active("Canvas/PausePanel"));
  EXPECT_TRUE(Active("Canvas/GamePlayPanel"));
  EXPECT_EQ(MinimapAlpha(), 1.0f);

  RunFor(2.9f);
  EXPECT_EQ(Widget<CameraNoise>("Cameras/EatingVcam").profile, "Handheld");
  RunFor(0.2f);
  EXPECT_TRUE(Widget<CameraNoise>("Cameras/EatingVcam").profile.empty()) << "4 s of play after the kill";
}

// storedAfter is the level the store must hold after the click, counted from 1. After level 10,
// the last, it stays 10 and the menu is loaded.
struct NextCase {
  int mode;
  int level;
  const char* scene;
  int storedAfter;
};

void PrintTo(const NextCase& c, std::ostream* os) {
  *os << "mode " << c.mode << " level " << c.level << " -> " << c.scene << " stored " << c.storedAfter;
}

class NextButton : public GameplayTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextButton, AdvancesTheModesLevelOrReturnsToTheMenuAfterTheLast) {
  const NextCase c = GetParam();
  ModeSelectionScript::modeno = c.mode;
  PlayLevel(c.level);
  gm().LevelCompletedFunction();
  RunFor(12.1f);  // the completion panel with its buttons
  PrefsStore::SetFloat(PrefsKeys::kSound, 0.4f);
  // Taken before the click, since the scene name cannot tell a reload from the scene still
  // standing: both gameplay scenes have the same name.
  Ref<GameManager> old = GameManager::instance;

  ASSERT_TRUE(Widget<Button>("Canvas/LevelCompletedPanel/NextButton").Click());
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::LevelKey(c.mode)), c.storedAfter);
  EXPECT_TRUE(Active("Canvas/LoadingPanel"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
  EXPECT_EQ(MinimapAlpha(), 0.0f);

  ASSERT_TRUE(RunUntil([&] { return !old; }, 3.0f)) << "the old scene is still there";
  EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::LevelKey(c.mode)), c.storedAfter);
  // The std::string makes this a comparison of text, not of pointers. Completing level 1 stores 2,
  // and the reloaded scene then has currentLevel 1.
  if (std::string(c.scene) == kScene) {
    ASSERT_TRUE(GameManager::instance);
    engine().Tick(kDt);
    EXPECT_EQ(gm().currentLevel, c.storedAfter - 1);
  } else {
    EXPECT_FALSE(GameManager::instance);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, NextButton,
                         ::testing::Values(NextCase{0, 1, "SnowGamePlay", 2}, NextCase{0, 9, "SnowGamePlay", 10},
                                           NextCase{0, 10, "MenuQN", 10}, NextCase{1, 9, "SnowGamePlay", 10},
                                           NextCase{1, 10, "MenuQN", 10}));

TEST_F(SceneMoves, ADoubleTapOnNextAdvancesOneLevel) {
  PlayLevel(8);
  gm().LevelCompletedFunction();
  // No frame runs between the two calls, so the second tap arrives while the first load is
  // pending. Level 8 must become 9, not 10, and the new scene must open with currentLevel 8.
  gm().NextButtonFunction();
  gm().NextButtonFunction();
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 9);
  Ref<GameManager> old = GameManager::instance;
  ASSERT_TRUE(RunUntil([&] { return !old; }, 3.0f));
  engine().Tick(kDt);
  EXPECT_EQ(gm().currentLevel, 8);
  RunFor(1.0f);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 9) << "one load only";
}

TEST_F(SceneMoves, RestartFromPauseReloadsTheSameLevel) {
  PrefsStore::SetFloat(PrefsKeys::kSound, 0.7f);
  PlayLevel(4);
  gm().PauseButtonFunction();
  ASSERT_EQ(AudioListener::volume(), 0.0f);
  Ref<GameManager> old = GameManager::instance;

  ASSERT_TRUE(Widget<Button>("Canvas/PausePanel/RestartButton").Click());
  EXPECT_FALSE(old->isGamePaused);
  EXPECT_FALSE(Active("Canvas/PausePanel"));
  EXPECT_TRUE(Active("Canvas/LoadingPanel"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.7f);
  EXPECT_EQ(Cues().back(), "click");

  ASSERT_TRUE(RunUntil([&] { return !old; }, 3.0f));
  EXPECT_EQ(SceneManager::activeSceneName(), kScene);
  ASSERT_TRUE(GameManager::instance);
  engine().Tick(kDt);
  EXPECT_EQ(gm().currentLevel, 3);
  EXPECT_FALSE(gm().isGameStarted);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 4);
}

TEST_F(SceneMoves, HomeFromPauseLoadsTheMenu) {
  PrefsStore::SetFloat(PrefsKeys::kSound, 0.5f);
  PlayLevel(3);
  gm().PauseButtonFunction();
  Ref<GameManager> old = GameManager::instance;

  ASSERT_TRUE(Widget<Button>("Canvas/PausePanel/HomeButton").Click());
  EXPECT_FALSE(old->isGamePaused);
  EXPECT_FALSE(Active("Canvas/PausePanel"));
  EXPECT_TRUE(Active("Canvas/LoadingPanel"));
  EXPECT_EQ(MinimapAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
  // Leaving by Home must undo the freeze of the pause; the scale is read after a short run, not
  // right at the click.
  RunFor(0.1f);
  EXPECT_EQ(Time::timeScale(), 1.0f);

  ASSERT_TRUE(RunUntil([&] { return !old; }, 3.0f));
  EXPECT_EQ(SceneManager::activeSceneName(), "MenuQN");
  EXPECT_FALSE(GameManager::instance);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 3);
}

// The bar runs to 112 so that the 0.9 of a finished load fills it past 100.
// A held load of the same scene first shows which progress values the
// loader reports frame by frame.
TEST_F(SceneMoves, LoadingLabelMirrorsTheBarAtProgressTimes112) {
  // 0 is put in by hand: the label may show it before the loader has reported progress.
  std::set<int> expected{0};
  {
    AsyncOperation probe = SceneManager::LoadSceneAsync(kScene);
    // Holding activation keeps the current scene in place and the progress at 0.9, so the loop can
    // end there. 0.9 x 112 is 100.8, which the cast cuts to 100.
    probe.SetAllowSceneActivation(false);
    ASSERT_TRUE(RunUntil([&] {
      expected.insert(static_cast<int>(probe.progress() * 112));
      return probe.progress() >= 0.9f;
    }, 5.0f));
    // The probe has to finish before the restart, so that the calls below act on the new scene's
    // manager and the two loads do not overlap.
    probe.SetAllowSceneActivation(true);
    ASSERT_TRUE(RunUntil([&] { return probe.isDone(); }, 1.0f));
  }
  ASSERT_TRUE(expected.count(100)) << "a held load stands at 0.9";

  PrefsStore::SetInt(PrefsKeys::kFirstTime, 1);
  PrefsStore::SetInt(PrefsKeys::kLevel, 1);
  ConfirmObjective();
  gm().RestartButtonFunction();
  Ref<GameManager> old = GameManager::instance;
  std::vector<int> shown;
  while (old) {
    // " <digits>%"
    const std::string text = TextOf("Canvas/LoadingPanel/LoadingText");
    ASSERT_GE(text.size(), 3u) << text;
    // Drops the leading space and the percent sign: " 57%" has 4 characters, so 2 are taken from
    // index 1.
    const std::string digits = text.substr(1, text.size() - 2);
    ASSERT_TRUE(text.front() == ' ' && text.back() == '%' &&
                std::all_of(digits.begin(), digits.end(), [](unsigned char ch) { return std::isdigit(ch); }))
        << text;
    const int value = std::stoi(digits);
    EXPECT_EQ(value, static_cast<int>(Widget<Slider>("Canvas/LoadingPanel/LoadingSlider").value()));
    EXPECT_TRUE(expected.count(value)) << value << " is not a reported progress x 112";
    shown.push_back(value);
    // Turns a load that hangs into a failure instead of an endless loop.
    ASSERT_LT(shown.size(), 200u) << "the load never finished";
    engine().Tick(kDt);
  }
  // Equal neighbours are allowed, as progress may stand still for some frames. The check on the
  // last value rules out a label stuck at 0, which would pass the others.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_GT(shown.back(), 0);
}

}  // namespace
}  // namespace prowl::test
