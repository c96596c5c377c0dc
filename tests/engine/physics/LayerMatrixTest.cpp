// The layer matrix on triggers, contacts and a mover's sweeps; the rule for
// colliders on child objects; passes right through a trigger within a step;
// what a step and a destruction touch.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

using test::AddBox;
using test::AddGround;
using test::AddSphere;
using test::Listen;
using Lines = std::vector<std::string>;

class PhysicsLayers : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    player = LayerNameToLayer("Player");
    enemy = LayerNameToLayer("Enemy");
    obstacle = LayerNameToLayer("Obstacle");
    ASSERT_GE(player, 0);
    ASSERT_GE(enemy, 0);
    ASSERT_GE(obstacle, 0);
  }
  Lines Step() {
    lines.clear();
    engine().Tick(0.02f);
    return lines;
  }
  PhysicsSystem& physics() { return engine().GetSystem<PhysicsSystem>(); }
  Lines lines;
  int player = -1, enemy = -1, obstacle = -1;
};

TEST_F(PhysicsLayers, TriggersAndContactsOnlyBetweenLayersThatMeet) {
  engine().layers().SetMeet(enemy, enemy, false);
  struct Case {
    const char* name;
    bool trigger;  // the second side is a trigger (else both are solid)
    int layerA, layerB;
    bool reported;
  };
  const Case cases[] = {
      {"trigger, enemy and enemy", true, enemy, enemy, false},
      {"trigger, enemy and player", true, enemy, player, true},
      {"contact, enemy and enemy", false, enemy, enemy, false},
      {"contact, player and enemy", false, player, enemy, true},
  };
  float z = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    z += 20;
    auto* a = AddSphere("A", {-5, 0, z}, 0.5f, false, c.layerA);
    auto* b = AddBox("B", {0, 0, z}, {2, 2, 2}, c.trigger, c.layerB);
    Listen(*a, lines);
    Listen(*b, lines);
    EXPECT_EQ(Step(), Lines{});
    a->transform().SetPosition({0.9f, 0, z});  // into B
    const Lines got = Step();
    const char* what = c.trigger ? "enter" : "contact";
    if (c.reported) {
      EXPECT_EQ(got, (Lines{std::string("A ") + what + " B", std::string("B ") + what + " A"}));
    } else {
      EXPECT_EQ(got, Lines{});
    }
    a->gameObject().SetActive(false);
    b->gameObject().SetActive(false);
    Step();
  }
}

TEST_F(PhysicsLayers, MoverSweepsPassLayersItsLayerDoesNotMeetButQueriesTakeOnlyTheirMask) {
  engine().layers().SetMeet(player, obstacle, false);
  AddGround();
  AddBox("Fence", {2, 1, 0}, {0.2f, 2, 4}, false, obstacle);
  AddBox("Wall", {2, 1, 10}, {0.2f, 2, 4});
  auto mover = [&](Vector3 feet) {
    GameObject* go = CreateGameObject("Cat");
    go->SetLayer(player);
    go->transform().SetPosition(feet);
    return go->AddComponent<CharacterMover>();
  };
  CharacterMover* throughFence = mover({0, 0.08f, 0});
  CharacterMover* atWall = mover({0, 0.08f, 10});
  engine().Tick(0.02f);
  for (int i = 0; i < 40; ++i) {
    throughFence->Move({0.1f, -0.05f, 0});
    atWall->Move({0.1f, -0.05f, 0});
  }
  EXPECT_NEAR(throughFence->transform().position().x, 4.0f, 1e-3f);
  EXPECT_LT(atWall->transform().position().x, 1.5f);
  // Raycast knows no layer of its own: its mask decides.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, -1.5f}, {1, 0, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject().name(), "Fence");
  EXPECT_FALSE(Physics::Raycast({0, 1, -1.5f}, {1, 0, 0}, 10.0f, LayerMask{~(1u << obstacle)}));
  // Nor does the mover touch the fence it stands in.
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(PhysicsLayers, ChangingALayerOrTheMatrixEndsPairsThatNoLongerMeet) {
  auto* zone = AddBox("Zone", {0, 0, 0}, {4, 4, 4}, true, enemy);
  auto* ball = AddSphere("Ball", {0, 0, 0}, 0.5f, false, player);
  Listen(*zone, lines);
  Listen(*ball, lines);
  ASSERT_EQ(Step(), (Lines{"Zone enter Ball", "Ball enter Zone"}));
  // To a layer that meets the zone's too: the pair goes on.
  ball->gameObject().SetLayer(obstacle);
  EXPECT_EQ(Step(), (Lines{"Zone stay Ball", "Ball stay Zone"}));
  ball->gameObject().SetLayer(enemy);
  engine().layers().SetMeet(enemy, enemy, false);
  EXPECT_EQ(Step(), (Lines{"Zone exit Ball", "Ball exit Zone"}));
  EXPECT_EQ(Step(), Lines{});
  engine().layers().SetMeet(enemy, enemy, true);
  EXPECT_EQ(Step(), (Lines{"Zone enter Ball", "Ball enter Zone"}));
}

TEST_F(PhysicsLayers, ChildCollidersReportToTheChildOnly) {
  // A creature: a body box on the root, a detection trigger on a child, a
  // second trigger on the root itself.
  GameObject* creature = CreateGameObject("Creature");
  creature->AddComponent<BoxCollider>();
  auto* own = creature->AddComponent<SphereCollider>();
  own->isTrigger = true;
  own->radius = 2;
  GameObject* child = CreateGameObject("Detection", &creature->transform());
  auto* detection = child->AddComponent<SphereCollider>();
  detection->isTrigger = true;
  detection->radius = 5;
  Listen(*own, lines);
  Listen(*detection, lines);
  // The root's own trigger and body never pair; each of them pairs with the
  // child's trigger (another object). Each side hears on its own object.
  const Lines rootAndChild{"Creature enter Detection", "Detection enter Creature",  // body and detection
                           "Creature enter Detection", "Detection enter Creature"};  // both triggers
  EXPECT_EQ(Step(), rootAndChild);
  auto* cat = AddSphere("Cat", {4, 0, 0}, 0.5f, false, player);
  auto* catHears = Listen(*cat, lines);
  Collider* told = nullptr;
  catHears->onEnter = [&](Collider& other) { told = &other; };
  auto withoutRoot = [](Lines got) {
    std::erase_if(got, [](const std::string& l) { return l.find("Creature") != std::string::npos &&
                                                         l.find("Detection") != std::string::npos; });
    return got;
  };
  // Only the child hears the cat in its trigger; the cat is told of the
  // child's collider.
  EXPECT_EQ(withoutRoot(Step()), (Lines{"Detection enter Cat", "Cat enter Detection"}));
  EXPECT_EQ(told, detection);
  // Moving the parent carries the child's trigger along; the pairs inside
  // the creature keep touching (no exit and enter again).
  creature->transform().SetPosition({0, 0, 100});
  EXPECT_EQ(Step(), (Lines{"Detection exit Cat", "Cat exit Detection", "Creature stay Detection",
                           "Detection stay Creature", "Creature stay Detection", "Detection stay Creature"}));
}

TEST_F(PhysicsLayers, ABodyPassingThroughATriggerBetweenStepsEntersAndExits) {
  auto* zone = AddBox("Zone", {0, 0, 0}, {1, 2, 2}, true);
  auto* ball = AddSphere("Ball", {-5, 0, 0}, 0.3f);
  Listen(*zone, lines);
  Listen(*ball, lines);
  EXPECT_EQ(Step(), Lines{});
  ball->transform().SetPosition({5, 0, 0});  // across the zone in one step
  EXPECT_EQ(Step(), (Lines{"Zone enter Ball", "Ball enter Zone", "Zone exit Ball", "Ball exit Zone"}));
  EXPECT_EQ(Step(), Lines{});
  // A jump past it (the sweep misses) reports nothing.
  ball->transform().SetPosition({-5, 5, 0});
  EXPECT_EQ(Step(), Lines{});
  // A mover carried through it by one Move is told the same.
  AddGround(-1);
  auto* gate = AddBox("Gate", {0, 0.1f, 3}, {0.5f, 2, 2}, true);  // clear of the ground
  GameObject* go = CreateGameObject("Cat");
  go->transform().SetPosition({-5, -0.5f, 3});
  auto* cat = go->AddComponent<CharacterMover>();
  Listen(*gate, lines);
  Listen(*cat, lines);
  engine().Tick(0.02f);
  cat->Move({0, -1, 0});
  EXPECT_EQ(Step(), (Lines{"Cat contact Ground"}));  // standing on the ground
  cat->Move({10, 0, 0});
  EXPECT_EQ(Step(), (Lines{"Gate enter Cat", "Cat enter Gate", "Gate exit Cat", "Cat exit Gate"}));
}

TEST_F(PhysicsLayers, AStepTestsOnlyPairsWhoseMembersMovedOrJustFormed) {
  auto* ground = AddGround(0, 100);
  std::vector<BoxCollider*> pools;
  for (int i = 0; i < 10; ++i) pools.push_back(AddBox("Water", {i * 10.0f - 45, 0, 0}, {4, 2, 4}, true));
  Listen(*pools[0], lines);
  EXPECT_EQ(Step(), (Lines{"Water enter Ground"}));
  EXPECT_EQ(physics().pairsTestedLastStep(), 10u);
  EXPECT_EQ(Step(), (Lines{"Water stay Ground"}));
  EXPECT_EQ(physics().pairsTestedLastStep(), 0u);
  // One moves: only its own pair is tested again.
  pools[3]->transform().SetPosition({-15, 0.5f, 0});
  Step();
  EXPECT_EQ(physics().pairsTestedLastStep(), 1u);
  // Destroying one takes only its own pair with it.
  const size_t before = physics().pairCount();
  Destroy(&pools[5]->gameObject());
  Step();
  EXPECT_EQ(physics().pairCount(), before - 1);
  EXPECT_EQ(Step(), (Lines{"Water stay Ground"}));
  (void)ground;
}

}  // namespace
}  // namespace prowl
