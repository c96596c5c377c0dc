#include <algorithm>

#include "platform/vcam.h"
#include "tests/levelplay/gamemanager/GameplayFixture.h"

namespace prowl::test {
namespace {

using Kills = GameplayTest;

int Count(const std::vector<std::string>& cues, const std::string& clip) {
  return static_cast<int>(std::count(cues.begin(), cues.end(), clip));
}

TEST_F(Kills, FirstKillOfThreeShowsTheMessageThenHealsAndBringsThePanelBack) {
  PlayLevel(2);
  Health().DamagePlayer(30);
  // The tiger eats its prey under the eating camera.
  Obj("Cameras/PlayerVcam")->SetActive(false);
  Obj("Cameras/EatingVcam")->SetActive(true);
  const Vector3 boarAt = Obj("Levels/L2/Boar1")->transform().position();

  Kill("Levels/L2/Boar1");

  EXPECT_EQ(gm().dead, 1);
  EXPECT_EQ(gm().alive, 2);
  EXPECT_EQ(gm().earning, 200);
  EXPECT_TRUE(Active("Canvas/EnemyKilledMsg"));
  EXPECT_FALSE(Active("Canvas/GamePlayPanel"));
  EXPECT_EQ(MinimapAlpha(), 0.0f);
  auto& marker = Widget<MinimapMarker>("Levels/L2/Boar1");
  EXPECT_FALSE(marker.showCircleArea);
  EXPECT_FALSE(marker.visible);
  ASSERT_TRUE(gm().enemyDeathEffect);
  EXPECT_EQ(gm().enemyDeathEffect->transform().position(), boarAt);
  EXPECT_FALSE(gm().enemyDeathEffect->isPlaying());
  const int burstsBefore = gm().enemyDeathEffect->playCount();

  // The corpse stays 3 s, then goes; the death burst follows 0.1 s later.
  RunFor(2.9f);
  EXPECT_TRUE(Active("Levels/L2/Boar1"));
  RunFor(0.15f);
  EXPECT_FALSE(Active("Levels/L2/Boar1"));
  EXPECT_EQ(gm().enemyDeathEffect->playCount(), burstsBefore);
  RunFor(0.1f);
  EXPECT_EQ(gm().enemyDeathEffect->playCount(), burstsBefore + 1);
  EXPECT_TRUE(gm().enemyDeathEffect->isPlaying());

  RunFor(0.7f);  // 3.85 s after the kill
  EXPECT_TRUE(Active("Cameras/EatingVcam"));
  EXPECT_EQ(Widget<CameraNoise>("Cameras/EatingVcam").profile, "Handheld");
  RunFor(0.2f);  // past 4 s: eating ends
  EXPECT_FALSE(Active("Cameras/EatingVcam"));
  EXPECT_TRUE(Active("Cameras/PlayerVcam"));
  EXPECT_TRUE(Active("BgSound"));
  EXPECT_TRUE(Widget<CameraNoise>("Cameras/EatingVcam").profile.empty());
  EXPECT_FALSE(gm().isLevelCompleted);
  EXPECT_FALSE(Active("Canvas/GamePlayPanel"));

  // Healing: +20 after 2 s, the panel 4.5 s after the kill sequence ended.
  RunFor(4.3f);
  EXPECT_EQ(Health().CurrentHealth, 90);
  EXPECT_FALSE(Active("Canvas/GamePlayPanel"));
  RunFor(0.3f);
  EXPECT_TRUE(Active("Canvas/GamePlayPanel"));
  EXPECT_EQ(MinimapAlpha(), 1.0f);
  EXPECT_FALSE(gm().isLevelCompleted);
  EXPECT_EQ(gm().alive, 2);
}

TEST_F(Kills, TwoKillsOneSecondApartCompleteTheLevelOnce) {
  AdsPluginScript& ads = MakeAds();
  PrefsStore::SetInt(PrefsKeys::kCoins, 50);
  PlayLevel(1);

  Kill("Levels/L1/Deer1");
  RunFor(1.0f);
  Kill("Levels/L1/Deer2");
  EXPECT_EQ(gm().alive, 0);
  EXPECT_EQ(gm().earning, 400);

  RunFor(2.9f);  // the first kill's sequence is still waiting
  EXPECT_FALSE(gm().isLevelCompleted);
  EXPECT_EQ(ads.adCounter, 0);
  RunFor(0.2f);
  ASSERT_TRUE(gm().isLevelCompleted);
  EXPECT_EQ(ads.adCounter, 1);
  const int paid = PrefsStore::GetInt(PrefsKeys::kCoins);
  EXPECT_EQ(paid, 50 + 400 + gm().bonus);

  // The second kill's sequence ends a second later: asks for an ad, pays nothing.
  RunFor(1.0f);
  EXPECT_EQ(ads.adCounter, 2);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kCoins), paid);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kUnlockedLevel), 2);

  // A tiger death after the win does not fail the level.
  gm().LevelFailedFunction();
  EXPECT_FALSE(gm().isLevelFailed);
  EXPECT_EQ(ads.adCounter, 3);

  // One victory sequence: two roars and one completion cue in all.
  RunFor(20.0f);
  const auto cues = Cues();
  EXPECT_EQ(Count(cues, "roar"), 2);
  EXPECT_EQ(Count(cues, "level_completed"), 1);
  EXPECT_EQ(Count(cues, "level_failed"), 0);
}

// Nothing counts a kill outside a level, but the corpse must still go.
TEST_F(Kills, CreatureDyingWithoutALevelManagerIsStillPutAway) {
  Ref<GameObject> deer = CreateGameObject("StrayDeer");
  Ref<MinimapMarker> marker = deer->AddComponent<MinimapMarker>();
  Ref<CreatureAgent> agent = deer->AddComponent<CreatureAgent>();
  engine().Tick(kDt);
  ASSERT_FALSE(GameManager::instance);

  agent->ApplyDamage(1000, AttackerType::Player, nullptr, Vector3{}, false);
  EXPECT_FALSE(marker->visible);
  RunFor(2.9f);
  EXPECT_TRUE(deer->activeSelf());
  RunFor(0.15f);
  EXPECT_FALSE(deer->activeSelf());
}

TEST_F(Kills, TargetCircleSitsUnderTheCreatureWhoseBarShows) {
  PlayLevel(1);
  ParticleSystem* circle = gm()._circleparticles;
  ASSERT_NE(circle, nullptr);
  EXPECT_FALSE(circle->isPlaying()) << "made stopped at start";

  auto& deer2 = Agent("Levels/L1/Deer2");
  deer2.ShowHealthBar(true);
  EXPECT_EQ(circle->transform().parent(), &deer2.transform());
  EXPECT_EQ(circle->transform().position(), deer2.transform().position());
  EXPECT_TRUE(circle->isPlaying());

  deer2.ShowHealthBar(false);
  EXPECT_FALSE(circle->isPlaying());

  auto& deer1 = Agent("Levels/L1/Deer1");
  deer1.ShowHealthBar(true);
  EXPECT_EQ(circle->transform().parent(), &deer1.transform());
  EXPECT_EQ(circle->transform().position(), deer1.transform().position());
  EXPECT_TRUE(circle->isPlaying());
}

}  // namespace
}  // namespace prowl::test
