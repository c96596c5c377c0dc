// The per-layer trees: what a query finds after many small and large moves.
#include "engine/physics/LayeredBroadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace prowl {
namespace {

bool Overlaps(const btVector3& amin, const btVector3& amax, const btVector3& bmin, const btVector3& bmax) {
  return amin.x() <= bmax.x() && bmin.x() <= amax.x() && amin.y() <= bmax.y() && bmin.y() <= amax.y() &&
         amin.z() <= bmax.z() && bmin.z() <= amax.z();
}

// Hundreds of boxes walking (most a little, some leaping across the field)
// on two layers: after every round, each fat box holds its tight box, and a
// query finds exactly the proxies of its layers whose fat boxes it meets,
// however the leaves were moved in their trees.
TEST(LayeredBroadphase, QueriesFindEveryFatBoxAfterWalksAndLeaps) {
  LayeredBroadphase broadphase;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> across(-100, 100), step(-0.4f, 0.4f), size(0.5f, 8), unit(0, 1);
  struct Box {
    LayeredBroadphase::Proxy* proxy;
    btVector3 centre, half;
    int layer;
  };
  std::vector<Box> boxes;
  for (int i = 0; i < 600; ++i) {
    const btVector3 c(across(rng), 0, across(rng));
    const btScalar h = size(rng) * 0.5f;
    const int layer = i % 3 == 0 ? 2 : 5;
    auto* p = static_cast<LayeredBroadphase::Proxy*>(
        broadphase.createProxy(c - btVector3(h, h, h), c + btVector3(h, h, h), 0, nullptr, layer, -1, nullptr));
    boxes.push_back({p, c, btVector3(h, h, h), layer});
  }
  for (int round = 0; round < 60; ++round) {
    for (Box& b : boxes) {
      if (unit(rng) < 0.02f)
        b.centre = btVector3(across(rng), 0, across(rng));
      else
        b.centre += btVector3(step(rng), step(rng) * 0.1f, step(rng));
      const btVector3 lo = b.centre - b.half, hi = b.centre + b.half;
      broadphase.Move(*b.proxy, lo, hi);
      ASSERT_TRUE(b.proxy->m_aabbMin.x() <= lo.x() && b.proxy->m_aabbMin.z() <= lo.z() &&
                  hi.x() <= b.proxy->m_aabbMax.x() && hi.z() <= b.proxy->m_aabbMax.z())
          << "round " << round;
    }
    for (int q = 0; q < 20; ++q) {
      const btVector3 c(across(rng), 0, across(rng));
      const btScalar h = size(rng) * 2;
      const btVector3 lo = c - btVector3(h, h, h), hi = c + btVector3(h, h, h);
      const uint32_t mask = q % 3 == 0 ? (1u << 2) : q % 3 == 1 ? (1u << 5) : ((1u << 2) | (1u << 5));
      std::set<const btBroadphaseProxy*> found, expected;
      broadphase.Query(mask, lo, hi, [&](LayeredBroadphase::Proxy& p) { EXPECT_TRUE(found.insert(&p).second); });
      for (const Box& b : boxes)
        if (((mask >> b.layer) & 1u) && Overlaps(lo, hi, b.proxy->m_aabbMin, b.proxy->m_aabbMax))
          expected.insert(b.proxy);
      ASSERT_EQ(found, expected) << "round " << round << ", query " << q;
    }
  }
  for (Box& b : boxes) broadphase.destroyProxy(b.proxy, nullptr);
}

}  // namespace
}  // namespace prowl
