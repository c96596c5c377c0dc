/*
 * Strikes, kills and heals a tiger through PlayerTrigger and reads the outcome from its health,
 * the slider, the animator's triggers and the level manager. SetUp completes the tiger while it is
 * inactive and only then wakes it, so its first frame already sees a maximum of 100 and a damage
 * of 30. Delayed effects are pinned by running 0.05 s frames to just before and just after they
 * are due.
 */
#include "tests/levelplay/vitality/VitalityFixture.h"

namespace prowl {
namespace {

class PlayerTriggerTest : public test::VitalityTest {
 protected:
  void SetUp() override {
    VitalityTest::SetUp();
    trigger = tiger->AddComponent<PlayerTrigger>();
    trigger->maxhealth = 100;
    trigger->damage = 30;
    trigger->playerHealth = bar;
    StartTiger();
  }
  PlayerTrigger* trigger = nullptr;
};

TEST_F(PlayerTriggerTest, StartsFullAndIsTheInstance) {
  EXPECT_EQ(PlayerTrigger::instance.Get(), trigger);
  EXPECT_EQ(trigger->currenthealth, 100);
  EXPECT_FLOAT_EQ(slider->maxValue(), 100);
  EXPECT_EQ(trigger->gm.Get(), gm);
}

TEST_F(PlayerTriggerTest, StrikeTakesDamageWithEitherHitReaction) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    // The source is seeded again after the peek, so DamagePlayer makes the same draw: an odd
    // number gives hit1, an even one hit.
    std::string expected = NextVariant(seed, "hit", "hit1");
    anim->ResetTrigger("hit");
    anim->ResetTrigger("hit1");
    // Each round starts from full health: four strikes of 30 in a row would kill the tiger, and
    // the check after the loop expects one strike, 100 - 30 = 70.
    trigger->currenthealth = 100;
    trigger->DamagePlayer();
    SCOPED_TRACE(expected);
    EXPECT_TRUE(anim->GetBool(expected));
    EXPECT_FALSE(anim->GetBool(expected == "hit" ? "hit1" : "hit"));
  }
  EXPECT_EQ(trigger->currenthealth, 70);
  EXPECT_FALSE(trigger->Playerdead);
  test::VitalityTest::Seconds(0.6f);
  EXPECT_FLOAT_EQ(slider->value(), 70);
}

TEST_F(PlayerTriggerTest, DiesOnceAndLaterStrikesDoNotRestartTheDeath) {
  trigger->damage = 60;
  trigger->DamagePlayer();
  // The second 60 goes past zero, and health stops at 0 instead of -20.
  trigger->DamagePlayer();
  EXPECT_EQ(trigger->currenthealth, 0);
  EXPECT_TRUE(trigger->Playerdead);
  EXPECT_FALSE(PlayerHealthSystem::playerDead) << "the other health is not involved";

  Seconds(1.0f);
  trigger->DamagePlayer();  // a third lethal strike, a second after the first
  EXPECT_EQ(trigger->currenthealth, 0);
  Seconds(1.05f);
  std::string state = anim->GetCurrentStateName();
  EXPECT_TRUE(state == "Death" || state == "Death1") << state;
  EXPECT_TRUE(playCam->activeSelf()) << "this death switches no camera";
  EXPECT_FALSE(deathCam->activeSelf());
  EXPECT_FALSE(gm->isLevelFailed) << "nor fails the level by itself";
  Seconds(2.0f);
  EXPECT_FALSE(anim->GetBool("death") || anim->GetBool("death1")) << "one death trigger only";
}

TEST_F(PlayerTriggerTest, StrikesOnADeadTigerAreIgnored) {
  trigger->damage = 150;
  trigger->DamagePlayer();
  // The lethal strike may have set a reaction itself; with both cleared, only the next strike is
  // judged.
  anim->ResetTrigger("hit");
  anim->ResetTrigger("hit1");
  trigger->DamagePlayer();
  EXPECT_EQ(trigger->currenthealth, 0);
  EXPECT_FALSE(anim->GetBool("hit") || anim->GetBool("hit1")) << "no hit reaction on the dead tiger";
}

TEST_F(PlayerTriggerTest, FullHealFromBelowAndAtFull) {
  trigger->DamagePlayer();
  trigger->ShowgamePlayPanel();
  // The heal lands between 1.45 s and 1.55 s, the panel between 2.45 s and 2.55 s.
  Seconds(1.45f);
  EXPECT_EQ(trigger->currenthealth, 70);
  Seconds(0.1f);
  EXPECT_EQ(trigger->currenthealth, 100);
  Seconds(0.9f);  // 2.45 s
  EXPECT_FALSE(panel->activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(slider->value(), 100);

  panel->SetActive(false);
  trigger->ShowgamePlayPanel();
  Seconds(0.95f);
  EXPECT_FALSE(panel->activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(panel->activeSelf()) << "already full: the panel after 1 s";
}

}  // namespace
}  // namespace prowl
