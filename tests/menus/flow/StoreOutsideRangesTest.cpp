/*
 * Writes values beyond the normal range into the preference store, opens the scene that reads them
 * and checks that the scene copes. Each table row supplies the values, the taps to make and a
 * final check, and one parameterized test runs them all in that order. A separate test covers
 * results that need more than one scene or the ad façade: a reward at the top of the int range,
 * and a volume below zero.
 */
#include <limits>

#include "platform/audio.h"
#include "tests/menus/MenuFixture.h"

namespace prowl::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// One row of the table. The store function runs before the scene loads, so the scene's start code
// meets the odd value; check runs last, over a second of frames later.
struct OddStore {
  const char* name;
  const char* scene;
  void (*store)();
  // Presses on the screen with the odd value in place.
  std::vector<const char*> taps;
  // The guarded path it took.
  bool (*check)(MenuTest&);
};

bool Shows(MenuTest& t, const char* path) { return t.Active(path); }

// Some odd values are repaired and others only tolerated. An unlocked level of 0 is raised to 1,
// so level 2 is locked, while the lowest int stays below 1 and locks even level 1. A tiger id of
// 50 ends as id 1, index 0, after a step right and back. A selected animal of 0 or 99 leaves the
// fifth specs entry empty: tapping it shows no model or name, and tapping Animal1 afterwards still
// shows the deer.
const OddStore kCases[] = {
    {"NegativeCoinsTigers", "TigerSelection", [] { PrefsStore::SetInt(PrefsKeys::kCoins, -1000); },
     {"Canvas/TigerButtons/Tiger4", "Canvas/BuyButton", "Canvas/NextButton"},
     [](MenuTest& t) { return Shows(t, "Canvas/InsufficientCashPanel") && t.TextOf("Canvas/Coins") == "-1000$"; }},
    {"TopCoinsTigers", "TigerSelection", [] { PrefsStore::SetInt(PrefsKeys::kCoins, kMax); }, {"Canvas/RightArrow"},
     [](MenuTest& t) { return t.TextOf("Canvas/Coins") == std::to_string(kMax) + "$"; }},
    {"TigerId50", "TigerSelection", [] { PrefsStore::SetInt("tigerID", 50); }, {"Canvas/RightArrow", "Canvas/LeftArrow"},
     [](MenuTest&) { return PrefsStore::GetInt("tigerID") == 1 && TigersSelection::tigerIndex == 0; }},
    {"NegativeCoinsModes", "ModeSelection", [] { PrefsStore::SetInt(PrefsKeys::kCoins, kMin); }, {"Canvas/SnowModeInfoButton"},
     [](MenuTest& t) { return t.TextOf("Canvas/Coins") == std::to_string(kMin) + "$" && !Shows(t, "Canvas/SnowModePanel"); }},
    {"UnlockedLevel0", "LevelSelectionQN", [] { PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, 0); }, {"Canvas/SnowLevels/Level2"},
     [](MenuTest& t) { return PrefsStore::GetInt(PrefsKeys::kUnlockedLevel) == 1 && Shows(t, "Canvas/LockLevelPanel"); }},
    {"UnlockedLevel99", "LevelSelectionQN", [] { PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, 99); }, {},
     [](MenuTest& t) { return !Shows(t, "Canvas/SnowLevels/Level10/Lock") && !Shows(t, "Canvas/SnowLevels/Level10/Marker"); }},
    {"UnlockedLevelLowest", "LevelSelectionQN", [] { PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, kMin); },
     {"Canvas/SnowLevels/Level1"},
     [](MenuTest& t) { return Shows(t, "Canvas/LockLevelPanel") && Shows(t, "Canvas/SnowLevels/Level1/Lock"); }},
    {"GreenUnlocked99", "LevelSelectionQN",
     [] {
       // The mode is a static, not a stored value, and has to be set before the load for the green
       // levels to be the ones shown.
       ModeSelectionScript::modeno = 1;
       PrefsStore::SetInt(PrefsKeys::kUnlockedLevelMode2, 99);
     },
     {},
     [](MenuTest& t) { return Shows(t, "Canvas/GreenLevels/Level10") && !Shows(t, "Canvas/GreenLevels/Level10/Lock"); }},
    {"NegativeEarningMenu", "MainMenu", [] { PrefsStore::SetInt(PrefsKeys::kTotalEarning, -7); }, {},
     [](MenuTest& t) { return t.TextOf("Canvas/TotalEarning") == "-7"; }},
    {"NegativeEarningAnimals", "MainMenu 1", [] { PrefsStore::SetInt(PrefsKeys::kTotalEarning, kMin); },
     {"Canvas/MainMenuPanel/ChooseButton", "Canvas/AnimalSelection/RightArrow", "Canvas/AnimalSelection/BuyButton"},
     [](MenuTest& t) { return Shows(t, "Canvas/AnimalSelection/InsufficientCashPanel"); }},
    {"SelectedAnimal0", "GamePlay", [] { PrefsStore::SetInt(PrefsKeys::kSelectedAnimal, 0); },
     {"Canvas/SpecsPanel/Animal5", "Canvas/SpecsPanel/Animal1"},
     [](MenuTest& t) { return Shows(t, "Animals/Deer") && !Shows(t, "Players/Bengal"); }},
    {"SelectedAnimal99", "GamePlay", [] { PrefsStore::SetInt(PrefsKeys::kSelectedAnimal, 99); }, {"Canvas/SpecsPanel/Animal5"},
     [](MenuTest& t) { return !Shows(t, "Animals/Deer") && t.TextOf("Canvas/SpecsPanel/Name").empty(); }},
    {"OddSoundAndQuality", "MenuQN",
     [] {
       // This row only asks that the settings still open; the clamped volume is checked in
       // OddStoreGuardedResults.
       PrefsStore::SetFloat(PrefsKeys::kSound, -3.0f);
       PrefsStore::SetInt(PrefsKeys::kQuality, 99);
     },
     {"Canvas/SettingsButton"},
     [](MenuTest& t) { return Shows(t, "Canvas/SettingsPanel"); }},
};

class StoreOutsideRanges : public MenuTest, public ::testing::WithParamInterface<OddStore> {};

// No screen breaks on a store holding values outside what it expects:
// each takes its guarded path and keeps running.
TEST_P(StoreOutsideRanges, ScreenKeepsRunning) {
  const OddStore& c = GetParam();
  c.store();
  Load(c.scene);
  Tick();
  for (const char* path : c.taps) {
    // Tap reports false for a widget that is not on screen, so this also proves that the odd value
    // left the button reachable.
    EXPECT_TRUE(Tap(path)) << path;
    RunFor(0.2f);
  }
  RunFor(1.0f);
  // No tap may leave the scene, not even Next with a tiger that could not be paid for.
  EXPECT_EQ(Scene(), c.scene);
  EXPECT_TRUE(c.check(*this));
}

// Google Test wants these names unique and made of letters, digits and underscores, which binds
// the name of every row.
INSTANTIATE_TEST_SUITE_P(Menus, StoreOutsideRanges, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, OddStoreGuardedResults) {
  PrefsStore::SetInt(PrefsKeys::kCoins, kMax);
  MakeAds();
  Load("TigerSelection");
  Tick();
  // Invoking the event stands in for a watched ad. The coins are already at the int maximum, so a
  // plain addition would overflow.
  AdsPluginScript::Instance->onRewardedAdComplete.Invoke();
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kCoins), kMax) << "a reward at the top stays at the top";

  PrefsStore::SetInt(PrefsKeys::kQuality, 99);
  PrefsStore::SetFloat(PrefsKeys::kSound, -3.0f);
  Load("MenuQN");
  ASSERT_TRUE(Tap("Canvas/SettingsButton"));
  Tick();
  EXPECT_EQ(BarOf("Canvas/SettingsPanel/Window/SoundSlider"), 0.0f) << "the slider clamps";
  EXPECT_GE(AudioListener::volume(), 0.0f);
}

}  // namespace
}  // namespace prowl::test
