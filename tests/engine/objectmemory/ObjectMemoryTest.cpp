// Object memory: blocks that keep their bytes, their alignment and the
// count of what is in use, from one thread or several.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "platform/memory.h"
#include "platform/physics.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

struct Block {
  unsigned char* p;
  size_t bytes;
  unsigned char fill;
};

bool Aligned(const void* p, size_t to) { return reinterpret_cast<uintptr_t>(p) % to == 0; }

bool Intact(const Block& b) {
  for (size_t i = 0; i < b.bytes; ++i)
    if (b.p[i] != b.fill) return false;
  return true;
}

// Sizes across the small lists, the pool-sized blocks and the own mappings,
// allocated and freed in a shuffled order: no block overlaps another, each
// is aligned as promised, and the count comes back to where it started.
TEST(ObjectMemory, BlocksKeepTheirBytesAndTheCountReturns) {
  const size_t before = ObjectMemory::BytesInUse();
  std::mt19937 rng(7);
  std::vector<size_t> sizes = {1, 15, 16, 17, 63, 64, 200, 4095, 4096, 4097, 65536, 100000, 600000, 3u << 20};
  std::uniform_int_distribution<size_t> any(1, 5000);
  for (int i = 0; i < 300; ++i) sizes.push_back(any(rng));
  std::vector<Block> live;
  unsigned char fill = 1;
  for (int round = 0; round < 3; ++round) {
    for (size_t bytes : sizes) {
      auto* p = static_cast<unsigned char*>(ObjectMemory::Allocate(bytes));
      ASSERT_TRUE(Aligned(p, (bytes + 15) / 16 * 16 >= 96 ? 64 : 16)) << bytes;
      std::memset(p, fill, bytes);
      live.push_back({p, bytes, fill});
      fill = static_cast<unsigned char>(fill % 250 + 1);
    }
    std::shuffle(live.begin(), live.end(), rng);
    // Free half, so the next round reuses their lists among live blocks.
    for (size_t i = live.size() / 2; i < live.size(); ++i) {
      ASSERT_TRUE(Intact(live[i])) << live[i].bytes;
      ObjectMemory::Free(live[i].p, live[i].bytes);
    }
    live.resize(live.size() / 2);
  }
  for (const Block& b : live) {
    EXPECT_TRUE(Intact(b)) << b.bytes;
    ObjectMemory::Free(b.p, b.bytes);
  }
  EXPECT_EQ(ObjectMemory::BytesInUse(), before);
}

TEST(ObjectMemory, TrackedBlocksHonourTheirAlignment) {
  const size_t before = ObjectMemory::BytesInUse();
  std::vector<Block> live;
  for (size_t align : {1, 8, 16, 32, 64})
    for (size_t bytes : {1, 48, 100, 5000, 70000}) {
      auto* p = static_cast<unsigned char*>(ObjectMemory::AllocateTracked(bytes, align));
      EXPECT_TRUE(Aligned(p, std::max<size_t>(align, 16))) << bytes << " at " << align;
      const auto fill = static_cast<unsigned char>(live.size() + 1);
      std::memset(p, fill, bytes);
      live.push_back({p, bytes, fill});
    }
  for (const Block& b : live) {
    EXPECT_TRUE(Intact(b)) << b.bytes;
    ObjectMemory::FreeTracked(b.p);
  }
  ObjectMemory::FreeTracked(nullptr);
  EXPECT_EQ(ObjectMemory::BytesInUse(), before);
}

// Detour's tiles are made on the mesh builder's threads, and a handle may
// be dropped anywhere.
TEST(ObjectMemory, ThreadsAllocateAndFreeTogether) {
  const size_t before = ObjectMemory::BytesInUse();
  std::vector<std::thread> threads;
  std::vector<int> faults(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &faults] {
      std::mt19937 rng(static_cast<unsigned>(t));
      std::uniform_int_distribution<size_t> any(1, 3000);
      std::vector<Block> mine;
      const auto fill = static_cast<unsigned char>(t + 1);
      for (int i = 0; i < 2000; ++i) {
        const size_t bytes = any(rng);
        auto* p = static_cast<unsigned char*>(ObjectMemory::AllocateTracked(bytes, 16));
        std::memset(p, fill, bytes);
        mine.push_back({p, bytes, fill});
        if (i % 3 == 2) {
          if (!Intact(mine.front())) ++faults[t];
          ObjectMemory::FreeTracked(mine.front().p);
          mine.erase(mine.begin());
        }
      }
      for (const Block& b : mine) {
        if (!Intact(b)) ++faults[t];
        ObjectMemory::FreeTracked(b.p);
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(faults, std::vector<int>(4, 0));
  EXPECT_EQ(ObjectMemory::BytesInUse(), before);
}

size_t LineOf(const void* p) { return reinterpret_cast<uintptr_t>(p) / 64; }

// A frame reads one line of each moving transform and one of each of its
// colliders: the layouts of GameObject, Transform and the colliders are
// drawn for blocks that start on a line.
class ObjectLayout : public test::EngineTest {};

TEST_F(ObjectLayout, TransformAndColliderFieldsEachFillOneLine) {
  for (int i = 0; i < 8; ++i) {  // whatever came before in the lists
    GameObject* go = CreateGameObject("Deer");
    const Transform& t = go->transform();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&t) % 64, 0u);
    auto* sphere = go->AddComponent<SphereCollider>();
    EXPECT_EQ(LineOf(&sphere->isTrigger), LineOf(reinterpret_cast<const char*>(&sphere->radius + 1) - 1));
    auto* box = go->AddComponent<BoxCollider>();
    EXPECT_EQ(LineOf(&box->isTrigger), LineOf(reinterpret_cast<const char*>(&box->size + 1) - 1));
  }
}

}  // namespace
}  // namespace prowl
