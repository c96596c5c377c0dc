/*
 * Runs the gameplay scene through its first frames and checks what the start of a level decides:
 * which level object is active, whether the cutscene plays, and when the tiger and creatures
 * appear. Each test stores its preferences and sets the manager's fields after loading but before
 * the first tick, because Start runs in that tick and reads them. From there the tests step frames
 * of kDt and look at scene objects, time scale, cues and log lines on either side of each expected
 * moment.
 */
#include <algorithm>

#include "tests/levelplay/gamemanager/GameplayFixture.h"

namespace prowl::test {
namespace {

using LevelStart = GameplayTest;

TEST_F(LevelStart, RepeatVisitFreezesTimeUnderObjectiveThenSpawnsInRealTime) {
  LoadLevel(2);
  engine().Tick(kDt);

  EXPECT_FALSE(Active("Cutscene"));
  EXPECT_TRUE(Active("Canvas/ObjectivePanel"));
  EXPECT_FALSE(Active("Canvas/GamePlayPanel"));
  EXPECT_FALSE(Active("BgSound"));
  EXPECT_TRUE(Active("Cameras/MainCamera"));
  EXPECT_EQ(MinimapAlpha(), 0.0f);
  EXPECT_EQ(gm().currentLevel, 1);
  EXPECT_EQ(gm().totalanimal, 3);
  EXPECT_TRUE(Active("Levels/L2"));
  EXPECT_FALSE(Active("Levels/L1"));
  // Active() looks at the whole hierarchy, so with L2 itself active this shows that the boars are
  // switched off individually until the spawn.
  for (const char* c : {"Levels/L2/Boar1", "Levels/L2/Boar2", "Levels/L2/Boar3"}) EXPECT_FALSE(Active(c)) << c;
  EXPECT_FALSE(Active("Tiger"));
  EXPECT_EQ(gm().playercam, Obj("Cameras/PlayerVcam"));
  EXPECT_EQ(gm().eatingpos, Obj("Tiger/EatPos"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  const double frozenAt = Time::time();

  // Frozen time holds scaled waits, but the spawn runs on real time.
  RunFor(1.2f);
  EXPECT_FALSE(Active("Tiger")) << "the tiger appears only 1.3 s after the start";
  auto logs = LogTexts();
  auto index = std::find_if(logs.begin(), logs.end(), [](const std::string& l) { return l.rfind("Index", 0) == 0; });
  ASSERT_NE(index, logs.end());
  // The spawn point is random, so the test learns it from the log. Turning n back into text and
  // comparing whole lines rejects anything after the number: "Index1x" would parse as 1 but fail.
  const int n = std::stoi(index->substr(5));
  ASSERT_GE(n, 0);
  ASSERT_LT(n, 3);
  EXPECT_EQ(*index, "Index" + std::to_string(n));

  // With the first tick this makes about 1.42 s of real time, just past the 1.3 s spawn.
  RunFor(0.2f);
  EXPECT_TRUE(Active("Tiger"));
  for (const char* c : {"Levels/L2/Boar1", "Levels/L2/Boar2", "Levels/L2/Boar3"}) EXPECT_TRUE(Active(c)) << c;
  const Vector3 spawn = Obj("SpawnPoints/S" + std::to_string(n))->transform().position();
  EXPECT_EQ(Obj("Tiger")->transform().position(), spawn);
  EXPECT_EQ(gm().spawnpoint, Obj("SpawnPoints/S" + std::to_string(n)));
  EXPECT_EQ(Time::time(), frozenAt) << "scaled time must stay frozen under the objective";
  EXPECT_FALSE(gm().isGameStarted);

  // No tick follows the click, so the button's handler must do all of this before Click() returns.
  ASSERT_TRUE(Widget<Button>("Canvas/ObjectivePanel/OkButton").Click());
  EXPECT_TRUE(gm().isGameStarted);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Active("Canvas/ObjectivePanel"));
  EXPECT_TRUE(Active("Canvas/GamePlayPanel"));
  EXPECT_TRUE(Active("BgSound"));
  EXPECT_EQ(MinimapAlpha(), 1.0f);
  EXPECT_EQ(Cues(), std::vector<std::string>{"click"});
}

// The first two fields are the stored flag and the manager's override; cutsceneShown is the
// expected result.
struct CutsceneCase {
  int storedFirstTime;
  bool playCutscene;
  bool cutsceneShown;
};

void PrintTo(const CutsceneCase& c, std::ostream* os) {
  *os << "firstTime " << c.storedFirstTime << (c.playCutscene ? " forced" : "") << (c.cutsceneShown ? " shown" : " skipped");
}

class OpeningCutscene : public GameplayTest, public ::testing::WithParamInterface<CutsceneCase> {};

TEST_P(OpeningCutscene, ShownOnFirstVisitOrWhenForced) {
  const CutsceneCase c = GetParam();
  LoadLevel(1, /*cutsceneSeen=*/false);
  // Must come after LoadLevel and before the tick, while Start has yet to read the flag.
  PrefsStore::SetInt(PrefsKeys::kFirstTime, c.storedFirstTime);
  gm().Playcutscene = c.playCutscene;
  engine().Tick(kDt);

  // Showing the cutscene stores 1, so 0 becomes 1; a skipped one leaves the stored value alone.
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kFirstTime), c.cutsceneShown ? 1 : c.storedFirstTime);
  EXPECT_EQ(Active("Cutscene"), c.cutsceneShown);
  EXPECT_EQ(Active("Canvas/ObjectivePanel"), !c.cutsceneShown);
  EXPECT_FALSE(Active("Tiger"));
  if (!c.cutsceneShown) return;

  EXPECT_FALSE(Active("BgSound"));
  EXPECT_EQ(MinimapAlpha(), 0.0f);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the cutscene plays in running time";

  // The cutscene content calls StartGame when its three-second move ends.
  RunFor(2.9f);
  EXPECT_FALSE(Active("Canvas/ObjectivePanel"));
  RunFor(0.2f);
  EXPECT_FALSE(Active("Cutscene"));
  EXPECT_TRUE(Active("Canvas/ObjectivePanel"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The 1.3 s spawn wait counts from the cutscene's end, not from the scene load.
  RunFor(1.4f);
  EXPECT_TRUE(Active("Tiger"));
  EXPECT_TRUE(Active("Levels/L1/Deer1"));
}

INSTANTIATE_TEST_SUITE_P(Visits, OpeningCutscene,
                         ::testing::Values(CutsceneCase{0, false, true}, CutsceneCase{1, false, false},
                                           CutsceneCase{1, true, true}));

// Levels are stored counting from 1 while expectedIndex counts from 0, so stored level 3 gives
// index 2.
struct LevelChoice {
  int mode;
  int storedLevel;
  bool testing;
  int testinglevel;
  int expectedIndex;
  bool logsBadLevel;
};

void PrintTo(const LevelChoice& c, std::ostream* os) {
  *os << "mode " << c.mode << " level " << c.storedLevel << (c.testing ? " testing " + std::to_string(c.testinglevel) : "");
}

class LevelSelection : public GameplayTest, public ::testing::WithParamInterface<LevelChoice> {};

TEST_P(LevelSelection, PlaysTheModesStoredLevelOrTheTestingOne) {
  const LevelChoice c = GetParam();
  // Set before LoadLevel, which uses the mode to choose the key it writes the level under.
  ModeSelectionScript::modeno = c.mode;
  LoadLevel(c.storedLevel);
  // The other world's key must not be read.
  PrefsStore::SetInt(PrefsKeys::LevelKey(c.mode == 0 ? 1 : 0), 7);
  gm().testing = c.testing;
  gm().testinglevel = c.testinglevel;
  // Drops messages from loading, so the search below sees only what the first frame logs.
  ClearLog();
  engine().Tick(kDt);

  EXPECT_EQ(gm().currentLevel, c.expectedIndex);
  EXPECT_EQ(gm().modeno, 2);
  // Exactly one of the ten level objects may be active; index 9 means L10.
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(Active("Levels/L" + std::to_string(i)), i - 1 == c.expectedIndex) << "level object L" << i;
  auto logs = LogTexts();
  const bool logged = std::any_of(logs.begin(), logs.end(),
                                  [](const std::string& l) { return l.find("not in the level table") != std::string::npos; });
  EXPECT_EQ(logged, c.logsBadLevel);
  // A level outside the table must not stop the start: stored 0 plays index 0, stored 11 plays
  // index 9, and the tiger still spawns.
  RunFor(1.4f);
  EXPECT_TRUE(Active("Tiger"));
}

INSTANTIATE_TEST_SUITE_P(Keys, LevelSelection,
                         ::testing::Values(LevelChoice{0, 1, false, 0, 0, false},    // snow world, "level"
                                           LevelChoice{1, 3, false, 0, 2, false},    // green world, "level2"
                                           LevelChoice{0, 1, true, 2, 1, false},     // designer's testing level wins
                                           LevelChoice{0, 10, false, 0, 9, false},   // the last level
                                           LevelChoice{0, 0, false, 0, 0, true},     // never chosen: guarded
                                           LevelChoice{1, 11, false, 0, 9, true}));  // past the table: guarded

}  // namespace
}  // namespace prowl::test
