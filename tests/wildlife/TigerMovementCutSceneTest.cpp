/*
 * Checks the cut scene's run: a tiger with a disabled agent is sent to a mark 20 units away, and
 * after arrival the distance left is logged every frame. SetUp builds both on the fixture's
 * navmesh and ticks once before a test starts the run.
 */
#include <string>

#include "levelplay/TigerMovementCutScene.h"
#include "platform/text.h"
#include "tests/wildlife/WildlifeFixture.h"

namespace prowl {
namespace {

class CutSceneWalkTest : public test::WildlifeTest {
 protected:
  void SetUp() override {
    WildlifeTest::SetUp();
    cutTiger = CreateGameObject("CutSceneTiger");
    cutTiger->transform().SetPosition({-10, 0, -10});
    cutTiger->AddComponent<Animator>()->controller = "Tiger";
    agent = cutTiger->AddComponent<NavMeshAgent>();
    agent->SetEnabled(false);
    mark = CreateGameObject("Mark");
    mark->transform().SetPosition({10, 0, -10});
    walk = CreateGameObject("CutScene")->AddComponent<TigerMovementCutScene>();
    walk->player = cutTiger;
    walk->target = mark;
    engine().Tick(kDt);
  }
  int NumberLines() const {
    int n = 0;
    // A logged distance is recognised by its leading digit; the cast matters because isdigit is
    // undefined for negative char values.
    for (const std::string& l : LogTexts()) n += !l.empty() && (std::isdigit(static_cast<unsigned char>(l[0])) != 0);
    return n;
  }
  GameObject* cutTiger = nullptr;
  GameObject* mark = nullptr;
  NavMeshAgent* agent = nullptr;
  TigerMovementCutScene* walk = nullptr;
};

TEST_F(CutSceneWalkTest, RunsToTheMarkAndLogsTheDistanceEveryFrameAfterArrival) {
  EXPECT_EQ(walk->agent.Get(), agent);
  walk->StartRuning();
  EXPECT_TRUE(agent->enabled());
  EXPECT_EQ(agent->speed, 7);
  EXPECT_EQ(agent->stoppingDistance, 1);
  EXPECT_LT(Vector3::Distance(agent->destination(), mark->transform().position()), 0.5f);
  EXPECT_TRUE(cutTiger->GetComponent<Animator>()->GetBool("Run"));
  ClearLog();
  // The mark is 20 away and the stopping distance is 1: 2 s at speed 7 cover at most 14, while 5 s
  // are ample.
  engine().RunFor(2.0f, kDt);
  EXPECT_EQ(NumberLines(), 0) << "still running";
  engine().RunFor(3.0f, kDt);
  ASSERT_LT(agent->remainingDistance(), 1.0f);
  ClearLog();
  engine().Run(10, kDt);
  EXPECT_EQ(NumberLines(), 10);
  EXPECT_EQ(LogTexts().back(), FloatText(agent->remainingDistance()));

  walk->StartRuning();  // again: the same settings, nothing else
  EXPECT_EQ(agent->speed, 7);
  EXPECT_EQ(agent->stoppingDistance, 1);
}

}  // namespace
}  // namespace prowl
