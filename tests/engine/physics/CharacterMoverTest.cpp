// The capsule mover: landing, sliding, blocking, steps, slopes, and the
// callbacks its moves set off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

using test::AddBox;
using test::AddGround;
using test::Listen;
using Lines = std::vector<std::string>;

constexpr float kSkin = 0.08f;  // CharacterMover's default skinWidth

class CharacterMoverTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().Tick(0.02f);  // moves below are made in a 0.02 s frame
  }
  // Feet at the object's origin: default capsule, 2 m tall, radius 0.5.
  static CharacterMover* AddMover(Vector3 feet, const std::string& name = "Cat") {
    GameObject* go = CreateGameObject(name);
    go->transform().SetPosition(feet);
    return go->AddComponent<CharacterMover>();
  }
  // n moves of step each; the flags of the last one.
  static CollisionFlags MoveTimes(CharacterMover& m, Vector3 step, int n) {
    CollisionFlags f = kCollisionNone;
    for (int i = 0; i < n; ++i) f = m.Move(step);
    return f;
  }
  static Vector3 Feet(const CharacterMover& m) { return m.transform().position(); }
};

TEST_F(CharacterMoverTest, LandsOnFlatGroundAndWalksOnTop) {
  AddGround();
  CharacterMover* cat = AddMover({0, 1, 0});
  EXPECT_EQ(cat->Move({0, -0.5f, 0}), kCollisionNone);  // still falling
  EXPECT_FALSE(cat->isGrounded());
  EXPECT_NEAR(cat->velocity().y, -25.0f, 1e-3f);

  EXPECT_EQ(MoveTimes(*cat, {0.1f, -0.2f, 0}, 50), kCollidedBelow);
  EXPECT_TRUE(cat->isGrounded());
  EXPECT_GE(Feet(*cat).y, 0.0f);
  EXPECT_LE(Feet(*cat).y, kSkin + 1e-3f);
  EXPECT_NEAR(Feet(*cat).x, 5.0f, 1e-3f);  // the ground took the fall, not the walk
  EXPECT_NEAR(cat->velocity().x, 5.0f, 1e-2f);
  EXPECT_NEAR(cat->velocity().y, 0.0f, 1e-2f);

  // A jump leaves the ground, a ceiling stops it; standing still is no landing.
  AddBox("Ceiling", {5, 3.1f, 0}, {2, 0.2f, 2});  // underside at y = 3
  EXPECT_EQ(cat->Move({0, 0.5f, 0}), kCollisionNone);
  EXPECT_FALSE(cat->isGrounded());
  EXPECT_NEAR(Feet(*cat).y, 0.5f + kSkin, 2e-3f);
  EXPECT_EQ(cat->Move({0, 2, 0}), kCollidedAbove);
  EXPECT_NEAR(Feet(*cat).y, 1.0f - kSkin, 2e-3f);
  EXPECT_EQ(cat->Move({0, -2, 0}), kCollidedBelow);
  EXPECT_TRUE(cat->isGrounded());
  cat->Move({0, 0, 0});
  EXPECT_FALSE(cat->isGrounded());
}

TEST_F(CharacterMoverTest, SlidesAlongAWallInsteadOfEnteringIt) {
  AddGround(0, 200);
  // With no skin it rests right against the surfaces it slides over.
  const float skins[] = {kSkin, 0.0f};
  float z = 0;
  for (float skin : skins) {
    SCOPED_TRACE(skin);
    z += 50;
    AddBox("Wall", {2, 1, z}, {1, 2, 40});  // face at x = 1.5
    CharacterMover* cat = AddMover({0, skin, z - 10});
    cat->skinWidth = skin;
    const CollisionFlags last = MoveTimes(*cat, {0.1f, -0.1f, 0.1f}, 40);
    EXPECT_EQ(last, kCollidedBelow | kCollidedSides);
    EXPECT_LE(Feet(*cat).x, 1.0f + 1e-3f);  // radius 0.5 off the face
    EXPECT_GE(Feet(*cat).x, 1.0f - skin - 1e-2f);
    EXPECT_NEAR(Feet(*cat).z, z - 6.0f, 1e-2f);  // the wall took only the x part
    EXPECT_NEAR(Feet(*cat).y, skin, 1e-2f);
  }
}

TEST_F(CharacterMoverTest, CannotPassThroughABoxAtAnySpeed) {
  struct Case {
    float step;
    int moves;
  };
  const Case cases[] = {{0.05f, 100}, {1.0f, 10}, {50.0f, 1}};
  float z = 0;
  AddGround(0, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    z += 10;
    AddBox("Plank", {3, 1, z}, {0.1f, 2, 4});  // thin: its face at x = 2.95
    CharacterMover* cat = AddMover({0, kSkin, z});
    CollisionFlags seen = kCollisionNone;
    for (int i = 0; i < c.moves; ++i) seen |= cat->Move({c.step, 0, 0});
    EXPECT_LE(Feet(*cat).x, 2.45f + 1e-3f);
    EXPECT_TRUE(seen & kCollidedSides);
  }
}

TEST_F(CharacterMoverTest, StepsOntoLedgesNoHigherThanTheStepOffset) {
  struct Case {
    float ledge;
    bool climbs;
  };
  const Case cases[] = {{0.2f, true}, {0.29f, true}, {0.5f, false}};
  AddGround(0, 200);
  float z = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ledge);
    z += 10;
    AddBox("Ledge", {4, c.ledge / 2, z}, {4, c.ledge, 4});  // from x = 2 to 6
    CharacterMover* cat = AddMover({0, kSkin, z});
    MoveTimes(*cat, {0.1f, -0.1f, 0}, 40);
    EXPECT_TRUE(cat->isGrounded());
    if (c.climbs) {
      EXPECT_NEAR(Feet(*cat).x, 4.0f, 1e-2f);
      EXPECT_NEAR(Feet(*cat).y, c.ledge + kSkin, 1e-2f);
    } else {
      EXPECT_LE(Feet(*cat).x, 1.5f + 1e-3f);
      EXPECT_LE(Feet(*cat).y, kSkin + 1e-3f);
    }
  }
}

TEST_F(CharacterMoverTest, SlopeLimitDecidesWhichRampsCanBeWalkedUp) {
  struct Case {
    float angle;
    float fall;  // per move; a walk with no fall must not climb steep faces either
    bool climbs;
  };
  const Case cases[] = {{20, -0.1f, true}, {40, -0.1f, true}, {40, 0, true}, {60, -0.1f, false}, {60, 0, false}};
  AddGround(0, 200);
  float z = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " fall " + std::to_string(c.fall));
    z += 10;
    // A 20 m slab whose top face rises along +x from y = 0 at x = 2.
    const Quaternion tilt = Quaternion::AngleAxis(c.angle, {0, 0, 1});
    const Vector3 along = tilt * Vector3{1, 0, 0}, up = tilt * Vector3{0, 1, 0};
    ASSERT_GT(along.y, 0);
    BoxCollider* ramp = AddBox("Ramp", Vector3{2, 0, z} + along * 8 - up * 0.5f, {20, 1, 4});
    ramp->transform().SetRotation(tilt);
    CharacterMover* cat = AddMover({0, kSkin, z});
    MoveTimes(*cat, {0.05f, c.fall, 0}, 100);
    if (c.climbs) {
      // Up the slope to where 5 m of walking takes it, on the surface.
      const float surface = (Feet(*cat).x - 2) * std::tan(c.angle * kDeg2Rad);
      EXPECT_GT(Feet(*cat).x, 3.0f);
      EXPECT_GT(Feet(*cat).y, surface - 0.05f);
      EXPECT_LT(Feet(*cat).y, surface + 0.6f);  // the capsule's round bottom rides above the face
      EXPECT_TRUE(cat->isGrounded());
    } else {
      EXPECT_LT(Feet(*cat).y, 0.3f + kSkin);
      EXPECT_LT(Feet(*cat).x, 2.0f);
    }
  }
}

TEST_F(CharacterMoverTest, StartingInsideABoxPushesOutFirst) {
  AddGround();
  AddBox("Crate", {0.8f, 1, 0}, {1, 2, 1});  // face at x = 0.3: the capsule is 0.2 inside
  CharacterMover* cat = AddMover({0, kSkin, 0});
  cat->Move({0, -0.01f, 0});
  EXPECT_LE(Feet(*cat).x, -0.2f + 1e-3f);
  EXPECT_GE(Feet(*cat).x, -0.2f - 1e-2f);
}

TEST_F(CharacterMoverTest, DisabledMoverNeitherMovesNorBlocks) {
  AddGround();
  CharacterMover* parked = AddMover({2, kSkin, 0}, "Parked");
  CharacterMover* cat = AddMover({0, kSkin, 0});
  ASSERT_TRUE(Physics::Raycast({2, 1, -5}, {0, 0, 1}));
  parked->SetEnabled(false);
  EXPECT_EQ(parked->Move({1, 0, 0}), kCollisionNone);
  EXPECT_EQ(Feet(*parked).x, 2.0f);
  EXPECT_FALSE(Physics::Raycast({2, 1, -5}, {0, 0, 1}));
  MoveTimes(*cat, {0.1f, 0, 0}, 40);
  EXPECT_NEAR(Feet(*cat).x, 4.0f, 1e-3f);
  // Enabled again, it blocks.
  parked->SetEnabled(true);
  MoveTimes(*cat, {-0.1f, 0, 0}, 40);
  EXPECT_GE(Feet(*cat).x, 3.0f - 1e-3f);
}

TEST_F(CharacterMoverTest, SameMovesGiveTheSamePath) {
  auto run = [&] {
    AddGround();
    AddBox("Wall", {3, 1, 0}, {1, 2, 6});
    AddBox("Ledge", {-3, 0.1f, 0}, {2, 0.2f, 6});
    CharacterMover* cat = AddMover({0, 1, 0});
    std::vector<Vector3> path;
    for (int i = 0; i < 300; ++i) {
      const float drift = i < 150 ? 0.08f : -0.12f;  // to the wall, then back onto the ledge
      cat->Move({drift + Random::Range(-0.1f, 0.1f), -0.15f, Random::Range(-0.1f, 0.1f)});
      path.push_back(Feet(*cat));
    }
    return path;
  };
  const std::vector<Vector3> first = run();
  RestartEngine();  // seeds the random source again
  engine().Tick(0.02f);
  const std::vector<Vector3> second = run();
  EXPECT_EQ(first, second);
  // It went somewhere: into the wall and onto the ledge at least once.
  auto [minX, maxX] = std::minmax_element(first.begin(), first.end(),
                                          [](Vector3 a, Vector3 b) { return a.x < b.x; });
  EXPECT_LT(minX->x, -2.5f);
  EXPECT_GT(maxX->x, 1.9f);
}

TEST_F(CharacterMoverTest, MovesSetOffTriggersAndContactsAtTheNextStep) {
  Lines lines;
  auto* ground = AddGround();
  auto* zone = AddBox("Zone", {2, 1.2f, 0}, {1, 2, 1}, /*trigger=*/true);  // clear of the ground
  auto* wall = AddBox("Wall", {5, 1, 0}, {1, 2, 4});
  CharacterMover* cat = AddMover({0, 0.5f, 0});
  Listen(*ground, lines);
  Listen(*zone, lines);
  Listen(*wall, lines);
  Listen(*cat, lines);
  auto step = [&] {
    lines.clear();
    engine().Tick(0.02f);
    return lines;
  };
  EXPECT_EQ(step(), Lines{});
  cat->Move({0, -1, 0});
  EXPECT_EQ(step(), (Lines{"Ground contact Cat", "Cat contact Ground"}));
  cat->Move({1.6f, 0, 0});  // into the zone
  EXPECT_EQ(step(), (Lines{"Zone enter Cat", "Cat enter Zone"}));
  cat->Move({3, 0, 0});  // through it, up against the wall
  EXPECT_EQ(step(), (Lines{"Zone exit Cat", "Cat exit Zone", "Wall contact Cat", "Cat contact Wall"}));
  // The cat's side of the contact points away from the wall.
  auto* catCallbacks = cat->GetComponent<test::Callbacks>();
  ASSERT_FALSE(catCallbacks->contacts.empty());
  const Collision& hit = catCallbacks->contacts.back();
  EXPECT_EQ(hit.gameObject, &wall->gameObject());
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-2f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-2f);
  // Pressing on is the same contact.
  cat->Move({1, 0, 0});
  EXPECT_EQ(step(), Lines{});
}

}  // namespace
}  // namespace prowl
