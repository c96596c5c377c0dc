/*
 * Drives the level screens of both menu arrangements through loaded scenes: tests tap buttons or
 * call the screen, then read back the stored preferences, the active objects and the scene name.
 * LevelSelection covers the screen with two worlds, OneWorldLevels the single panel inside a menu
 * scene. What a screen shows depends on the unlocked counts in PrefsStore, and in the first
 * arrangement also on the static ModeSelectionScript::modeno, so tests set these before opening
 * it. Loading a level takes time, so such tests run frames until the scene name changes.
 */
#include "menus/LevelSelectionScript.h"
#include "menus/SelectLevel.h"
#include "tests/menus/MenuFixture.h"

namespace prowl::test {
namespace {

class LevelSelection : public MenuTest {
 protected:
  // The mode has to be set before the load, because it decides which world's buttons the screen
  // turns on: 0 gives the snow levels, 1 the green ones. The tick runs a first frame before
  // anything is checked.
  void Open(int mode) {
    ModeSelectionScript::modeno = mode;
    Load("LevelSelectionQN");
    Tick();
  }
  SelectLevel& screen() { return Get<SelectLevel>("LevelSelection"); }
  // Level numbers start at 1, so Level("SnowLevels", 5) is "Canvas/SnowLevels/Level5".
  std::string Level(const char* world, int n) { return std::string("Canvas/") + world + "/Level" + std::to_string(n); }
};

// One stored count with the picture it must give. {3, 3, 3} opens levels 1 to 3 and marks level 3,
// while {11, 10, 0} opens all ten and marks none, because there is no eleventh button.
struct CountCase {
  int stored;    // the unlocked count before the screen opens
  int unlocked;  // buttons that lose their lock
  int marker;    // the button with the current-level marker, 0 for none
};

class LevelCounts : public LevelSelection, public ::testing::WithParamInterface<CountCase> {};

// Both arrays follow the count, each up to its own length.
TEST_P(LevelCounts, LockAndMarkerInBothArrays) {
  const CountCase& c = GetParam();
  PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, c.stored);
  Open(0);
  // Opening raises a count of 0 to 1, so the first level can be played. Every other count stays as
  // stored, even -4 or 99: the limit of ten buttons applies to the drawing and is not written
  // back.
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kUnlockedLevel), c.stored == 0 ? 1 : c.stored);
  for (const char* world : {"SnowLevels", "GreenLevels"}) {
    for (int n = 1; n <= 10; ++n) {
      SCOPED_TRACE(std::string(world) + " " + std::to_string(n));
      // The green buttons are not active in mode 0, so the checks below read each child's own flag
      // with activeSelf, which does not depend on its parents.
      GameObject& b = Obj(Level(world, n));
      // The lock is child 2 and the marker child 1, so reordering a button's children in the scene
      // breaks these checks. With -4 stored the unlocked count is 0 and all ten locks stay on.
      EXPECT_EQ(b.transform().GetChild(2)->gameObject().activeSelf(), n > c.unlocked) << "lock";
      EXPECT_EQ(b.transform().GetChild(1)->gameObject().activeSelf(), n == c.marker) << "marker";
    }
  }
  EXPECT_TRUE(Active(Level("SnowLevels", 1)));
  EXPECT_FALSE(Active(Level("GreenLevels", 1))) << "the other world's buttons stay as they are";
}

// The counts cover an empty store, the middle of the range, one past the last button, far past it,
// and below zero.
INSTANTIATE_TEST_SUITE_P(Counts, LevelCounts,
                         ::testing::Values(CountCase{0, 1, 1}, CountCase{3, 3, 3}, CountCase{11, 10, 0},
                                           CountCase{99, 10, 0}, CountCase{-4, 0, 0}),
                         [](const auto& info) {
                           // GoogleTest allows no minus sign in a test name, so -4 becomes
                           // "minus4".
                           const int n = info.param.stored;
                           return (n < 0 ? "minus" : "") + std::to_string(n < 0 ? -n : n);
                         });

// In mode 1 only the green count goes from 0 to 1. The snow count must still read 0, which shows
// that the first visit to one world does not open the other.
TEST_F(LevelSelection, GreenWorldFirstVisitRaisesItsOwnCount) {
  Open(1);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kUnlockedLevelMode2), 1);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kUnlockedLevel), 0);
  EXPECT_TRUE(Active(Level("GreenLevels", 1)));
  EXPECT_EQ(PrefsStore::GetString("1"), "1 0");
}

// A locked level: its number is stored, an interstitial asked for, the lock
// panel shown, and nothing loads.
TEST_F(LevelSelection, LockedLevelIsStoredAndNotLoaded) {
  // The menus skip their ad calls when there is no façade, so one is made here for the request to
  // be counted.
  AdsPluginScript& ads = MakeAds();
  PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, 3);
  Open(0);
  ASSERT_TRUE(Tap(Level("SnowLevels", 5)));
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 5);
  EXPECT_EQ(ads.adCounter, 1);
  EXPECT_TRUE(Active("Canvas/LockLevelPanel"));
  EXPECT_FALSE(Active("Canvas/Loading"));
  // Three seconds is also the limit within which the unlocked level below must reach its scene, so
  // still being here afterwards means that no load was started.
  RunFor(3);
  EXPECT_EQ(Scene(), "LevelSelectionQN");
  ASSERT_TRUE(Tap("Canvas/LockLevelPanel/OkButton"));
  EXPECT_FALSE(Active("Canvas/LockLevelPanel"));
  // Level 3 equals the stored count, so it is the last one that is open. Its tap also replaces the
  // 5 that the locked level left in the store.
  ASSERT_TRUE(Tap(Level("SnowLevels", 3)));
  EXPECT_TRUE(RunUntilScene("SnowGamePlay", 3));
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 3);
}

// A level button's argument that is no level number stops at the
// conversion: nothing stored, nothing asked, nothing loaded.
TEST_F(LevelSelection, NonNumericLevelArgumentStopsWithoutThrowing) {
  AdsPluginScript& ads = MakeAds();
  Open(0);
  // The whole text must be a number that fits an int. "3x" and " 3" are refused although a lenient
  // conversion such as std::stoi would read 3 from both, and 99999999999 is above the int maximum
  // of 2147483647.
  for (const char* arg : {"", "abc", "3x", " 3", "99999999999"}) {
    SCOPED_TRACE(arg);
    screen().LoadLevel(arg);
    EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 0);
    EXPECT_EQ(ads.adCounter, 0);
    EXPECT_FALSE(Active("Canvas/Loading"));
  }
  Tick();
  EXPECT_EQ(Scene(), "LevelSelectionQN");
}

// The two counts start apart, 2 for snow and 5 for green, so the checks can tell which one the
// button works on. The screen first reports 5; after the call the snow count is 3, the green one
// is still 5, and the screen reports 3.
TEST_F(LevelSelection, UnlockButtonInTheGreenWorldRaisesTheSnowCount) {
  PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, 2);
  PrefsStore::SetInt(PrefsKeys::kUnlockedLevelMode2, 5);
  Open(1);
  EXPECT_EQ(screen().unlockedLevelCount(), 5);
  screen().Unlocklevelbutton();
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kUnlockedLevel), 3);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kUnlockedLevelMode2), 5);
  EXPECT_EQ(screen().unlockedLevelCount(), 3);
  EXPECT_EQ(PrefsStore::GetInt("unlockleveladd"), 1);
  // Selectlevel stores the snow key even in the green world.
  screen().levelNum = 2;
  screen().Selectlevel();
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 2);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel2), 0);
  // The scene follows the mode, not the key that the level was stored under.
  EXPECT_TRUE(RunUntilScene("GreenGamePlay", 3));
}

// Adding 1 to the largest int is undefined behaviour in C++, so the count has to stay where it is.
TEST_F(LevelSelection, UnlockButtonAtTheTopOfTheRangeDoesNotOverflow) {
  PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, std::numeric_limits<int>::max());
  Open(0);
  screen().Unlocklevelbutton();
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kUnlockedLevel), std::numeric_limits<int>::max());
}

TEST_F(LevelSelection, CoinLabelAndNextLoadingAnimation) {
  PrefsStore::SetInt(PrefsKeys::kCoins, 720);
  Open(0);
  EXPECT_EQ(TextOf("Canvas/Coins"), "720$");
  // The lock panel only serves as an object that is hidden at first, so that its appearance shows
  // when the animation ends.
  GameObject& target = Obj("Canvas/LockLevelPanel");
  screen().DoLoadingAnimationForNext(&target);
  EXPECT_EQ(TextOf("Canvas/Loading/LoadingText"), " ");
  // The two runs bracket the switch: at 3.9 seconds the bar is already full but the target still
  // hidden, and at 4.1 seconds the target is shown and the music and the bar are off.
  RunFor(3.9f);
  EXPECT_FALSE(target.activeSelf());
  EXPECT_EQ(BarOf("Canvas/Loading/LoadingBar"), 100);
  RunFor(0.2f);
  EXPECT_TRUE(target.activeSelf());
  EXPECT_FALSE(Obj("BgMusic").activeSelf());
  EXPECT_FALSE(Obj("Canvas/Loading/LoadingBar").activeSelf());
  EXPECT_TRUE(Obj("LevelSelection").activeSelf()) << "the screen itself stays";
}

// The second arrangement's level selection: one world, relocking redraw,
// "GamePlay" as its scene.
class OneWorldLevels : public MenuTest {
 protected:
  static constexpr const char* kPanel = "Canvas/LevelPanel";
  // Swaps the panels by hand instead of walking through the menus. The panel is enabled only after
  // the scene's first frame, and the second tick gives it a frame of its own.
  void Open() {
    Load("MainMenu 1");
    Tick();
    Obj("Canvas/MainMenuPanel").SetActive(false);
    Obj(kPanel).SetActive(true);
    Tick();
  }
  LevelSelectionScript& screen() { return Get<LevelSelectionScript>(kPanel); }
  std::string Level(int n) { return std::string(kPanel) + "/Scroll/Content/Level" + std::to_string(n); }
  // Both children must agree: child 0 shown and child 1 hidden. A button that shows both or
  // neither counts as locked.
  bool Unlocked(int n) {
    GameObject& b = Obj(Level(n));
    return b.transform().GetChild(0)->gameObject().activeSelf() && !b.transform().GetChild(1)->gameObject().activeSelf();
  }
};

TEST_F(OneWorldLevels, CountsRedrawEveryButton) {
  // Only the first entry names std::pair. It fixes the element type, so the others can be plain
  // braces.
  for (auto [stored, unlocked] : {std::pair{0, 1}, {3, 3}, {11, 10}, {-2, 0}}) {
    SCOPED_TRACE(stored);
    PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, stored);
    Open();
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Unlocked(n), n <= unlocked) << n;
  }
  // Lowered while away: the redraw locks the buttons again.
  PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, 1);
  // Enabling the panel is enough for a redraw: no scene load and no frame lies between the store
  // write and the checks.
  Obj(kPanel).SetActive(false);
  Obj(kPanel).SetActive(true);
  EXPECT_TRUE(Unlocked(1));
  EXPECT_FALSE(Unlocked(2));
}

TEST_F(OneWorldLevels, LockedLevelStoredUnlockedLevelLoadsGamePlay) {
  PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, 2);
  Open();
  ASSERT_TRUE(Tap(Level(4)));
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 4);
  EXPECT_TRUE(Active(std::string(kPanel) + "/LockLevelPanel"));
  ASSERT_TRUE(Tap(std::string(kPanel) + "/LockLevelPanel/OkButton"));
  // Level 2 equals the stored count, so it is the last open level.
  ASSERT_TRUE(Tap(Level(2)));
  EXPECT_TRUE(Active("Canvas/LoadingPanel"));
  EXPECT_TRUE(RunUntilScene("GamePlay", 3));
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 2);
}

TEST_F(OneWorldLevels, BackReturnsToTheAnimalSelectionAfterTheBar) {
  Open();
  // Moves the view away from its start, so that the 0 expected at the end proves a reset.
  Get<ScrollRect>(std::string(kPanel) + "/Scroll").SetHorizontalNormalizedPosition(0.7f);
  ASSERT_TRUE(Tap(std::string(kPanel) + "/BackButton"));
  EXPECT_TRUE(Active("Canvas/LoadingPanel"));
  RunFor(0.5f);
  // The mirror copies the bar at the next physics step, before the tween moves it on.
  const int shown = static_cast<int>(BarOf("Canvas/LoadingPanel/LoadingBar"));
  engine().Tick(Time::kFixedDeltaTime);
  EXPECT_EQ(TextOf("Canvas/LoadingPanel/LoadingText"), " " + std::to_string(shown) + " %");
  // About 1.6 seconds have now passed since the tap, enough for the bar to finish and the panels
  // to change over.
  RunFor(1.1f);
  EXPECT_TRUE(Active("Canvas/AnimalSelection"));
  EXPECT_FALSE(Obj(kPanel).activeSelf());
  EXPECT_FALSE(Obj("Canvas/LoadingPanel").activeSelf());
  Obj(kPanel).SetActive(true);
  EXPECT_EQ(Get<ScrollRect>(std::string(kPanel) + "/Scroll").horizontalNormalizedPosition(), 0);
}

}  // namespace
}  // namespace prowl::test

namespace prowl::test {
namespace {

// The later levels sit past the right edge until the finger drags the view.
TEST_F(OneWorldLevels, DraggingTheViewBringsTheLastLevelsUnderTheFinger) {
  // All ten levels are open, so the final tap on level 10 can load.
  PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, 10);
  Open();
  const std::string view = std::string(kPanel) + "/Scroll";
  const Vector2 before = CenterOf(Obj(Level(10)));
  EXPECT_GT(before.x, Screen::width()) << "off screen at first";
  const Vector2 from = CenterOf(Obj(Level(3)));
  // The drag starts on level 3's button and goes 1000 pixels left at the same height. If its
  // release counted as a tap, level 3 would be stored and the check for 0 below would fail.
  DragFrom(engine(), from, {from.x - 1000, from.y});
  Tick();
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 0) << "a drag is no tap";
  EXPECT_GT(Get<ScrollRect>(view).horizontalNormalizedPosition(), 0.8f);
  // The position is read again because the drag moved the buttons; the earlier value still points
  // past the right edge.
  const Vector2 after = CenterOf(Obj(Level(10)));
  EXPECT_LT(after.x, Screen::width());
  ASSERT_TRUE(Tap(Level(10)));
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kLevel), 10);
  EXPECT_TRUE(RunUntilScene("GamePlay", 3));
}

}  // namespace
}  // namespace prowl::test
