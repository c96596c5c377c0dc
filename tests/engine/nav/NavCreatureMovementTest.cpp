/*
 * Runs creatures on a flat navigation mesh and checks how their movement switches between
 * wandering, pausing, fleeing and chasing. The fixture lays the ground, adds the mesh surface and
 * parks a player out of reach. Each test then spawns a creature, moves the player if needed, and
 * lets simulated time pass in fixed steps before looking at mode and position.
 */
#include <vector>

#include "engine/nav/NavCreatureMovement.h"
#include "platform/creature_ai.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

class NavCreatureTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* ground = CreateGameObject("Ground");
    // The terrain extends from its corner, so -40 with a size of 80 centers the ground on the
    // origin, where the creatures start.
    ground->transform().SetPosition({-40, 0, -40});
    ground->AddComponent<TerrainCollider>()->size = {80, 0, 80};
    CreateGameObject("NavMesh")->AddComponent<NavMeshSurface>();
    player = CreateGameObject("Tiger");
    player->SetTag("Player");
    // About 42 units from the origin, well outside the detection range of 10, so creatures ignore
    // the player until a test moves it closer.
    player->transform().SetPosition({30, 0, 30});
  }
  CreatureAgent* Creature(CreatureReaction reaction, Vector3 at) {
    GameObject* go = CreateGameObject("Deer");
    // Kept inactive while it is put together, so that the creature starts up with its NavMeshAgent
    // and settings already in place. The tick at the end gives it a first frame.
    go->SetActive(false);
    go->transform().SetPosition(at);
    go->AddComponent<NavMeshAgent>()->acceleration = 20;
    auto* c = go->AddComponent<CreatureAgent>();
    c->reaction = reaction;
    c->detectionRange = 10;
    c->attackRange = 2;
    go->SetActive(true);
    engine().Tick(kDt);
    return c;
  }
  // The cast is unchecked, so pass only creatures that have a NavMeshAgent. Others get a different
  // movement type.
  NavCreatureMovement& Movement(CreatureAgent& c) { return static_cast<NavCreatureMovement&>(c.movement()); }
  static constexpr float kDt = 0.02f;
  GameObject* player = nullptr;
};

TEST_F(NavCreatureTest, OnlyAgentsWithANavMeshAgentGetNavMovement) {
  CreatureAgent* walker = Creature(CreatureReaction::Flee, {0, 0, 0});
  EXPECT_NE(dynamic_cast<NavCreatureMovement*>(&walker->movement()), nullptr);
  GameObject* go = CreateGameObject("Statue");
  auto* still = go->AddComponent<CreatureAgent>();
  EXPECT_EQ(dynamic_cast<NavCreatureMovement*>(&still->movement()), nullptr);
}

TEST_F(NavCreatureTest, WandersNearHomeAndPausesAtEachPoint) {
  CreatureAgent* c = Creature(CreatureReaction::Flee, {0, 0, 0});
  bool paused = false, moved = false;
  // 1500 steps of 0.02 are 30 seconds. Both flags are gathered along the way, since a pause or a
  // far point may be over by the end, while the distance from home is checked in each frame.
  for (int i = 0; i < 1500; ++i) {
    engine().Tick(kDt);
    const Vector3 p = c->transform().position();
    moved |= Vector3::Distance(p, {0, 0, 0}) > 2;
    paused |= Movement(*c).mode() == NavCreatureMovement::Mode::Pause;
    ASSERT_LE(std::abs(p.x), 15.0f);
    ASSERT_LE(std::abs(p.z), 15.0f);
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(paused);
}

TEST_F(NavCreatureTest, FleesFromATargetThatComesClose) {
  CreatureAgent* c = Creature(CreatureReaction::Flee, {0, 0, 0});
  // 5 units away and so within the detection range of 10. A single tick must be enough to switch
  // to fleeing at run speed.
  player->transform().SetPosition({-5, 0, 0});
  engine().Tick(kDt);
  EXPECT_EQ(Movement(*c).mode(), NavCreatureMovement::Mode::Flee);
  EXPECT_EQ(c->GetComponent<NavMeshAgent>()->speed, c->runSpeed);
  engine().RunFor(1.5f, kDt);
  EXPECT_GT(Vector3::Distance(c->transform().position(), player->transform().position()), 8.0f);
}

TEST_F(NavCreatureTest, FighterClosesInAndStrikes) {
  CreatureAgent* c = Creature(CreatureReaction::Fight, {0, 0, 0});
  int blows = 0;
  CreatureAi::SetPlayerBlowHook([&](CreatureAgent&, int) { ++blows; });
  // Inside the detection range of 10 but outside the attack range of 2, so the creature has to
  // walk before it can strike.
  player->transform().SetPosition({8, 0, 0});
  engine().RunFor(3.0f, kDt);
  // Striking has no mode of its own here: the creature still reports Chase while in reach.
  EXPECT_EQ(Movement(*c).mode(), NavCreatureMovement::Mode::Chase);
  EXPECT_LE(Vector3::Distance(c->transform().position(), player->transform().position()), c->attackRange);
  EXPECT_GT(blows, 0);
}

TEST_F(NavCreatureTest, ADeadCreatureStopsWalking) {
  CreatureAgent* c = Creature(CreatureReaction::Flee, {0, 0, 0});
  engine().RunFor(0.5f, kDt);
  c->ApplyDamage(1000, AttackerType::Player, player, {}, false);
  // Taken right after the fatal blow and compared exactly later, so even a slight slide from
  // leftover speed would fail.
  const Vector3 at = c->transform().position();
  engine().RunFor(1.0f, kDt);
  EXPECT_EQ(c->transform().position(), at);
  EXPECT_FALSE(c->GetComponent<NavMeshAgent>()->enabled());
}

}  // namespace
}  // namespace prowl
