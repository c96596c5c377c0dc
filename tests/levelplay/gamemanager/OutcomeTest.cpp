#include <algorithm>
#include <cctype>

#include "tests/levelplay/gamemanager/GameplayFixture.h"

namespace prowl::test {
namespace {

using Completion = GameplayTest;
using Failure = GameplayTest;

TEST_F(Completion, ThreeKillsPayEarningPlusABonusBelowIt) {
  PrefsStore::SetInt(PrefsKeys::kCoins, 1000);
  PlayLevel(2);
  for (const char* boar : {"Levels/L2/Boar1", "Levels/L2/Boar2", "Levels/L2/Boar3"}) {
    Kill(boar);
    RunFor(0.5f);
  }
  RunFor(3.0f);  // the last kill's sequence has ended

  ASSERT_TRUE(gm().isLevelCompleted);
  EXPECT_EQ(gm().earning, 600);
  EXPECT_GE(gm().bonus, 100);
  EXPECT_LT(gm().bonus, 600);
  EXPECT_EQ(gm().Coins, 1000 + 600 + gm().bonus);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kCoins), gm().Coins);
  EXPECT_FALSE(Active("Canvas/GamePlayPanel"));
  EXPECT_FALSE(Active("BgSound"));
  EXPECT_EQ(MinimapAlpha(), 0.0f);
}

// Many draws against one stored balance: each payment is earning + bonus,
// the bonus in [100, earning), or exactly 100 when there is no room.
TEST_F(Completion, BonusStaysInItsRangeOverManyDraws) {
  PlayLevel(1);
  struct Row {
    int earning, lo, hi;  // bonus in [lo, hi]
  };
  for (Row row : {Row{200, 100, 199}, Row{600, 100, 599}, Row{100, 100, 100}}) {
    for (int draw = 0; draw < 500; ++draw) {
      const int before = PrefsStore::GetInt(PrefsKeys::kCoins);
      gm().isLevelCompleted = false;
      gm().earning = row.earning;
      gm().LevelCompletedFunction();
      ASSERT_GE(gm().bonus, row.lo) << "earning " << row.earning;
      ASSERT_LE(gm().bonus, row.hi) << "earning " << row.earning;
      ASSERT_EQ(PrefsStore::GetInt(PrefsKeys::kCoins), before + row.earning + gm().bonus);
    }
  }
}

struct UnlockCase {
  int mode;
  int level;      // stored level of the mode, played
  int unlocked;   // stored unlocked level of the mode
  int expected;   // unlocked level after the win
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
  *os << "mode " << c.mode << " level " << c.level << " unlocked " << c.unlocked;
}

class UnlockRule : public GameplayTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockRule, OnlyTheHighestUnlockedLevelOpensTheNext) {
  const UnlockCase c = GetParam();
  ModeSelectionScript::modeno = c.mode;
  LoadLevel(c.level);
  PrefsStore::SetInt(PrefsKeys::UnlockedLevelKey(c.mode), c.unlocked);
  const int otherMode = c.mode == 0 ? 1 : 0;
  PrefsStore::SetInt(PrefsKeys::UnlockedLevelKey(otherMode), 4);
  ConfirmObjective();
  ClearLog();

  gm().LevelCompletedFunction();

  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::UnlockedLevelKey(c.mode)), c.expected);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::UnlockedLevelKey(otherMode)), 4);
  // The green world logs its unlocked level as a bare number; the snow world logs none.
  const auto logs = LogTexts();
  EXPECT_EQ(std::count(logs.begin(), logs.end(), std::to_string(c.expected)), c.mode == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Worlds, UnlockRule,
                         ::testing::Values(UnlockCase{0, 3, 3, 4},     // highest unlocked: one more
                                           UnlockCase{0, 10, 10, 11},  // no upper bound
                                           UnlockCase{0, 2, 5, 5},     // an older level: nothing
                                           UnlockCase{1, 4, 4, 5},
                                           UnlockCase{1, 10, 10, 11},
                                           UnlockCase{1, 1, 3, 3}));

// The designer's testing level opens the next one only when it is also the
// stored level: both halves of the rule must hold.
TEST_F(Completion, TestingLevelUnlocksOnlyWhenItIsTheStoredHighestLevel) {
  struct Row {
    int stored, unlocked, testinglevel, expected;
  };
  for (Row row : {Row{3, 3, 1, 3}, Row{1, 3, 3, 3}, Row{3, 3, 3, 4}}) {
    LoadLevel(row.stored);
    PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, row.unlocked);
    gm().testing = true;
    gm().testinglevel = row.testinglevel;
    ConfirmObjective();
    gm().LevelCompletedFunction();
    ASSERT_TRUE(gm().isLevelCompleted);
    EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kUnlockedLevel), row.expected)
        << "stored " << row.stored << ", unlocked " << row.unlocked << ", testing " << row.testinglevel;
  }
}

TEST_F(Completion, VictorySequenceCountsTheRewardsUpAndFliesThePooledCoins) {
  PrefsStore::SetInt(PrefsKeys::kCoins, 500);
  PlayLevel(1);
  Kill("Levels/L1/Deer1");
  Kill("Levels/L1/Deer2");
  ASSERT_TRUE(RunUntil([&] { return gm().isLevelCompleted; }, 4.1f));
  const int bonus = gm().bonus;
  const int coins = gm().Coins;
  ASSERT_EQ(coins, 500 + 400 + bonus);

  RunFor(1.9f);
  EXPECT_TRUE(Active("Cameras/PlayerVcam"));
  EXPECT_FALSE(Active("Cameras/VictoryVcam"));
  RunFor(0.2f);  // 2.1 s
  EXPECT_FALSE(Active("Cameras/PlayerVcam"));
  EXPECT_TRUE(Active("Cameras/VictoryVcam"));
  RunFor(6.4f);  // 8.5 s: the banner
  EXPECT_TRUE(Active("Canvas/LevelCompletedImage"));
  EXPECT_FALSE(Active("Canvas/LevelCompletedPanel"));
  RunFor(3.6f);  // 12.1 s: the panel
  EXPECT_FALSE(Active("Canvas/LevelCompletedImage"));
  EXPECT_TRUE(Active("Canvas/LevelCompletedPanel"));
  EXPECT_TRUE(Active("Tiger"));
  RunFor(1.0f);  // 13.1 s
  EXPECT_FALSE(Active("Tiger"));

  RunFor(0.9f);  // 14.0 s: the bonus counts up with scrambled digits
  const std::string midway = TextOf("Canvas/BonusText");
  EXPECT_TRUE(std::all_of(midway.begin(), midway.end(), [](char ch) { return ch == ' ' || std::isdigit(ch); }))
      << midway;
  RunFor(0.6f);  // 14.6 s
  EXPECT_EQ(TextOf("Canvas/BonusText"), " " + std::to_string(bonus));
  RunFor(1.1f);  // 15.7 s
  EXPECT_EQ(TextOf("Canvas/LevelCompletedPanel/ScoreText"), " 400");

  // Eight coins asked for, five in the pool: five fly.
  RunFor(0.1f);  // 15.8 s
  auto& flight = Widget<CoinsManager>("Canvas/CoinFlight");
  int flying = 0;
  for (int i = 0; i < flight.transform().childCount(); ++i)
    flying += flight.transform().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(flying, 5);
  EXPECT_TRUE(flight.coinsQueue.empty());
  RunFor(1.0f);
  EXPECT_EQ(flight.coinsQueue.size(), 5u) << "landed coins go back to the pool";

  RunFor(2.0f);  // 18.8 s
  EXPECT_EQ(TextOf("Canvas/LevelCompletedPanel/FinalScoreText"), " " + std::to_string(coins));
  // The panel's three stars each sound as they appear, before the count-up.
  EXPECT_EQ(Cues(), (std::vector<std::string>{"click", "roar", "roar", "level_completed", "star", "star", "star",
                                              "coin_count", "coin_count", "coin_count", "coin_count"}));
  const auto& played = engine().GetSystem<AudioSystem>().played();
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played[played.size() - 1].frame, played[played.size() - 2].frame) << "the final count plays twice at once";
}

TEST_F(Completion, CoinFlightUsesOnlyIdleCoinsAndRequeuesThemOnLanding) {
  PlayLevel(1);
  auto& flight = Widget<CoinsManager>("Canvas/CoinFlight");
  ASSERT_EQ(flight.coinsQueue.size(), 5u);
  std::vector<GameObject*> coins;
  for (int i = 0; i < flight.transform().childCount(); ++i) coins.push_back(&flight.transform().GetChild(i)->gameObject());
  ASSERT_EQ(coins.size(), 5u);
  for (GameObject* c : coins) EXPECT_FALSE(c->activeSelf());

  const Vector3 from{-200, 10, 5}, to{300, 200, 0};
  flight.AddCoins(from, to);
  std::vector<Vector3> launched;
  for (GameObject* c : coins) {
    ASSERT_TRUE(c->activeSelf());
    const Vector3 p = c->transform().position();
    EXPECT_GE(p.x, from.x - flight.spread);
    EXPECT_LE(p.x, from.x + flight.spread);
    EXPECT_EQ(p.y, from.y);
    EXPECT_EQ(p.z, from.z);
    launched.push_back(p);
  }
  // Every coin is in the air: a second launch has none to send.
  flight.AddCoins(Vector3{0, 0, 0}, Vector3{1, 1, 1});
  EXPECT_TRUE(flight.coinsQueue.empty());

  RunFor(0.55f);  // shorter than the shortest flight
  for (GameObject* c : coins) EXPECT_TRUE(c->activeSelf());
  RunFor(0.5f);  // longer than the longest
  for (GameObject* c : coins) {
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->transform().position(), to);
  }
  EXPECT_EQ(flight.coinsQueue.size(), 5u);

  flight.AddCoins(from, to);
  for (GameObject* c : coins) EXPECT_TRUE(c->activeSelf()) << "requeued coins fly again";
}

TEST_F(Failure, DrowningFailsTheLevelShowsTheEarningAndRefusesALaterWin) {
  PrefsStore::SetInt(PrefsKeys::kCoins, 300);
  PlayLevel(1);
  Health().DamagePlayer(30);
  Kill("Levels/L1/Deer1");
  RunFor(0.1f);

  // Into the lake: the trigger kills the tiger with its health as it was.
  Obj("Tiger")->transform().SetPosition(Obj("Lake")->transform().position());
  RunFor(0.1f);
  EXPECT_TRUE(PlayerHealthSystem::playerDead);
  EXPECT_EQ(Health().CurrentHealth, 70);
  EXPECT_TRUE(Active("Cameras/DeathVcam"));
  EXPECT_FALSE(Active("Cameras/PlayerVcam"));

  // The death animation's end calls the failure.
  ASSERT_TRUE(RunUntil([&] { return gm().isLevelFailed; }, 6.0f));
  EXPECT_FALSE(Active("BgSound"));
  EXPECT_FALSE(Active("Canvas/GamePlayPanel"));
  EXPECT_EQ(MinimapAlpha(), 0.0f);
  EXPECT_FALSE(Active("Canvas/LevelFailImage"));

  RunFor(1.1f);
  EXPECT_TRUE(Active("Canvas/LevelFailImage"));
  auto cues = Cues();
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "level_failed"), 1);
  RunFor(2.0f);  // 3.1 s
  EXPECT_FALSE(Active("Canvas/LevelFailImage"));
  EXPECT_FALSE(Active("Canvas/LevelFailedPanel"));
  RunFor(0.5f);  // 3.6 s
  EXPECT_TRUE(Active("Canvas/LevelFailedPanel"));
  RunFor(1.7f);
  EXPECT_EQ(TextOf("Canvas/BonusText"), " 200");
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kCoins), 300) << "nothing is paid on failure";

  // The last creature dies after the failure: its win is refused.
  Kill("Levels/L1/Deer2");
  EXPECT_EQ(gm().alive, 0);
  RunFor(4.2f);
  EXPECT_FALSE(gm().isLevelCompleted);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kCoins), 300);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kUnlockedLevel), 1);
  RunFor(13.0f);
  EXPECT_FALSE(Active("Canvas/LevelCompletedPanel"));
  cues = Cues();
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "roar"), 0);
}

}  // namespace
}  // namespace prowl::test
