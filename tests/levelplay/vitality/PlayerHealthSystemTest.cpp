/*
 * Checks the tiger's health from start to death: blows, the hit overlay, healing after a kill,
 * drowning and strikes by a creature. StartTiger sets the system going, then a test calls
 * DamagePlayer or PlayerHealingSys and lets time run with Seconds, whose waits add up. Health
 * changes at once on a blow, but bar, label, panel and death animation follow on their own delays,
 * so many checks sit just before and just after such a moment. playerDead is static and shared by
 * all tigers.
 */
#include <cmath>
#include <vector>

#include "platform/creature_ai.h"
#include "engine/core/PrefabData.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "tests/levelplay/vitality/VitalityFixture.h"

namespace prowl {
namespace {

using test::kDt;
using PlayerHealthSystemTest = test::VitalityTest;

// The animator may be given either death variant, so both triggers count. A trigger reads false
// again once a transition has used it.
bool AnyDeathTrigger(const Animator& anim) { return anim.GetBool("death") || anim.GetBool("death1"); }

TEST_F(PlayerHealthSystemTest, StartsFullWithTheBarAtMaximum) {
  health->MaxtHealth = 120;
  PlayerHealthSystem::playerDead = true;  // left over from the last tiger
  StartTiger();
  EXPECT_EQ(health->CurrentHealth, 120);
  EXPECT_EQ(text->text, "120");
  EXPECT_FLOAT_EQ(slider->maxValue(), 120);
  EXPECT_FLOAT_EQ(slider->value(), 120);
  EXPECT_FALSE(PlayerHealthSystem::playerDead);
  EXPECT_EQ(health->gm.Get(), gm);
  EXPECT_EQ(health->anim.Get(), anim);
}

TEST_F(PlayerHealthSystemTest, BlowOfThirtyAtFullHealth) {
  StartTiger();
  int damageEvents = 0;
  health->DamageEvent.AddListener([&] { ++damageEvents; });

  // Both variants of the hit reaction, each from a seed that picks it.
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    std::string expected = NextVariant(seed, "hit", "hit1");
    // Each round starts alike. Without the reset, four blows of 30 would use up the 100 points,
    // and a trigger left from an earlier round would upset the check that the other variant is not
    // set.
    health->CurrentHealth = 100;
    anim->ResetTrigger("hit");
    anim->ResetTrigger("hit1");
    health->DamagePlayer(30);
    SCOPED_TRACE(expected);
    EXPECT_TRUE(anim->GetBool(expected));
    EXPECT_FALSE(anim->GetBool(expected == "hit" ? "hit1" : "hit"));
  }
  EXPECT_EQ(health->CurrentHealth, 70);
  EXPECT_EQ(text->text, "70");
  EXPECT_EQ(damageEvents, 4);
  EXPECT_FALSE(PlayerHealthSystem::playerDead);
  EXPECT_EQ(PlayedCount("tigerhit"), 4);
}

TEST_F(PlayerHealthSystemTest, HitOverlayFadesInThenOut) {
  StartTiger();
  health->DamagePlayer(30);
  EXPECT_TRUE(overlay->gameObject().activeSelf());

  Seconds(0.5f);
  EXPECT_GT(overlay->color.a, 0.0f);
  EXPECT_LT(overlay->color.a, 0.4f);
  Seconds(0.55f);  // 1.05 s: faded in, not yet fading out
  EXPECT_NEAR(overlay->color.a, 0.4f, 1e-4);
  Seconds(0.4f);  // 1.45 s: fading out since 1.1 s
  EXPECT_GT(overlay->color.a, 0.0f);
  EXPECT_LT(overlay->color.a, 0.4f);
  Seconds(0.45f);  // 1.9 s: out by 1.8 s
  EXPECT_NEAR(overlay->color.a, 0.0f, 1e-4);
}

TEST_F(PlayerHealthSystemTest, BarEasesToTheNewHealthOverHalfASecond) {
  StartTiger();
  health->DamagePlayer(30);
  EXPECT_FLOAT_EQ(slider->value(), 100) << "the bar moves from the next frame on";
  std::vector<float> seen;
  for (int i = 0; i < 9; ++i) {
    engine().Tick(kDt);
    seen.push_back(slider->value());
  }
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]);
  EXPECT_GT(seen.back(), 70) << "still easing at 0.45 s";
  bool fractional = false;
  for (float v : seen) fractional |= v != std::round(v);
  EXPECT_TRUE(fractional) << "the ease is not snapped to whole numbers";
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(slider->value(), 70);
}

TEST_F(PlayerHealthSystemTest, HealAfterKillBelowFull) {
  StartTiger();
  health->DamagePlayer(5);
  ASSERT_EQ(text->text, "95");
  // A heal counts after 2 s, shows in number and bar after 2.5 s, and after 4.5 s swaps the label
  // for the panel. 95 + 20 would be 115, so it is cut to 100.
  health->PlayerHealingSys();

  Seconds(1.95f);
  EXPECT_EQ(health->CurrentHealth, 95);
  EXPECT_FALSE(label->activeSelf());
  Seconds(0.1f);  // 2.05 s
  EXPECT_EQ(health->CurrentHealth, 100) << "at most 20, never above full";
  EXPECT_TRUE(label->activeSelf());
  Seconds(0.5f);  // 2.55 s: number and bar follow half a second later
  EXPECT_EQ(text->text, "100");
  Seconds(1.85f);  // 4.4 s
  EXPECT_TRUE(label->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  Seconds(0.15f);  // 4.55 s
  EXPECT_FALSE(label->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(slider->value(), 100);
}

TEST_F(PlayerHealthSystemTest, HealIsTwentyPointsAndShowsLaterThanItCounts) {
  StartTiger();
  // Set directly, so the number is not updated and has to be written by hand. 50 + 20 = 70 stays
  // below the cap, which shows the full amount.
  health->CurrentHealth = 50;
  text->text = "50";
  health->PlayerHealingSys();
  Seconds(2.05f);
  EXPECT_EQ(health->CurrentHealth, 70);
  EXPECT_EQ(text->text, "50") << "the number waits for the effect";
  Seconds(0.5f);
  EXPECT_EQ(text->text, "70");
}

TEST_F(PlayerHealthSystemTest, HealEffectIsMadeStoppedAndPlaysAtTheTiger) {
  // A template built in code: an effect that starts playing as it wakes.
  struct EffectTemplate : PrefabData {};
  auto data = std::make_shared<EffectTemplate>();
  data->name = "HealSparkles";
  health->healparticle = Prefab(data);
  // Has to be in place before StartTiger, which creates the effect from the prefab.
  engine().SetInstantiator([](const PrefabData& d, Transform* parent) {
    GameObject* go = CreateGameObject(d.name, parent);
    go->AddComponent<ParticleSystem>();
    return go;
  });
  StartTiger();
  ParticleSystem* effect = health->healparti.Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->isPlaying());
  // Playing on wake may have counted already, so the test looks for one more play, not for a fixed
  // count.
  int playsBefore = effect->playCount();

  // Moved after the effect was made, so the match below shows that the heal places it, not its
  // creation.
  tiger->transform().SetPosition({5, 0, 3});
  health->CurrentHealth = 80;
  health->PlayerHealingSys();
  Seconds(2.05f);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(effect->playCount(), playsBefore + 1);
  // The tiger stands where it was put, settled onto the ground below it.
  const Vector3 at = tiger->transform().position();
  EXPECT_EQ(effect->transform().position(), at);
  EXPECT_FLOAT_EQ(at.x, 5);
  EXPECT_FLOAT_EQ(at.z, 3);
  EXPECT_NEAR(at.y, -0.1f, 0.02f);
}

TEST_F(PlayerHealthSystemTest, HealAtFullOnlyBringsThePanelBack) {
  StartTiger();
  health->PlayerHealingSys();
  Seconds(1.95f);
  EXPECT_FALSE(panel->activeSelf());
  // With nothing to gain, the panel returns at the 2 s mark instead of 4.5 s.
  Seconds(0.1f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(label->activeSelf());
  Seconds(3.0f);
  EXPECT_FALSE(label->activeSelf()) << "no health-gain label at all";
  EXPECT_EQ(health->CurrentHealth, 100);
}

TEST_F(PlayerHealthSystemTest, LethalBlowSwitchesCamerasThenDies) {
  StartTiger();
  health->DamagePlayer(30);
  // 100 - 30 - 80 would be -10; health stops at 0. The cameras switch within the call, while the
  // death animation waits 1.5 s.
  health->DamagePlayer(80);
  EXPECT_EQ(health->CurrentHealth, 0);
  EXPECT_EQ(text->text, "0");
  EXPECT_TRUE(PlayerHealthSystem::playerDead);
  EXPECT_FALSE(playCam->activeSelf());
  EXPECT_TRUE(deathCam->activeSelf());

  Seconds(1.45f);
  // rfind with position 0 tests for a prefix, so neither Death nor Death1 may be playing yet.
  EXPECT_EQ(anim->GetCurrentStateName().rfind("Death", 0), std::string::npos);
  Seconds(0.1f);
  std::string state = anim->GetCurrentStateName();
  EXPECT_TRUE(state == "Death" || state == "Death1") << state;
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_FALSE(gm->isLevelFailed) << "the level fails when the death has played";

  // The death clip calls PlayerDeathFunction half-way (its content).
  Seconds(2.5f);
  EXPECT_TRUE(gm->isLevelFailed);
}

TEST_F(PlayerHealthSystemTest, EachFurtherLethalBlowStartsTheDeathAgain) {
  StartTiger();
  health->DamagePlayer(100);
  Seconds(1.55f);
  ASSERT_FALSE(AnyDeathTrigger(*anim)) << "the first death trigger was taken by the animator";

  // Someone brings the play camera back; the next lethal blow switches again.
  playCam->SetActive(true);
  deathCam->SetActive(false);
  // Health is already 0, yet the blow switches the cameras and sets a death trigger again.
  health->DamagePlayer(10);
  EXPECT_EQ(health->CurrentHealth, 0);
  EXPECT_FALSE(playCam->activeSelf());
  EXPECT_TRUE(deathCam->activeSelf());
  Seconds(1.55f);
  // The dying tiger does not leave its death state, so the repeated trigger stays up.
  EXPECT_TRUE(AnyDeathTrigger(*anim));
}

TEST_F(PlayerHealthSystemTest, DeadTigerIsNotHealed) {
  StartTiger();
  health->DamagePlayer(150);
  health->PlayerHealingSys();
  // Longer than the 4.5 s a heal takes, so no late step is missed.
  Seconds(5.0f);
  EXPECT_EQ(health->CurrentHealth, 0);
  EXPECT_FALSE(label->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PlayerHealthSystemTest, DeathDuringAHealStopsIt) {
  StartTiger();
  health->CurrentHealth = 40;
  health->PlayerHealingSys();
  Seconds(2.05f);
  EXPECT_EQ(health->CurrentHealth, 60);
  // This falls between the gain at 2 s and the number at 2.5 s. The steps still to come must not
  // run, or 60 would be written over the 0 and the panel would return.
  health->DamagePlayer(60);
  Seconds(3.0f);
  EXPECT_EQ(health->CurrentHealth, 0);
  EXPECT_EQ(text->text, "0");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(label->activeSelf());
}

TEST_F(PlayerHealthSystemTest, WaterKillsWithHealthUnchanged) {
  StartTiger();
  health->DamagePlayer(30);
  tiger->AddComponent<CapsuleCollider>();
  GameObject* pond = CreateGameObject("Pond");
  pond->SetTag("water");
  auto* water = pond->AddComponent<BoxCollider>();
  water->isTrigger = true;
  water->size = {10, 2, 10};
  GameObject* bush = CreateGameObject("Bush");
  // The pond reaches 5 units from its centre, so at 20 the tiger touches the bush alone: a trigger
  // without the water tag must do nothing.
  bush->transform().SetPosition({20, 0, 0});
  bush->AddComponent<BoxCollider>()->isTrigger = true;

  tiger->transform().SetPosition({20, 0, 0});  // into the bush: nothing
  Seconds(0.2f);
  EXPECT_TRUE(playCam->activeSelf());
  EXPECT_FALSE(PlayerHealthSystem::playerDead);

  tiger->transform().SetPosition({0, 0, 0});
  Seconds(0.1f);
  EXPECT_EQ(health->CurrentHealth, 70);
  EXPECT_EQ(text->text, "70");
  EXPECT_FALSE(playCam->activeSelf());
  EXPECT_TRUE(deathCam->activeSelf());
  EXPECT_TRUE(PlayerHealthSystem::playerDead) << "creatures stop striking a drowned tiger";
  Seconds(1.5f);
  std::string state = anim->GetCurrentStateName();
  EXPECT_TRUE(state == "Death" || state == "Death1") << state;
  // Drowning takes no points: 100 - 30 from the first blow still stands.
  EXPECT_EQ(health->CurrentHealth, 70);
}

TEST_F(PlayerHealthSystemTest, CreatureBlowsLandUntilTheTigerDies) {
  StartTiger();
  int damageEvents = 0;
  health->DamageEvent.AddListener([&] { ++damageEvents; });
  GameObject* wolf = CreateGameObject("Wolf");
  wolf->transform().SetPosition({1, 0, 0});
  auto* agent = wolf->AddComponent<CreatureAgent>();
  agent->attackDamage = 40;
  agent->attackInterval = 1;
  agent->target = tiger;

  engine().Tick(kDt);
  // The first blow lands in the first frame, then one follows each second: 100, 60, 20, 0.
  EXPECT_EQ(health->CurrentHealth, 60);
  Seconds(1.0f);
  EXPECT_EQ(health->CurrentHealth, 20);
  Seconds(1.0f);
  EXPECT_EQ(health->CurrentHealth, 0);
  EXPECT_TRUE(PlayerHealthSystem::playerDead);
  Seconds(3.0f);
  EXPECT_EQ(agent->blowsDealt(), 3) << "no blow on a dead tiger";
  // Two events for three blows: the lethal one does not raise DamageEvent.
  EXPECT_EQ(damageEvents, 2);
}

// The fixture still makes a slider, but the health system gets no bar that drives it.
class PlayerHealthWithoutBarTest : public test::VitalityTest {
  bool WithBar() const override { return false; }
};

TEST_F(PlayerHealthWithoutBarTest, EverythingButTheBarStillWorks) {
  slider->SetMaxValue(100);
  // 55 is none of the values this tiger's health takes (100, 70, 90, 0), so any write to the
  // slider would show.
  slider->SetValue(55);
  StartTiger();
  health->DamagePlayer(30);
  health->PlayerHealingSys();
  Seconds(4.6f);
  EXPECT_EQ(health->CurrentHealth, 90);
  EXPECT_EQ(text->text, "90");
  EXPECT_TRUE(panel->activeSelf());
  health->SetPlayerHealth();
  health->DamagePlayer(200);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(slider->value(), 55) << "the bar that is not this tiger's is left alone";
  EXPECT_TRUE(PlayerHealthSystem::playerDead);
}

}  // namespace
}  // namespace prowl
