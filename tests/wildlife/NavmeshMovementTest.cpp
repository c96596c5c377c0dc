/*
 * Steps a live engine in ticks of 0.02 s and checks how the two roaming creatures wander, flee,
 * attack, take hits and die. A test builds a creature through the fixture, calls its trigger or
 * damage entry points directly, advances time and then reads the agent, the animator's speed
 * value, the health and the log. Several delays are checked from both sides, once shortly before
 * the due time and once shortly after. The AttackingEnemy tests at the end reuse the same fixture.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/app.h"
#include "tests/wildlife/WildlifeFixture.h"
#include "wildlife/AttackingEnemy.h"
#include "wildlife/NavmeshMovement.h"

namespace prowl {
namespace {

using test::WildlifeTest;
using Type = NavmeshMovement::EnemyType;

class NavmeshMovementTest : public WildlifeTest {
 protected:
  // The kind is set after the creature's first tick has already run; that is early enough because
  // only OnTriggerEnter reads enemytype.
  NavmeshMovement* Deer(Type type = Type::Runnig, Vector3 at = {0, 0, 0}) {
    auto* d = Creature<NavmeshMovement>(at);
    d->enemytype = type;
    return d;
  }
  std::vector<std::string> AnimationTimes() const {
    std::vector<std::string> out;
    for (const std::string& l : LogTexts())
      if (l.rfind("Animation time", 0) == 0) out.push_back(l);
    return out;
  }
  // Runs until the creature arrives (at most 30 s).
  bool RunToArrival(NavmeshMovement* d) {
    for (int i = 0; i < 1500 && !d->isReached; ++i) engine().Tick(kDt);
    return d->isReached;
  }
};

TEST_F(NavmeshMovementTest, StartsWanderingToAPointOnTheMesh) {
  NavmeshMovement* d = Deer();
  EXPECT_EQ(d->playertrigger.Get(), vitality);
  EXPECT_EQ(d->currenthealth, 10);
  EXPECT_FLOAT_EQ(Speed(*d), 0.5f);
  EXPECT_EQ(d->agentSpeed, 2);
  EXPECT_EQ(d->agentacce, 8);
  EXPECT_EQ(d->animspeed, Animator::StringToHash("speed"));
  ASSERT_NE(d->healthbar.Get(), nullptr);
  EXPECT_EQ(d->healthbar->slider->maxValue(), 10);
  NavMeshHit hit;
  const Vector3 dest = d->agent->destination();
  EXPECT_TRUE(NavMesh::SamplePosition(dest, hit, 0.1f, NavMesh::kWalkable));
  EXPECT_LE(Vector3::Distance(dest, {0, 0, 0}), 10.5f);
}

TEST_F(NavmeshMovementTest, NavmeshLocationFallsBackToTheOrigin) {
  NavmeshMovement* d = Deer();
  for (int i = 0; i < 20; ++i) {
    const Vector3 p = d->NavmeshLocation(10);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.1f, NavMesh::kWalkable));
  }
  // The ground spans -30 to 30 on x and z, so a search of radius 10 around 500 finds no mesh.
  d->transform().SetPosition({500, 0, 500});
  EXPECT_EQ(d->NavmeshLocation(10), Vector3::zero());
}

TEST_F(NavmeshMovementTest, ArrivesPausesThreeSecondsAndWandersOn) {
  NavmeshMovement* d = Deer();
  ASSERT_TRUE(RunToArrival(d));
  EXPECT_FLOAT_EQ(Speed(*d), 0);
  EXPECT_EQ(d->agent->speed, 0);
  EXPECT_EQ(d->agent->acceleration, 0);
  const Vector3 dest = d->agent->destination();
  // 2.9 s and then 3.1 s after arrival bracket the 3 s pause; the destination stays put until
  // wait() resumes.
  engine().RunFor(2.9f, kDt);
  EXPECT_TRUE(d->isReached);
  EXPECT_EQ(d->agent->destination(), dest);
  engine().RunFor(0.2f, kDt);
  EXPECT_FALSE(d->isReached);
  EXPECT_FLOAT_EQ(Speed(*d), 0.5f);
  EXPECT_EQ(d->agent->speed, 2);
  EXPECT_EQ(d->agent->acceleration, 8);
  EXPECT_NE(d->agent->destination(), dest);
}

TEST_F(NavmeshMovementTest, FleesFasterAndAPendingPauseNeverRedirectsIt) {
  NavmeshMovement* d = Deer();
  d->runningSpeed = 3;
  ASSERT_TRUE(RunToArrival(d));
  engine().RunFor(1.0f, kDt);  // the pause is pending
  d->OnTriggerEnter(*tigerCollider);
  EXPECT_TRUE(d->running);
  EXPECT_FALSE(d->isReached);
  // Flee adds to the walk values stored at start-up, not to the zeros the pause left on the agent:
  // 3 + 2 for speed and 8 + 10 for acceleration.
  EXPECT_EQ(d->agent->speed, 5);
  EXPECT_EQ(d->agent->acceleration, 18);
  EXPECT_FLOAT_EQ(Speed(*d), 1);
  const Vector3 fleeTo = d->agent->destination();
  // Should it reach the flee point in this time, a new pause begins, but that lasts 3 s and cannot
  // change the destination within 2.5 s.
  engine().RunFor(2.5f, kDt);  // past the 3 s the pause would have ended
  EXPECT_EQ(d->agent->destination(), fleeTo);
}

// The distance is laid out along x; recordsTarget and stops differ for an attacker that notices
// the tiger out of range.
struct EntryCase {
  const char* name;
  Type type;
  float distance;
  bool playerDead;
  bool creatureDead;
  bool tagged;
  bool recordsTarget;
  bool stops;  // stands and faces the tiger
  bool flees;
};

class NavmeshEntryTest : public NavmeshMovementTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(NavmeshEntryTest, ReactsToTheTigerAsItsKindDoes) {
  const EntryCase& c = GetParam();
  NavmeshMovement* d = Deer(c.type);
  PlaceTiger(d->transform().position() + Vector3{c.distance, 0, 0});
  vitality->Playerdead = c.playerDead;
  d->dead = c.creatureDead;
  d->OnTriggerEnter(c.tagged ? static_cast<Collider&>(*tigerCollider) : *otherCollider);
  EXPECT_EQ(d->target.Get() != nullptr, c.recordsTarget);
  EXPECT_EQ(d->agent->speed == 0, c.stops);
  EXPECT_EQ(!d->canAttack, c.stops) << "an attack starts with the stop";
  EXPECT_EQ(d->running, c.flees);
  if (c.stops) {
    const Vector3 f = d->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-3f) << "faces the tiger";
  }
}

// The range test is strict, so 4.9 attacks while exactly 5 only records the target and lets the
// creature wander on. A runner has no range test and flees at 8. The two dead rows and the
// untagged one return before the target is stored.
INSTANTIATE_TEST_SUITE_P(
    Entries, NavmeshEntryTest,
    ::testing::Values(EntryCase{"RunnerFlees", Type::Runnig, 8, false, false, true, true, false, true},
                      EntryCase{"AttackerWithinFive", Type::Attacking, 4.9f, false, false, true, true, true, false},
                      EntryCase{"AttackerAtFive", Type::Attacking, 5, false, false, true, true, false, false},
                      EntryCase{"AttackerFarther", Type::Attacking, 7, false, false, true, true, false, false},
                      EntryCase{"DeadTiger", Type::Runnig, 3, true, false, true, false, false, false},
                      EntryCase{"DeadCreature", Type::Attacking, 3, false, true, true, false, false, false},
                      EntryCase{"NotThePlayer", Type::Runnig, 3, false, false, false, false, false, false}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// Start has cached the vitality, so the test clears that reference as well. The tiger object keeps
// its tag and collider, and a null playertrigger counts as alive.
TEST_F(NavmeshMovementTest, TigerWithoutVitalityStillStartlesIt) {
  NavmeshMovement* d = Deer();
  Destroy(vitality);
  engine().Tick(kDt);
  d->playertrigger = nullptr;
  d->OnTriggerEnter(*tigerCollider);
  EXPECT_TRUE(d->running);
}

// Times since the first entry: still winding up at 1.9 s, attacking at 2.1 s, still recovering at
// 6.9 s and ready again at 7.1 s, because 2 s and 5 s add up to 7.
TEST_F(NavmeshMovementTest, AttackCycleWindsUpTwoSecondsAndRecoversFive) {
  NavmeshMovement* d = Deer(Type::Attacking);
  PlaceTiger(d->transform().position() + Vector3{3, 0, 0});
  d->OnTriggerEnter(*tigerCollider);
  Animator* anim = d->GetComponent<Animator>();
  engine().RunFor(1.9f, kDt);
  EXPECT_FALSE(anim->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  // A second entry stops and turns it again but starts no second attack.
  d->OnTriggerEnter(*tigerCollider);
  engine().RunFor(0.2f, kDt);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  EXPECT_FALSE(d->canAttack);
  engine().RunFor(4.8f, kDt);
  EXPECT_FALSE(d->canAttack);
  engine().RunFor(0.2f, kDt);
  EXPECT_TRUE(d->canAttack);
}

// One hit of 10 empties the health at 0.7 s, well before the wind-up ends at 2 s. waitforAttack
// then finds no health left and returns early, which is also why canAttack stays false.
TEST_F(NavmeshMovementTest, DeathDuringTheWindUpNeverAttacks) {
  NavmeshMovement* d = Deer(Type::Attacking);
  PlaceTiger(d->transform().position() + Vector3{3, 0, 0});
  d->OnTriggerEnter(*tigerCollider);
  d->damage = 10;
  d->SimpleDamage(1);
  Animator* anim = d->GetComponent<Animator>();
  for (int i = 0; i < 200; ++i) {
    engine().Tick(kDt);
    ASSERT_FALSE(anim->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  }
  EXPECT_TRUE(d->dead);
  EXPECT_FALSE(d->canAttack);
}

// The argument is a switch, not a factor: 1 takes 3 and leaves 7, while 0, 2 and -1 each take 6
// and leave 4.
TEST_F(NavmeshMovementTest, SimpleDamageTakesOnceForOneAndTwiceOtherwise) {
  for (int arg : {1, 0, 2, -1}) {
    SCOPED_TRACE(arg);
    NavmeshMovement* d = Deer();
    d->SimpleDamage(arg);
    engine().RunFor(0.75f, kDt);
    EXPECT_EQ(d->currenthealth, 10 - (arg == 1 ? 3 : 6));
  }
}

// Each call starts its own sequence, so the hits fall due at 0.7 s and 0.8 s. After 34 ticks
// neither has landed, after 36 only the first, after 41 both.
TEST_F(NavmeshMovementTest, EachHitLandsSevenTenthsAfterItsOwnCall) {
  NavmeshMovement* d = Deer();
  d->SimpleDamage(1);
  engine().Run(5, kDt);  // 0.1 s
  d->SimpleDamage(1);
  engine().Run(29, kDt);  // 0.68 s after the first
  EXPECT_EQ(d->currenthealth, 10);
  engine().Run(2, kDt);  // 0.72
  EXPECT_EQ(d->currenthealth, 7);
  engine().Run(5, kDt);  // 0.82
  EXPECT_EQ(d->currenthealth, 4);
}

TEST_F(NavmeshMovementTest, DiesOnceLeavesTheCorpseShapeAndTakesHitsAsACorpse) {
  NavmeshMovement* d = Deer();
  // Two hits of 6 fall due together: 10 - 6 leaves 4, then 4 - 6 gives -2, which is lethal and is
  // reset to 0.
  d->damage = 6;
  d->SimpleDamage(1);
  d->SimpleDamage(1);
  for (int i = 0; i < 100 && !d->dead; ++i) engine().Tick(kDt);
  ASSERT_TRUE(d->dead);
  EXPECT_EQ(d->currenthealth, 0);
  EXPECT_FALSE(d->agent->enabled());
  auto* box = d->GetComponent<BoxCollider>();
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(d->healthbar->gameObject().activeSelf());
  // The clip playing when the death trigger is set: the one it dies from.
  std::vector<std::string> lines = AnimationTimes();
  ASSERT_EQ(lines.size(), 1u);
  const float clip = std::stof(lines[0].substr(std::string("Animation time").size()));
  EXPECT_GT(clip, 0);
  // The corpse is shaped 0.7 s after the clip length; the checks fall 0.05 s before that moment
  // and 0.05 s after it.
  engine().RunFor(clip + 0.7f - 0.05f, kDt);
  EXPECT_FALSE(box->enabled());
  engine().RunFor(0.1f, kDt);
  EXPECT_TRUE(box->enabled());
  EXPECT_EQ(box->size, NavmeshMovement::kCorpseSize);
  EXPECT_EQ(box->center, NavmeshMovement::kCorpseCenter);
  EXPECT_FALSE(d->GetComponent<CapsuleCollider>()->enabled());

  // A hit on a corpse still subtracts, 0 - 6, but the dead flag keeps it out of the death branch,
  // so nothing resets the health to 0.
  d->SimpleDamage(1);
  engine().RunFor(0.75f, kDt);
  EXPECT_EQ(d->currenthealth, -6);
  EXPECT_EQ(AnimationTimes().size(), 1u) << "no second death";

  // Dead: entries are ignored, but the exit still sets the walk value.
  d->OnTriggerEnter(*tigerCollider);
  EXPECT_FALSE(d->running);
  d->OnTriggerExit(*tigerCollider);
  EXPECT_FLOAT_EQ(Speed(*d), 0.5f);
  EXPECT_FALSE(d->agent->enabled());
}

TEST_F(NavmeshMovementTest, CreatureWithoutBarOrAnimatorStillLivesAndDies) {
  auto* d = Creature<NavmeshMovement>({0, 0, 0}, false, false);
  EXPECT_EQ(d->healthbar.Get(), nullptr);
  d->damage = 20;
  d->SimpleDamage(1);
  engine().RunFor(0.75f, kDt);
  EXPECT_TRUE(d->dead);
  EXPECT_EQ(LogCount("Animation time0"), 1);
  // With no animator the clip length reads 0, so the hit lands at 0.7 s and the corpse is shaped
  // at 1.4 s; the two runs end at 1.55 s.
  engine().RunFor(0.8f, kDt);
  EXPECT_EQ(d->GetComponent<BoxCollider>()->size, NavmeshMovement::kCorpseSize);
}

// GiveDamage finds the vitality through PlayerTrigger::instance but also needs a target stored by
// an entry: without one it does nothing, with one it takes 10 from 100.
TEST_F(NavmeshMovementTest, GiveDamageStrikesTheTigerOnlyOnceItWasSeen) {
  NavmeshMovement* d = Deer(Type::Attacking);
  d->GiveDamage();
  EXPECT_EQ(vitality->currenthealth, 100) << "no target yet";
  PlaceTiger(d->transform().position() + Vector3{3, 0, 0});
  d->OnTriggerEnter(*tigerCollider);
  d->GiveDamage();
  EXPECT_EQ(vitality->currenthealth, 90);
  EXPECT_EQ(LogCount("Enemy givedamage called"), 1);
  Destroy(&vitality->gameObject());
  engine().Tick(kDt);
  d->GiveDamage();
  EXPECT_EQ(LogCount("Target is not found"), 1);
}

// Leaving restores only the walk speed, a destination and the animator value. The next arrival
// clears running, and the pause after it restores the acceleration.
TEST_F(NavmeshMovementTest, TriggerExitSendsItWanderingAtWalkSpeed) {
  NavmeshMovement* d = Deer();
  d->OnTriggerEnter(*tigerCollider);
  ASSERT_TRUE(d->running);
  d->OnTriggerExit(*otherCollider);
  EXPECT_EQ(d->agent->speed, 3) << "not the player: nothing changes";
  d->OnTriggerExit(*tigerCollider);
  EXPECT_EQ(d->agent->speed, 2);
  EXPECT_FLOAT_EQ(Speed(*d), 0.5f);
  EXPECT_EQ(d->agent->acceleration, 18) << "the flee acceleration is kept";
  EXPECT_TRUE(d->running);
}

// --- AttackingEnemy ---

TEST_F(NavmeshMovementTest, AttackingEnemyFleesEvenFromADeadTigerToAFreshPoint) {
  auto* e = Creature<AttackingEnemy>({0, 0, 0});
  vitality->Playerdead = true;
  e->OnTriggerEnter(*tigerCollider);
  EXPECT_TRUE(e->running);
  EXPECT_EQ(e->agent->speed, 3);
  const Vector3 first = e->agent->destination();
  e->OnTriggerEnter(*tigerCollider);
  EXPECT_NE(e->agent->destination(), first);
  EXPECT_EQ(e->agent->speed, 3);
  e->OnTriggerExit(*tigerCollider);  // no reaction to leaving
  EXPECT_EQ(e->agent->speed, 3);
}

TEST_F(NavmeshMovementTest, AttackingEnemyKeepsItsBoxAndReshapesIt) {
  auto* e = Creature<AttackingEnemy>({0, 0, 0});
  e->damage = 20;
  e->SimpleDamage(2);
  engine().RunFor(0.75f, kDt);
  auto* box = e->GetComponent<BoxCollider>();
  EXPECT_TRUE(e->dead);
  EXPECT_TRUE(box->enabled());
  // The two runs make 3.05 s: with 0.7 s for the hit and 0.7 s after the clip, that leaves room
  // for a clip of about 1.6 s.
  engine().RunFor(2.3f, kDt);
  EXPECT_EQ(box->size, AttackingEnemy::kCorpseSize);
  EXPECT_EQ(box->center, AttackingEnemy::kCorpseCenter);
  EXPECT_FALSE(e->GetComponent<CapsuleCollider>()->enabled());
}

}  // namespace
}  // namespace prowl
