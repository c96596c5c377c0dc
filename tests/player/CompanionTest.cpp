// The companion on a real navmesh: following the player, the engagement
// with a roaming creature (approach, attack clock, corpse, leaving the zone),
// objects that only look like creatures, and its death sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "platform/app.h"
#include "platform/scenes.h"
#include "platform/registry.h"
#include "tests/player/SecondTigerFixture.h"

namespace prowl {
namespace {

using test::CompanionWorld;

class CompanionTest : public CompanionWorld {
 protected:
  // Steps until `seconds` have passed, noting the time of every new line.
  std::vector<double> TimesOf(const std::string& line, float seconds) {
    std::vector<double> at;
    int seen = LogCount(line);
    const double end = Time::time() + seconds;
    while (Time::time() < end - 1e-6) {
      Step();
      for (int n = LogCount(line); seen < n; ++seen) at.push_back(Time::time());
    }
    return at;
  }
};

TEST_F(CompanionTest, FirstAttackAfterTwoSecondsInPositionThenEveryTwo) {
  NavmeshMovement* deer = Deer({6.5f, 0, 0});
  StartBoth({2, 0.2f, 0});
  const std::vector<double> inPosition = TimesOf("coplayer is in position", 1.5f);
  ASSERT_FALSE(inPosition.empty()) << "never reached the creature";
  EXPECT_TRUE(Engaged());
  EXPECT_LT(FlatDistance(*companion, deer->gameObject()), CoplayerAttack::kFightDistance + 0.1f);
  EXPECT_GT(FlatDistance(*companion, deer->gameObject()), CoplayerAttack::kFightDistance - 0.3f);

  const double first = inPosition.front();
  const std::vector<double> attacks = TimesOf("coplayer is attackings", 6.0f);
  // The deer has a box and a capsule in the zone: still one clock step per
  // physics step.
  ASSERT_EQ(attacks.size(), 3u);
  // The clock runs out on the step after it reaches 0, and a hundred steps of
  // 0.02 leave it a rounding above 0: up to two steps late.
  for (size_t i = 0; i < attacks.size(); ++i) {
    const double since = attacks[i] - (i == 0 ? first : attacks[i - 1]);
    EXPECT_GE(since, 2.0 - 1e-6) << "attack " << i;
    EXPECT_LE(since, 2.0 + 2.5 * kStep) << "attack " << i;
  }
  // Each attack clip's strike moment hits the deer for its own 3, 0.7 s
  // later: two have landed, the third kills it.
  EXPECT_EQ(deer->currenthealth, 3);
  StepFor(1.5f);
  EXPECT_TRUE(deer->dead);
  EXPECT_TRUE(TimesOf("coplayer is attackings", 4.0f).empty()) << "a corpse is never attacked";
}

TEST_F(CompanionTest, ADeadCreatureIsApproachedToOnePointTwoAndNeverAttacked) {
  // Its corpse's box lies 1 unit to its side.
  NavmeshMovement* deer = Deer({5.5f, 0, 0}, 3);
  deer->SimpleDamage(2);  // 6 of 3
  StepFor(1.5f);
  ASSERT_TRUE(deer->dead);
  agent->speed = 3;  // the agent's own speed: the corpse does not change it
  StartBoth({2, 0.2f, 0});
  StepFor(4.0f);
  EXPECT_TRUE(Engaged());
  EXPECT_NEAR(FlatDistance(*companion, deer->gameObject()), CoplayerAttack::kCorpseDistance, 0.15f);
  EXPECT_GT(LogCount("coplayer is in position"), 0);
  EXPECT_EQ(LogCount("coplayer is attackings"), 0);
  EXPECT_EQ(agent->stoppingDistance, CoplayerAttack::kCorpseDistance);
  EXPECT_NE(companionAnim->GetCurrentStateName(), "Eat");

  // The player's eat key sets the companion eating.
  TapKey(KeyCode::K);
  Step();
  Step();
  EXPECT_TRUE(controller->canEat);
  EXPECT_EQ(companionAnim->GetCurrentStateName(), "Eat");
  StepFor(4.0f);
  EXPECT_EQ(LogCount("coplayer is attackings"), 0);
}

TEST_F(CompanionTest, ACreatureLeavingTheZoneEndsTheEngagementMidApproach) {
  NavmeshMovement* deer = Deer({1.8f, 0, 0});
  StartBoth({-3, 0.2f, 0});
  StepFor(0.4f);
  ASSERT_TRUE(Engaged());
  ASSERT_EQ(LogCount("coplayer is in position"), 0) << "still approaching";
  const float approached = companion->transform().position().x;
  EXPECT_GT(approached, -2.95f) << "moving toward the deer";

  deer->transform().SetPosition({15, 0, 15});
  Step();
  EXPECT_FALSE(Engaged());
  EXPECT_TRUE(companionMover->enabled());
  EXPECT_FALSE(fight->canAttack);
  const Vector3 at = companion->transform().position();
  StepFor(1.0f);
  EXPECT_NEAR(companion->transform().position().x, at.x, 0.05f);
  EXPECT_NEAR(companion->transform().position().z, at.z, 0.05f);
  EXPECT_EQ(LogCount("coplayer is in position"), 0);
}

TEST_F(CompanionTest, OtherEnemyObjectsAreLeftBe) {
  // A creature of the creature package, tagged "Enemy" too: no dead flag,
  // no hits from the companion.
  GameObject* agentCreature = CreateGameObject("Wolf");
  agentCreature->SetTag("Enemy");
  agentCreature->transform().SetPosition({4, 0, 0});
  agentCreature->AddComponent<CapsuleCollider>();
  agentCreature->AddComponent<CreatureAgent>();
  StartBoth({2, 0.2f, 0});
  StepFor(1.0f);
  EXPECT_FALSE(Engaged());
  EXPECT_EQ(fight->enemy.Get(), nullptr);
  EXPECT_TRUE(CallOperation(*fight, "CoPlayerDamage"));  // nothing to hit
  agentCreature->transform().SetPosition({30, 0, 30});
  StepFor(0.2f);
  EXPECT_FALSE(Engaged());
}

TEST_F(CompanionTest, WithoutTheSecondControllerItStillFightsButNeverEats) {
  // The tiger levels' tiger has the first controller: no eat flag anywhere.
  Destroy(tiger);
  Step();
  ASSERT_EQ(ThirdPersonController::instance.Get(), nullptr);
  NavmeshMovement* deer = Deer({5, 0, 0}, 3);
  deer->SimpleDamage(2);
  StepFor(1.5f);
  companion->transform().SetPosition({2, 0.2f, 0});
  companion->SetActive(true);
  StepFor(3.0f);
  EXPECT_TRUE(Engaged());
  EXPECT_NEAR(FlatDistance(*companion, deer->gameObject()), CoplayerAttack::kCorpseDistance, 0.15f);
  EXPECT_NE(companionAnim->GetCurrentStateName(), "Eat");
}

TEST_F(CompanionTest, NeverJumpsWhileThePlayerDoes) {
  StartBoth({3, 0.2f, 0});
  StepFor(1.0f);
  ASSERT_TRUE(follower->Grounded);
  input().PressButton("Jump");
  Step();
  input().ReleaseButton("Jump");
  EXPECT_GT(controller->_verticalVelocity, 0.0f);
  EXPECT_FALSE(follower->jump);
  EXPECT_LT(follower->_verticalVelocity, 0.0f);
  StepFor(0.5f);
  EXPECT_TRUE(follower->Grounded);
  EXPECT_FALSE(companionAnim->GetBool("Jump"));
}

TEST_F(CompanionTest, WalksBesideThePlayerAndStandsBeyondFiveUnits) {
  StartBoth({3, 0.2f, 0});
  StepFor(0.5f);
  Stick(0, 1);
  StepFor(1.0f);
  // Same heading, the player's speed: still side by side.
  EXPECT_NEAR(follower->_targetRotation, controller->_targetRotation, 1e-3f);
  EXPECT_NEAR(follower->_speed, controller->MoveSpeed, 1e-3f);
  EXPECT_NEAR(companion->transform().position().z, tiger->transform().position().z, 0.05f);
  EXPECT_LE(follower->distance, ThirdPersonControllerAI::kFollowDistance);

  // Dropped 6 units behind, it slows down to a stand while the player walks on.
  companion->transform().SetPosition(tiger->transform().position() + Vector3{0, 0, -6});
  StepFor(1.0f);
  EXPECT_GT(follower->distance, ThirdPersonControllerAI::kFollowDistance);
  EXPECT_EQ(follower->targetSpeed, 0.0f);
  EXPECT_LT(follower->_speed, 0.01f);
  const float z = companion->transform().position().z;
  StepFor(0.5f);
  EXPECT_NEAR(companion->transform().position().z, z, 0.01f);
}

TEST_F(CompanionTest, DriftsByItsOffsetWhenCloserThanTwo) {
  follower->offset = {1, 0, 0};
  StartBoth({1.5f, 0.2f, 0});
  Step();
  const float x = companion->transform().position().x;
  StepFor(0.5f);
  EXPECT_NEAR(companion->transform().position().x - x, 25 * kStep * 0.3f, 1e-3f);
  EXPECT_TRUE(companionMover->enabled());
}

TEST_F(CompanionTest, DeathSequenceWaitsTheClipPlayingThenPlusOneSecond) {
  struct Case {
    const char* what;
    bool animator;
    const char* controllerName;
    float seconds;  // until "Player is dead"
  };
  // The death trigger takes effect when the animator next advances: the clip
  // read is the one playing then (Idle, 2 s).
  const Case cases[] = {
      {"companion animator", true, "Companion", 2 + 2.0f + 1},
      {"no animator", false, "", 2 + 1},
      {"animator without a controller", true, "", 2 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = CreateGameObject("Cub");
    go->SetActive(false);
    if (c.animator) go->AddComponent<Animator>()->controller = c.controllerName;
    auto* cub = go->AddComponent<PlayerTriggerAI>();
    cub->maxhealth = 40;
    go->SetActive(true);
    Step();
    EXPECT_EQ(PlayerTriggerAI::instance.Get(), cub);
    EXPECT_EQ(cub->currenthealth, 40);
    ClearLog();
    const double start = Time::time();
    cub->StartSequence(cub->PlayerDeath());
    const std::vector<double> dead = TimesOf("Player is dead", c.seconds + 0.5f);
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_NEAR(dead[0] - start, c.seconds, 1.5 * kStep);
    if (c.animator && *c.controllerName) {
      const std::string state = go->GetComponent<Animator>()->GetCurrentStateName();
      EXPECT_TRUE(state == "Death" || state == "Death1") << state;
    }
    Destroy(go);
    Step();
  }
}

}  // namespace
}  // namespace prowl

namespace prowl {
namespace {

// The second tiger and its companion as content writes them.
class CompanionContent : public test::EngineTest {
 protected:
  std::filesystem::path ContentDir() const override { return PROWL_FIXTURES_DIR "/player"; }
};

TEST_F(CompanionContent, LoadsWithItsReferencesAndClipEventReceivers) {
  const LoadResult r = ContentLoader::Current().LoadScene("Companion");
  ASSERT_TRUE(r.ok) << r.error;
  GameObject* tiger = Find("Tiger");
  GameObject* companion = Find("Companion");
  ASSERT_TRUE(tiger && companion);
  auto* player = tiger->GetComponent<ThirdPersonController>();
  auto* follower = companion->GetComponent<ThirdPersonControllerAI>();
  auto* fight = companion->GetComponent<CoplayerAttack>();
  auto* health = companion->GetComponent<PlayerTriggerAI>();
  ASSERT_TRUE(player && follower && fight && health);
  EXPECT_FLOAT_EQ(player->SprintSpeed, 6.0f);
  EXPECT_FLOAT_EQ(player->desiretime, 1.2f);
  EXPECT_EQ(player->specialbtn.Get(), Find("SpecialButton")->GetComponent<Image>());
  EXPECT_EQ(follower->mainPlayer.Get(), player);
  EXPECT_EQ(follower->offset, (Vector3{0.5f, 0, 0}));
  EXPECT_FLOAT_EQ(follower->MoveSpeed, 2.5f);
  EXPECT_FLOAT_EQ(fight->attacktime, 1.5f);
  EXPECT_EQ(health->maxhealth, 60);
  EXPECT_EQ(health->damage, 5);
  EXPECT_FALSE(companion->GetComponent<NavMeshAgent>()->enabled());

  engine().RunFor(0.2f, Time::kFixedDeltaTime);
  EXPECT_EQ(ThirdPersonController::instance.Get(), player);
  EXPECT_EQ(PlayerTriggerAI::instance.Get(), health);
  EXPECT_EQ(health->currenthealth, 60);
  EXPECT_TRUE(follower->canAttack);
  EXPECT_TRUE(player->isFilled);
  EXPECT_EQ(fight->thirdperson.Get(), follower);
}

TEST_F(CompanionContent, AMainPlayerWithoutTheSecondControllerFailsTheLoad) {
  const LoadResult r = ContentLoader::Current().LoadScene("CompanionWrongPlayer");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("scenes/CompanionWrongPlayer.json"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("mainPlayer"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("ThirdPersonController"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace prowl
