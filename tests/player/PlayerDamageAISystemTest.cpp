// The tiger's strikes: reach, the companion's layer, amounts, the cooldown,
// what a strike hands to the creature package, and a tiger without the
// controller that raises the attack flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/PrefabData.h"
#include "tests/player/PlayerFixture.h"

namespace prowl {
namespace {

using test::PlayerWorld;

class StrikeTest : public PlayerWorld {
 public:
  // A creature whose body's near face is `distance` ahead of the probe
  // origin (the tiger stands at z = 0 facing north).
  CreatureAgent* CreatureAhead(float distance, float health = 100) {
    CreatureAgent* agent = AddCreature("Deer", {0, 0, 0}, health);
    Destroy(agent->GetComponent<CapsuleCollider>());
    auto* body = agent->gameObject().AddComponent<BoxCollider>();
    body->size = {1, 2, 1};
    body->center = {0, 1, 0};
    PlaceAhead(*agent, distance);
    return agent;
  }
  void PlaceAhead(CreatureAgent& agent, float distance) {
    agent.transform().SetPosition({0, 0, TigerAt().z + distance + 0.5f});
  }
  // One press of the normal (F) or special (P) attack, read next frame. A
  // second F during the paw attack's animation is ignored, P never is.
  void Attack(KeyCode key = KeyCode::F) {
    TapKey(key);
    Tick();
  }
  int AttackSounds() {
    const auto& played = engine().GetSystem<AudioSystem>().played();
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [](const PlayedSound& s) { return s.clip == "attack"; }));
  }
};

TEST_F(StrikeTest, ReachesWithinFourUnitsAndNoFurther) {
  StartTiger(1.1f);
  struct Case {
    float distance;
    bool struck;
  };
  for (const Case& c : {Case{3.99f, true}, Case{4.1f, false}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.distance);
    Seconds(1.1f);  // past any cooldown
    CreatureAgent* deer = CreatureAhead(c.distance);
    Tick();
    Attack();
    EXPECT_EQ(deer->health < 100, c.struck);
    Destroy(&deer->gameObject());
  }
}

TEST_F(StrikeTest, TheCompanionsLayerDoesNotBlockTheProbe) {
  StartTiger(1.1f);
  CreatureAgent* deer = CreatureAhead(3.0f);
  GameObject* companion = CreateGameObject("Companion");
  companion->transform().SetPosition({0, 0, 1.5f});
  companion->AddComponent<BoxCollider>()->size = {1, 2, 0.5f};

  companion->SetLayer(0);  // on an ordinary layer it is in the way
  Attack(KeyCode::P);
  EXPECT_FLOAT_EQ(deer->health, 100);

  companion->SetLayer(kCompanionLayer);
  Attack(KeyCode::P);
  EXPECT_FLOAT_EQ(deer->health, 90);
}

TEST_F(StrikeTest, NormalDealsFiveAndSpecialTen) {
  StartTiger(1.1f);
  CreatureAgent* deer = CreatureAhead(2.0f);
  struct Case {
    const char* what;
    bool normal, special;
    float damage;
  };
  const Case cases[] = {{"normal", true, false, 5}, {"special", false, true, 10}, {"both", true, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seconds(1.1f);
    const float before = deer->health;
    if (c.normal) TapKey(KeyCode::F);
    if (c.special) TapKey(KeyCode::P);
    Tick();
    EXPECT_FLOAT_EQ(before - deer->health, c.damage);
  }
}

TEST_F(StrikeTest, AtMostOneStrikePerSecondHoweverFastThePresses) {
  StartTiger(1.1f);
  CreatureAgent* deer = CreatureAhead(2.0f, 1000);
  std::vector<double> strikes;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    const float before = deer->health;
    if (frame % 2 == 0) TapKey(frame % 4 == 0 ? KeyCode::F : KeyCode::P);
    Tick();
    if (deer->health < before) strikes.push_back(Time::time());
  }
  ASSERT_EQ(strikes.size(), 4u);
  for (size_t i = 1; i < strikes.size(); ++i) EXPECT_GE(strikes[i] - strikes[i - 1], 0.99) << i;
}

TEST_F(StrikeTest, OnePressStrikesOnceEvenThroughAHowl) {
  StartTiger(1.1f);
  CreatureAgent* deer = CreatureAhead(2.0f);
  // The howl takes the animation and cuts the controller's steps short for
  // 2.5 s; the special attack pressed with it must not strike again.
  TapKey(KeyCode::H);
  TapKey(KeyCode::P);
  Tick();
  ASSERT_EQ(State(), "Howling");
  EXPECT_FLOAT_EQ(deer->health, 90);
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(deer->health, 90);
}

TEST_F(StrikeTest, TheFirstStrikeWaitsASecondFromTheStart) {
  tiger->SetActive(true);
  Tick();
  CreatureAgent* deer = CreatureAhead(2.0f);
  Seconds(0.5f);
  Attack(KeyCode::P);
  EXPECT_FLOAT_EQ(deer->health, 100);
  Seconds(0.5f);
  Attack(KeyCode::P);
  EXPECT_FLOAT_EQ(deer->health, 90);
}

TEST_F(StrikeTest, AMissOrSceneryDoesNotRestartTheCooldown) {
  StartTiger(1.1f);
  CreatureAgent* deer = CreatureAhead(2.0f);
  deer->transform().SetPosition({5, 0, 0});  // beside the tiger: a miss
  Attack(KeyCode::P);
  EXPECT_EQ(strike->LineColor, (Color{0, 1, 0, 1}));
  GameObject* rock = CreateGameObject("Rock");
  rock->transform().SetPosition({0, 1, 2});
  rock->AddComponent<BoxCollider>()->size = {1, 2, 1};
  Attack(KeyCode::P);  // scenery: no agent, nothing dealt
  Destroy(rock);
  Tick();

  PlaceAhead(*deer, 2.0f);
  Attack(KeyCode::P);
  EXPECT_FLOAT_EQ(deer->health, 90) << "the misses must not have restarted the wait";
  EXPECT_EQ(strike->LineColor, (Color{1, 0, 0, 1}));
  Attack(KeyCode::P);
  EXPECT_FLOAT_EQ(deer->health, 90) << "a strike does restart it";
}

TEST_F(StrikeTest, AStrikeHandsItsArgumentsToTheCreaturePackage) {
  // The hit effect template, built in code.
  auto data = std::make_shared<PrefabData>();
  data->name = "HitSpark";
  engine().SetInstantiator([](const PrefabData& d, Transform* parent) {
    GameObject* go = CreateGameObject(d.name, parent);
    go->AddComponent<ParticleSystem>()->loop = false;
    return go;
  });
  strike->hitEffectTemplate = Prefab(data);
  // The tiger under a rig root: the attacker is the top of the hierarchy.
  GameObject* rig = CreateGameObject("Rig");
  tiger->transform().SetParent(&rig->transform());

  StartTiger(1.1f);
  ParticleSystem* effect = strike->hiteffectparticle.Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->isPlaying());
  CreatureAgent* deer = CreatureAhead(2.0f);
  GameObject* anchor = CreateGameObject("HitPoint", &deer->transform());
  anchor->transform().SetLocalPosition({0, 1.2f, 0});
  deer->hitPoint = anchor;
  const int soundsBefore = AttackSounds();

  Attack(KeyCode::P);
  ASSERT_FLOAT_EQ(deer->health, 90);
  EXPECT_EQ(strike->CreatureAgentComponent.Get(), deer);
  EXPECT_EQ(deer->lastAttackerType(), AttackerType::Player);
  EXPECT_EQ(deer->lastAttacker().Get(), rig);
  EXPECT_NEAR(deer->lastHitForce().magnitude(), 400.0f, 1e-2f);
  EXPECT_NEAR(deer->lastHitForce().z, 400.0f, 1e-1f);
  EXPECT_FALSE(deer->lastHitCritical());
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].text, "10");
  EXPECT_EQ(Texts()[0].position, anchor->transform().position());
  EXPECT_FALSE(Texts()[0].critical || Texts()[0].healing || Texts()[0].playerTakingDamage);
  EXPECT_EQ(AttackSounds(), soundsBefore + 1);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(effect->transform().position(), deer->transform().position() + Vector3({0, 1, 0}));
}

TEST_F(StrikeTest, WithoutTheTigerControllerThereAreNoStrikesAndNoCrash) {
  // The other controller's tiger: nothing raises the attack flags.
  GameObject* other = CreateGameObject("OtherTiger");
  auto* lone = other->AddComponent<PlayerDamageAISystem>();
  lone->PlayerObject = other;
  CreatureAgent* deer = AddCreature("Deer", {0, 0, 2});
  ClearLog();
  Seconds(2.0f);
  TapKey(KeyCode::F);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(deer->health, 100);
  const auto lines = LogTexts();
  const std::string warning = "PlayerDamageAISystem on \"OtherTiger\" has no tiger controller: no strikes";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), warning), 1);
}

}  // namespace
}  // namespace prowl
