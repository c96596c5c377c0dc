// Raycasts and overlap queries against boxes, spheres and ground.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

using test::AddBox;
using test::AddGround;
using test::AddSphere;

class PhysicsQueries : public test::EngineTest {};

LayerMask Only(int layer) { return {1u << layer}; }
LayerMask AllBut(int layer) { return {~(1u << layer)}; }

TEST_F(PhysicsQueries, RaycastFindsTheNearestHitWithinReach) {
  AddBox("Far", {0, 0, 10}, {2, 2, 2});
  AddBox("Near", {0, 0, 5}, {2, 2, 2});
  RaycastHit hit;
  // The direction need not be unit length.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 3}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Near");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.1f, Physics::kAllLayers));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f, Physics::kAllLayers));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f, Physics::kAllLayers));
}

TEST_F(PhysicsQueries, MaskAndTriggerFlagChooseWhatIsHit) {
  AddSphere("Zone", {0, 0, 2}, 0.5f, /*trigger=*/true);
  AddBox("Rock", {0, 0, 5}, {1, 1, 1}, false, /*layer=*/3);
  AddBox("Wall", {0, 0, 10}, {1, 1, 1});
  struct Case {
    LayerMask mask;
    bool hitTriggers;
    const char* expected;  // nullptr: no hit
  };
  const Case cases[] = {
      {Physics::kAllLayers, false, "Rock"},
      {Physics::kAllLayers, true, "Zone"},
      {AllBut(3), false, "Wall"},
      {Only(3), true, "Rock"},
      {Only(5), true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mask ") + std::to_string(c.mask.value) + (c.hitTriggers ? " with triggers" : ""));
    RaycastHit hit;
    const bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask, c.hitTriggers);
    ASSERT_EQ(any, c.expected != nullptr);
    if (any) {
      EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    }
    // RaycastAll agrees on the nearest.
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, c.mask, c.hitTriggers);
    ASSERT_EQ(all.empty(), c.expected == nullptr);
    if (!all.empty()) {
      EXPECT_EQ(all.front().collider->gameObject().name(), c.expected);
    }
  }
}

TEST_F(PhysicsQueries, OnlyActiveEnabledCollidersAtTheirCurrentPlaceAreSeen) {
  BoxCollider* box = AddBox("Box", {0, 0, 5}, {1, 1, 1});
  auto hits = [] { return Physics::Raycast({0, 0, 0}, {0, 0, 1}); };
  ASSERT_TRUE(hits());

  box->gameObject().SetActive(false);
  EXPECT_FALSE(hits());
  box->gameObject().SetActive(true);
  EXPECT_TRUE(hits());

  box->SetEnabled(false);
  EXPECT_FALSE(hits());
  box->SetEnabled(true);

  // A move made just now counts, without a frame in between.
  box->transform().SetPosition({3, 0, 5});
  EXPECT_FALSE(hits());
  EXPECT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));

  // A collider under an inactive parent is gone too.
  GameObject* parent = CreateGameObject("Parent");
  box->transform().SetParent(&parent->transform());
  parent->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));
  parent->SetActive(true);

  Destroy(&box->gameObject());
  engine().Tick(0.02f);
  EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsQueries, ScaleRotationAndCenterShapeTheCollider) {
  BoxCollider* box = AddBox("Box", {0, 0, 10}, {1, 1, 1});
  box->transform().SetLocalScale({1, 1, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);

  // A long thin box turned 90 degrees about y now spans x.
  box->transform().SetLocalScale({1, 1, 1});
  box->size = {1, 1, 6};
  box->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  ASSERT_TRUE(Physics::Raycast({-10, 0, 10}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);

  // center is local: scaled and turned with the object.
  box->transform().SetRotation(Quaternion::identity());
  box->size = {1, 1, 1};
  box->center = {0, 0, -1};
  box->transform().SetLocalScale({2, 2, 2});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);

  auto* sphere = AddSphere("Ball", {0, 0, -10}, 0.5f);
  sphere->transform().SetLocalScale({1, 3, 1});  // the largest axis sets the radius
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
}

TEST_F(PhysicsQueries, CheckSphereAndOverlapSphere) {
  AddBox("Rock", {0, 0, 0}, {2, 2, 2}, false, /*layer=*/3);
  AddSphere("Ball", {2, 0, 0}, 0.5f);
  AddSphere("Zone", {0, 3, 0}, 1.0f, /*trigger=*/true);

  EXPECT_TRUE(Physics::CheckSphere({0, 1.4f, 0}, 0.5f));   // dips into the top of the rock
  EXPECT_FALSE(Physics::CheckSphere({0, 1.6f, 0}, 0.5f));  // clear of the rock, short of the zone
  EXPECT_TRUE(Physics::CheckSphere({0, 1.6f, 0}, 0.5f, Physics::kAllLayers, /*hitTriggers=*/true));
  EXPECT_FALSE(Physics::CheckSphere({0, 1.4f, 0}, 0.5f, AllBut(3)));

  // Between rock and ball: both once each, triggers left out.
  auto found = Physics::OverlapSphere({1.25f, 0, 0}, 0.5f);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject().name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Rock"}));
  EXPECT_EQ(Physics::OverlapSphere({1.25f, 0, 0}, 0.5f, Only(3)).size(), 1u);
}

TEST_F(PhysicsQueries, SphereCastStopsWhereTheSphereTouches) {
  AddBox("Wall", {0, 0, 5}, {4, 4, 1});
  RaycastHit hit;
  // Passes beside a thin pole that a ray would miss only by its radius.
  AddBox("Pole", {0.7f, 0, 2}, {0.2f, 4, 0.2f});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.7f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Pole");
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 4.0f));
}

TEST_F(PhysicsQueries, GroundIsSolidAtItsSurface) {
  AddGround(2.0f, 10.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 10, -4}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_TRUE(Physics::CheckSphere({3, 1.5f, -4}, 0.1f));  // below the surface is inside
  EXPECT_FALSE(Physics::Raycast({11, 10, 0}, {0, -1, 0}));  // past its edge
}

TEST_F(PhysicsQueries, TerrainHeightsFollowTheGrid) {
  // 3 x 3 samples over 10 x 20 m, 4 m tall: a ridge along x at the middle row.
  auto* t = test::AddCollider<TerrainCollider>("Terrain", {100, 1, 200});
  t->size = {10, 4, 20};
  t->resolution = 3;
  t->heights = {0, 0, 0,  //
                0.5f, 1, 0.5f,  //
                0, 0, 0};
  struct Case {
    float x, z, height;
  };
  const Case cases[] = {
      {0.01f, 0.01f, 1},   // by the corner sample: the object's height
      {5, 10, 5},          // the peak
      {9.99f, 10, 3},      // the half-height sample at the far x edge
      {2.5f, 10, 4},       // halfway along a grid line: between its samples
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({100 + c.x, 50, 200 + c.z}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, c.height, 1e-2f);
    EXPECT_EQ(hit.collider, t);
  }
  // Heights that do not fill the grid fall back to flat ground, with a
  // warning. A field edited alone is read at the next fixed step.
  t->heights.pop_back();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({105, 50, 210}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 5.0f, 1e-2f);
  engine().Tick(0.02f);
  ASSERT_TRUE(Physics::Raycast({105, 50, 210}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  auto log = LogTexts();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("TerrainCollider") != std::string::npos && l.find("flat") != std::string::npos;
  }));
}

TEST_F(PhysicsQueries, RaycastAllReportsEachColliderOnceNearestFirst) {
  // A ridge along z: a level ray crosses the terrain going in and coming out.
  auto* t = test::AddCollider<TerrainCollider>("Terrain", {-10, 0, -10});
  t->size = {20, 4, 20};
  t->resolution = 3;
  t->heights = {0, 1, 0, 0, 1, 0, 0, 1, 0};
  AddBox("Crate", {15, 1, 0.3f}, {1, 1, 1});
  AddSphere("Zone", {-15, 1, 0.3f}, 0.5f, /*trigger=*/true);
  auto hits = Physics::RaycastAll({-20, 1, 0.3f}, {1, 0, 0}, 100.0f, Physics::kAllLayers, true);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject().name());
  ASSERT_EQ(names, (std::vector<std::string>{"Zone", "Terrain", "Crate"}));
  EXPECT_NEAR(hits[1].distance, 12.5f, 1e-2f);  // where the ray enters the ridge
  EXPECT_NEAR(hits[1].point.x, -7.5f, 1e-2f);
}

}  // namespace
}  // namespace prowl
