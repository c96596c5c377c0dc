/*
 * Checks the basic loop: one Start, an Update per Tick, and a timed wait that ends when due.
 */
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

struct Counter : Component {
  int starts = 0, updates = 0;
  void Start() override { ++starts; }
  void Update() override { ++updates; }
  Sequence Wait(int* done) {
    co_await WaitSeconds(1.0f);
    *done = 1;
  }
};

using CoreSmoke = test::EngineTest;

TEST_F(CoreSmoke, StartThenUpdateAndScaledWait) {
  GameObject* go = CreateGameObject("A");
  auto* c = go->AddComponent<Counter>();
  int done = 0;
  c->StartSequence(c->Wait(&done));
  // Ten frames make 0.5 s, half the wait. The next ten reach the full second.
  engine().Run(10, 0.05f);
  EXPECT_EQ(c->starts, 1);
  EXPECT_EQ(c->updates, 10);
  EXPECT_EQ(done, 0);
  engine().Run(10, 0.05f);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace prowl
