// A steady step allocates nothing: bodies moving inside their fat boxes,
// triggers staying touched, callbacks delivered.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/physics/PhysicsSystem.h"
#include "platform/memory.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Counts every allocation of this test binary; the count is read only
// around the steps below.
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++gAllocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace prowl {
namespace {

class SteadyStep : public test::EngineTest {};

struct StayCounter : Component {
  int stays = 0;
  void OnTriggerStay(Collider&) override { ++stays; }
};

TEST_F(SteadyStep, AllocatesNothingOnceThePairsAreKnown) {
  test::AddGround(0, 300);
  std::vector<StayCounter*> counters;
  std::vector<BoxCollider*> movers;
  for (int i = 0; i < 20; ++i) {
    auto* zone = test::AddSphere("Zone", {i * 10.0f, 1, 0}, 3, /*trigger=*/true);
    // Boxes: a sphere this deep in a zone would go untested for many steps.
    movers.push_back(test::AddBox("Crate", {i * 10.0f, 1, 0}, {1, 1, 1}));
    counters.push_back(zone->gameObject().AddComponent<StayCounter>());
  }
  PhysicsSystem& physics = engine().GetSystem<PhysicsSystem>();
  float t = 0;
  auto step = [&] {
    t += 0.02f;
    for (size_t i = 0; i < movers.size(); ++i)
      movers[i]->transform().SetPosition({i * 10.0f + 0.05f * std::sin(t * 7), 1, 0});
    physics.FixedStep(0.02f);
  };
  for (int i = 0; i < 20; ++i) step();  // pairs formed, scratch lists grown
  for (StayCounter* c : counters) c->stays = 0;
  const long before = gAllocations.load();
  const size_t objectBefore = ObjectMemory::Allocations();  // bodies, pairs, Bullet's nodes
  ASSERT_GT(before, 0);  // the counter sees this binary's allocations
  ASSERT_GT(objectBefore, 0u);
  for (int i = 0; i < 20; ++i) step();
  EXPECT_EQ(gAllocations.load() - before, 0);
  EXPECT_EQ(ObjectMemory::Allocations() - objectBefore, 0u);
  // Something happened all the while: every zone stayed on the ground and
  // with its crate, and the crates were tested each step.
  for (StayCounter* c : counters) EXPECT_EQ(c->stays, 20 * 2);
  EXPECT_GE(physics.pairsTestedLastStep(), 20u);
}

}  // namespace
}  // namespace prowl
