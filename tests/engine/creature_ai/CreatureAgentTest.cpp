#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/creature_ai/CreatureAiSystem.h"
#include "platform/animation.h"
#include "platform/creature_ai.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

// Writes the package's calls into a shared journal, so order shows.
class JournalMovement final : public CreatureMovement {
 public:
  explicit JournalMovement(std::vector<std::string>* journal) : journal_(journal) {}
  // Steps are only counted. Stop goes into the journal, because its place among the calls at death
  // is what the tests compare.
  void Step(CreatureAgent&, float) override { ++steps; }
  void Stop(CreatureAgent&) override { journal_->push_back("stop"); }
  int steps = 0;

 private:
  std::vector<std::string>* journal_;
};

class CreatureAgentTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // The game installs its own hooks at registration; these tests own them.
    CreatureAi::SetDeathHook([this](CreatureAgent& a) {
      // Records what the hook sees when it is called, so an agent marked dead only after the hook
      // would show up as hook(alive).
      journal.push_back(a.isDead() ? "hook(dead)" : "hook(alive)");
    });
    CreatureAi::SetHealthBarHook([this](CreatureAgent& a, bool shown) {
      // The exclamation mark is added when the agent's own state disagrees with what the hook is
      // told. An agent that called the hook before updating itself would then fail the journal
      // comparison.
      journal.push_back(std::string("bar:") + (shown ? "shown" : "hidden") + (a.healthBarShown() == shown ? "" : "!"));
    });
    CreatureAi::SetPlayerBlowHook([this](CreatureAgent&, int damage) {
      blowTimes.push_back(Time::time());
      blowDamage.push_back(damage);
    });
    // Reads the fixture's flag at each call, so a test can hold and release attacks between Ticks.
    CreatureAi::SetAttackHoldHook([this] { return hold; });
  }

  CreatureAgent* MakeAgent(const std::string& name, Vector3 at = {}) {
    GameObject* go = CreateGameObject(name);
    go->transform().SetPosition(at);
    auto* agent = go->AddComponent<CreatureAgent>();
    agent->onDeath.AddListener([this] { journal.push_back("onDeath"); });
    return agent;
  }

  // The object gets no tag, so a test has to set it as the agent's target or tag it itself.
  GameObject* MakeTarget(Vector3 at) {
    GameObject* go = CreateGameObject("Tiger");
    go->transform().SetPosition(at);
    return go;
  }

  std::vector<std::string> journal;
  std::vector<double> blowTimes;
  std::vector<int> blowDamage;
  bool hold = false;
};

TEST_F(CreatureAgentTest, LethalDamageKillsOnceInOrder) {
  CreatureAgent* agent = MakeAgent("Deer");
  agent->maxHealth = 30;
  agent->health = 30;
  agent->createHealthBar = true;
  agent->SetMovement(std::make_unique<JournalMovement>(&journal));
  engine().Tick(0.05f);

  GameObject* striker = CreateGameObject("Striker");
  agent->ApplyDamage(10, AttackerType::Player, striker, {0, 0, 400}, false);
  EXPECT_FALSE(agent->isDead());
  EXPECT_FLOAT_EQ(agent->health, 20);
  EXPECT_EQ(journal, (std::vector<std::string>{"bar:shown"}));

  journal.clear();
  // Attacker type, force and critical flag all differ from the first blow, so the checks below can
  // only pass with the values of the killing one.
  agent->ApplyDamage(25, AttackerType::Companion, striker, {0, 0, 50}, true);
  EXPECT_TRUE(agent->isDead());
  // 25 taken from 20 stops at 0 and does not go negative.
  EXPECT_FLOAT_EQ(agent->health, 0);
  EXPECT_EQ(agent->lastAttacker().Get(), striker);
  EXPECT_EQ(agent->lastAttackerType(), AttackerType::Companion);
  EXPECT_EQ(agent->lastHitForce(), (Vector3{0, 0, 50}));
  EXPECT_TRUE(agent->lastHitCritical());
  // Dead mark and event first, then the game's hook, then the package's own
  // handling (stop, bar hidden).
  EXPECT_EQ(journal, (std::vector<std::string>{"onDeath", "hook(dead)", "stop", "bar:hidden"}));

  journal.clear();
  // A blow on a dead agent must leave no trace: no second event, no hook, no bar.
  agent->ApplyDamage(50, AttackerType::Player, striker, {}, false);
  engine().Run(5, 0.05f);
  EXPECT_TRUE(journal.empty());
  EXPECT_FLOAT_EQ(agent->health, 0);
}

TEST_F(CreatureAgentTest, HookThatStrikesAgainDoesNotDieTwice) {
  CreatureAgent* agent = MakeAgent("Boar");
  // Only the maximum is set. The first Tick has to bring health down to 10 for the blow of 10 to
  // kill.
  agent->maxHealth = 10;
  int hookRuns = 0;
  CreatureAi::SetDeathHook([&](CreatureAgent& a) {
    ++hookRuns;
    // Strikes from inside the death handling. The agent is already marked dead here, so the blow
    // is ignored; otherwise the hook would call itself again and again.
    a.ApplyDamage(100, AttackerType::Player, nullptr, {}, false);
  });
  engine().Tick(0.05f);
  agent->ApplyDamage(10, AttackerType::Player, nullptr, {}, false);
  EXPECT_EQ(hookRuns, 1);
  // This test's hook writes nothing, and the agent has neither a bar nor a journalling movement,
  // which leaves the event alone in the list.
  EXPECT_EQ(journal, (std::vector<std::string>{"onDeath"}));
}

TEST_F(CreatureAgentTest, AmountsThatAreNotPositiveChangeNothing) {
  CreatureAgent* agent = MakeAgent("Deer");
  agent->createHealthBar = true;
  engine().Tick(0.05f);
  // NaN fails every comparison, so a check for amount <= 0 would let it through and turn health
  // into NaN. Only a test that demands amount > 0 stops all three values.
  for (float amount : {0.0f, -15.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(amount);
    agent->ApplyDamage(amount, AttackerType::Player, nullptr, {}, false);
    EXPECT_FLOAT_EQ(agent->health, 100);
    EXPECT_FALSE(agent->isDead());
  }
  EXPECT_TRUE(journal.empty());
}

TEST_F(CreatureAgentTest, StartingHealthOutsideRangeStartsFull) {
  struct Case {
    float health;
    float expected;
  };
  // 0 and -3 are not above zero and 500 is over the maximum of 80, so these three start at 80. 35
  // lies in range and is kept.
  for (Case c : {Case{0, 80}, Case{-3, 80}, Case{500, 80}, Case{35, 35}}) {
    SCOPED_TRACE(c.health);
    CreatureAgent* agent = MakeAgent("Deer");
    agent->maxHealth = 80;
    agent->health = c.health;
    engine().Tick(0.05f);
    EXPECT_FLOAT_EQ(agent->health, c.expected);
  }
}

TEST_F(CreatureAgentTest, HealthBarShowsWhileHurtAndHidesAtDeath) {
  CreatureAgent* agent = MakeAgent("Deer");
  GameObject* bar = CreateGameObject("Bar", &agent->transform());
  agent->createHealthBar = true;
  agent->healthBar = bar;
  agent->maxHealth = 20;
  engine().Tick(0.05f);
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_FALSE(agent->healthBarShown());
  EXPECT_TRUE(journal.empty()) << "hiding the bar at start is not a change to report";

  agent->ApplyDamage(5, AttackerType::Player, nullptr, {}, false);
  EXPECT_TRUE(bar->activeSelf());
  // The hook is called for each blow survived, even with the bar already showing, hence the two
  // bar:shown entries. The third blow takes the remaining 10 and goes straight to the death calls.
  agent->ApplyDamage(5, AttackerType::Player, nullptr, {}, false);
  agent->ApplyDamage(15, AttackerType::Player, nullptr, {}, false);
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_FALSE(agent->healthBarShown());
  EXPECT_EQ(journal, (std::vector<std::string>{"bar:shown", "bar:shown", "onDeath", "hook(dead)", "bar:hidden"}));
}

TEST_F(CreatureAgentTest, AgentWithoutBarNeverCallsTheBarHook) {
  CreatureAgent* agent = MakeAgent("Deer");
  GameObject* bar = CreateGameObject("Bar");
  agent->healthBar = bar;  // set, but the agent makes no bar
  engine().Tick(0.05f);
  // Even a direct request is ignored while createHealthBar is off. The bar object stays as it was
  // created, active, and is not hidden at death either.
  agent->ShowHealthBar(true);
  agent->ApplyDamage(10, AttackerType::Player, nullptr, {}, false);
  agent->ApplyDamage(200, AttackerType::Player, nullptr, {}, false);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_FALSE(agent->healthBarShown());
  EXPECT_EQ(journal, (std::vector<std::string>{"onDeath", "hook(dead)"}));
}

TEST_F(CreatureAgentTest, StrikesAtTheIntervalWhileInReach) {
  CreatureAgent* agent = MakeAgent("Wolf");
  agent->attackRange = 2;
  agent->attackInterval = 1;
  agent->attackDamage = 7;
  agent->target = MakeTarget({1.5f, 0, 0});
  // The first blow needs no wait and lands in the first frame, at 0.05. The others follow near
  // 1.05, 2.05 and 3.05, which fits four into 3.2 s.
  engine().RunFor(3.2f, 0.05f);
  ASSERT_EQ(blowTimes.size(), 4u);  // at 0, 1, 2, 3
  EXPECT_NEAR(blowTimes[0], 0.05, 1e-6);
  // A blow can only land on a frame, so the gap may be off by one step of 0.05, plus a little for
  // rounding.
  for (size_t i = 1; i < blowTimes.size(); ++i) EXPECT_NEAR(blowTimes[i] - blowTimes[i - 1], 1.0, 0.051);
  EXPECT_EQ(blowDamage, (std::vector<int>(4, 7)));
  EXPECT_EQ(agent->blowsDealt(), 4);
}

TEST_F(CreatureAgentTest, ReachIsMeasuredAndLeavingItDoesNotResetTheWait) {
  CreatureAgent* agent = MakeAgent("Wolf");
  agent->attackRange = 2;
  agent->attackInterval = 2;
  GameObject* tiger = MakeTarget({2.5f, 0, 0});
  agent->target = tiger;
  engine().RunFor(1.0f, 0.05f);
  EXPECT_TRUE(blowTimes.empty()) << "out of reach";

  tiger->transform().SetPosition({2.0f, 0, 0});  // on the edge counts
  engine().Tick(0.05f);
  ASSERT_EQ(blowTimes.size(), 1u);

  // Out and back in at once: the next blow still waits the interval.
  tiger->transform().SetPosition({6, 0, 0});
  engine().Tick(0.05f);
  tiger->transform().SetPosition({1, 0, 0});
  // The clock is now 1.55 s past the first blow, short of the 2 s interval. The 0.6 s that follow
  // take it to 2.15.
  engine().RunFor(1.5f, 0.05f);
  EXPECT_EQ(blowTimes.size(), 1u);
  engine().RunFor(0.6f, 0.05f);
  ASSERT_EQ(blowTimes.size(), 2u);
  EXPECT_NEAR(blowTimes[1] - blowTimes[0], 2.0, 0.051);
}

TEST_F(CreatureAgentTest, NoStrikesWhileHeldDeadFrozenOrTargetInactive) {
  CreatureAgent* agent = MakeAgent("Wolf");
  agent->attackInterval = 0.5f;
  GameObject* tiger = MakeTarget({1, 0, 0});
  agent->target = tiger;

  hold = true;
  // The blocked spans in this test are longer than the 0.5 s interval, so a blow would fall due in
  // each if the block did not work.
  engine().RunFor(1.0f, 0.05f);
  EXPECT_TRUE(blowTimes.empty()) << "held";
  hold = false;
  engine().Tick(0.05f);
  EXPECT_EQ(blowTimes.size(), 1u) << "released: strikes at once";

  Time::SetTimeScale(0);
  engine().RunFor(2.0f, 0.05f);
  EXPECT_EQ(blowTimes.size(), 1u) << "the interval is scaled time";
  Time::SetTimeScale(1);

  tiger->SetActive(false);
  engine().RunFor(1.0f, 0.05f);
  EXPECT_EQ(blowTimes.size(), 1u) << "inactive target";
  tiger->SetActive(true);
  // The interval ran out while the target was inactive, so the blow comes in the first frame after
  // its return.
  engine().Tick(0.05f);
  EXPECT_EQ(blowTimes.size(), 2u);

  agent->ApplyDamage(1000, AttackerType::Player, nullptr, {}, false);
  engine().RunFor(2.0f, 0.05f);
  EXPECT_EQ(blowTimes.size(), 2u) << "dead";
}

TEST_F(CreatureAgentTest, BlowAndDeathFireTheirAnimatorTriggers) {
  GameObject* deer = CreateGameObject("Deer");
  // Kept inactive until the controller, triggers and target are all set, so both components wake
  // with their final values.
  deer->SetActive(false);
  auto* anim = deer->AddComponent<Animator>();
  anim->controller = "Deer";
  auto* agent = deer->AddComponent<CreatureAgent>();
  agent->attackTrigger = "Attack";
  agent->deathTrigger = "death";
  agent->target = MakeTarget({1, 0, 0});
  // Without the hold the agent would strike in its first frame and Idle would not be seen.
  hold = true;
  deer->SetActive(true);
  engine().Tick(0.05f);
  EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
  hold = false;
  engine().Tick(0.05f);
  EXPECT_EQ(anim->GetCurrentStateName(), "Attack");
  agent->ApplyDamage(1000, AttackerType::Player, nullptr, {}, false);
  engine().Tick(0.05f);
  // This is the state's name, spelled with a capital, not the trigger "death" that leads to it.
  EXPECT_EQ(anim->GetCurrentStateName(), "Death");
}

TEST_F(CreatureAgentTest, TargetDefaultsToTheObjectTaggedPlayer) {
  GameObject* tiger = MakeTarget({0.5f, 0, 0});
  tiger->SetTag("Player");
  CreatureAgent* agent = MakeAgent("Wolf");
  engine().Tick(0.05f);
  EXPECT_EQ(agent->target.Get(), tiger);
  // The blow lands in the same Tick that finds the target, so the search has to come before the
  // attack check.
  EXPECT_EQ(blowTimes.size(), 1u);
}

TEST_F(CreatureAgentTest, MovementStepsWhileAliveAndComesFromTheFactory) {
  std::vector<std::string> unused;
  JournalMovement* made = nullptr;
  CreatureAi::SetMovementFactory([&](CreatureAgent&) {
    auto m = std::make_unique<JournalMovement>(&unused);
    // The agent takes ownership with the return, so the test keeps a plain pointer to read the
    // step count.
    made = m.get();
    return m;
  });
  CreatureAgent* agent = MakeAgent("Deer");
  // The movement is made while the agent is being added, before any Tick, so the factory has to be
  // set before MakeAgent.
  ASSERT_NE(made, nullptr);
  engine().Run(3, 0.05f);
  EXPECT_EQ(made->steps, 3);
  agent->ApplyDamage(1000, AttackerType::Player, nullptr, {}, false);
  engine().Run(3, 0.05f);
  EXPECT_EQ(made->steps, 3);
  // Death stops the movement exactly once, and the three frames after it add neither a step nor
  // another stop.
  EXPECT_EQ(unused, (std::vector<std::string>{"stop"}));
}

TEST_F(CreatureAgentTest, CombatTextIsRecordedWithItsFlags) {
  CombatText::Show({1, 2, 3}, "10", true);
  // Critical is off here and the last argument sets playerTakingDamage, the reverse of the first
  // text, so mixing up the two flags would show.
  CombatText::Show({0, 0, 0}, "5", false, false, true);
  const auto& shown = engine().GetSystem<CreatureAiSystem>().combatTexts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].position, (Vector3{1, 2, 3}));
  EXPECT_EQ(shown[0].text, "10");
  EXPECT_TRUE(shown[0].critical);
  EXPECT_FALSE(shown[1].critical);
  EXPECT_TRUE(shown[1].playerTakingDamage);
}

TEST_F(CreatureAgentTest, HitPositionIsTheAnchorWhenSet) {
  CreatureAgent* agent = MakeAgent("Deer", {4, 0, 0});
  EXPECT_EQ(agent->hitPosition(), (Vector3{4, 0, 0}));
  GameObject* anchor = CreateGameObject("Head", &agent->transform());
  anchor->transform().SetLocalPosition({0, 1.5f, 0});
  agent->hitPoint = anchor;
  // The anchor's world position is used: its local offset of 1.5 in height on top of the agent's
  // (4, 0, 0).
  EXPECT_EQ(agent->hitPosition(), (Vector3{4, 1.5f, 0}));
}

}  // namespace
}  // namespace prowl
