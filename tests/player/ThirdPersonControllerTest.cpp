// The second tiger controller: its stamina rule, the special attack's
// cooldown and button, the sprint boost on its clock, the eat key, slope
// following, and strikes through it.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/player/SecondTigerFixture.h"

namespace prowl {
namespace {

using test::SecondTigerWorld;

class ThirdPersonControllerTest : public SecondTigerWorld {};

TEST_F(ThirdPersonControllerTest, StaminaDrainsFromWalkingSpeedAndRegainsThirteenPerSecond) {
  struct Case {
    const char* what;
    float moveSpeed;
    bool stick, shift;
    float perSecond;  // change of the bar over a second at 60 frames a second
  };
  const Case cases[] = {
      {"walking at 2", 2.0f, true, false, -60 * 0.025f},
      {"sprinting", 2.0f, true, true, -60 * 0.1f},
      {"standing", 2.0f, false, false, 13.0f},
      {"standing with Shift held", 2.0f, false, true, 13.0f},
      {"walking slower than 2", 1.5f, true, false, 13.0f},
  };
  StartTiger();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    controller->MoveSpeed = c.moveSpeed;
    Stick(0, c.stick ? 1.0f : 0.0f);
    if (c.shift)
      input().PressKey(KeyCode::LeftShift);
    else
      input().ReleaseKey(KeyCode::LeftShift);
    energy->SetValue(50);
    Frames(60);
    EXPECT_NEAR(energy->value(), 50 + c.perSecond, 1e-3f);
  }
}

TEST_F(ThirdPersonControllerTest, AnEmptyBarDoesNotStopTheSprint) {
  StartTiger();
  energy->SetValue(0);
  Stick(0, 1);
  input().PressKey(KeyCode::LeftShift);
  Seconds(1.0f);
  EXPECT_TRUE(controller->sprint);
  EXPECT_FLOAT_EQ(controller->_speed, controller->SprintSpeed);
  // At 0 the drain stops and the regain runs, sprint or not; from then on
  // the bar hovers a frame's drain above 0.
  EXPECT_LT(energy->value(), 0.25f);
}

TEST_F(ThirdPersonControllerTest, SpecialAttackCoolsDownFiveAndAHalfSecondsWhileTheButtonRefills) {
  StartTiger();
  ASSERT_TRUE(controller->isFilled);
  TapKey(KeyCode::P);
  Tick();
  EXPECT_TRUE(controller->specialattack);
  EXPECT_FALSE(controller->isFilled);
  EXPECT_EQ(State(), "SpecialAttack");
  EXPECT_FLOAT_EQ(button->fillAmount(), 0.0f);
  Tick();
  EXPECT_FALSE(controller->specialattack) << "the flag lasts one frame";

  Seconds(0.45f);
  EXPECT_FLOAT_EQ(button->fillAmount(), 0.0f) << "the refill starts after 0.5 s";
  Seconds(2.55f);  // 3 s in: part-way through the 5 s refill
  EXPECT_GT(button->fillAmount(), 0.3f);
  EXPECT_LT(button->fillAmount(), 0.95f);

  // A press during the cooldown does nothing.
  ASSERT_EQ(State(), "Idle");
  TapKey(KeyCode::P);
  Tick();
  EXPECT_FALSE(controller->specialattack);
  EXPECT_EQ(State(), "Idle");

  Seconds(2.4f);  // 5.45 s in
  EXPECT_FALSE(controller->isFilled);
  Seconds(0.1f);
  EXPECT_TRUE(controller->isFilled);
  EXPECT_FLOAT_EQ(button->fillAmount(), 1.0f);
  TapKey(KeyCode::P);
  Tick();
  EXPECT_TRUE(controller->specialattack);
}

TEST_F(ThirdPersonControllerTest, SpecialAttackWhileSprintingDoesNothing) {
  StartTiger();
  input().PressKey(KeyCode::LeftShift);  // Shift alone is a sprint, moving or not
  TapKey(KeyCode::P);
  Tick();
  EXPECT_TRUE(controller->sprint);
  EXPECT_FALSE(controller->specialattack);
  EXPECT_TRUE(controller->isFilled);
  EXPECT_FLOAT_EQ(button->fillAmount(), 1.0f);
  Frames(5);
  EXPECT_NE(State(), "SpecialAttack");
}

TEST_F(ThirdPersonControllerTest, ACooldownCutByDeactivationStartsOver) {
  StartTiger();
  TapKey(KeyCode::P);
  Tick();
  ASSERT_FALSE(controller->isFilled);
  Seconds(1.0f);
  tiger->SetActive(false);
  Seconds(6.0f);
  tiger->SetActive(true);
  Tick();
  EXPECT_FALSE(controller->isFilled);
  EXPECT_FLOAT_EQ(button->fillAmount(), 0.0f);
  Seconds(5.6f);
  EXPECT_TRUE(controller->isFilled) << "the special attack must come back";
  EXPECT_FLOAT_EQ(button->fillAmount(), 1.0f);
}

class BoostTest : public ThirdPersonControllerTest {
 protected:
  void SetUp() override {
    ThirdPersonControllerTest::SetUp();
    vcam->fieldOfView = 40;  // resting view; the boost aims at 60
  }
  void Sprint(bool on) {
    Stick(0, 1);
    if (on)
      input().PressKey(KeyCode::LeftShift);
    else
      input().ReleaseKey(KeyCode::LeftShift);
  }
};

TEST_F(BoostTest, ALongSprintSettlesAtNinetyPercentAndReturnsInOneStep) {
  StartTiger();
  ASSERT_FLOAT_EQ(controller->currentFOV, 40.0f);
  ASSERT_FLOAT_EQ(controller->targetFOV, 60.0f);
  Sprint(true);
  Tick();
  EXPECT_TRUE(controller->running);
  EXPECT_NEAR(vcam->fieldOfView, 40 + 20 * (kDt / 1.5f), 1e-4f);
  Seconds(0.5f);
  EXPECT_GT(vcam->fieldOfView, 45.0f);
  EXPECT_LT(vcam->fieldOfView, 54.0f);
  EXPECT_FALSE(controller->isReached);
  Seconds(1.5f);
  EXPECT_TRUE(controller->isReached);
  EXPECT_NEAR(vcam->fieldOfView, 58.0f, 1e-4f);

  Sprint(false);
  Tick();
  EXPECT_FALSE(controller->running);
  EXPECT_FLOAT_EQ(vcam->fieldOfView, 40.0f);
  EXPECT_FALSE(controller->isReached);
  EXPECT_FLOAT_EQ(controller->elapsedtime, 0.0f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(vcam->fieldOfView, 40.0f);
}

TEST_F(BoostTest, AShortSprintLeavesTheViewPartWayAndKeepsItsClock) {
  StartTiger();
  Sprint(true);
  Frames(36);  // 0.6 s
  Sprint(false);
  Tick();
  const float clock = 37 * kDt;
  EXPECT_NEAR(controller->elapsedtime, clock, 1e-4f) << "a short sprint does not reset the clock";
  EXPECT_NEAR(vcam->fieldOfView, 60 - 20 * (clock / 1.5f), 1e-3f);
  EXPECT_GT(vcam->fieldOfView, 45.0f);
  EXPECT_LT(vcam->fieldOfView, 55.0f);
  // That single step is all: the view stays part-way.
  const float fov = vcam->fieldOfView;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(vcam->fieldOfView, fov);

  // The next sprint goes on from the kept clock.
  Sprint(true);
  Tick();
  EXPECT_NEAR(vcam->fieldOfView, 40 + 20 * ((clock + kDt) / 1.5f), 1e-3f);
}

TEST_F(ThirdPersonControllerTest, EatKeyRaisesTheEatFlagForGood) {
  StartTiger();
  TapKey(KeyCode::K);
  Tick();
  EXPECT_TRUE(controller->canEat);
  EXPECT_EQ(State(), "Eat");
  Seconds(4.0f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(controller->canEat);
  EXPECT_EQ(ThirdPersonController::instance.Get(), controller);
}

TEST_F(ThirdPersonControllerTest, AttackKeysAndHowlAsTheFirstController) {
  StartTiger();
  TapKey(KeyCode::F);
  Tick();
  EXPECT_TRUE(controller->isNormalAttack);
  const std::string paw = State();
  EXPECT_TRUE(paw == "Attack Paw Right" || paw == "Attack Paw left") << paw;
  Tick();
  EXPECT_FALSE(controller->isNormalAttack);
  // F again during the paw attack ends the step before the eat key.
  TapKey(KeyCode::F);
  TapKey(KeyCode::K);
  Tick();
  EXPECT_FALSE(controller->isNormalAttack);
  EXPECT_FALSE(controller->canEat);

  Seconds(1.5f);
  TapKey(KeyCode::H);
  Tick();
  ASSERT_EQ(State(), "Howling");
  Stick(0, 1);
  const Vector3 at = tiger->transform().position();
  Frames(10);
  EXPECT_EQ(tiger->transform().position(), at) << "no movement while howling";
}

TEST_F(ThirdPersonControllerTest, FollowsTheRampWithASphericalBlend) {
  tiger->transform().SetPosition({-60, 1.5f, 0});
  StartTiger(2.0f);
  const float cosAngle = Vector3::Dot(tiger->transform().up(), ramp->transform().up());
  EXPECT_GT(cosAngle, std::cos(1.0f * kDeg2Rad));
  EXPECT_TRUE(controller->Grounded);
}

TEST_F(ThirdPersonControllerTest, ALongFrameBeforeAnyGroundHitKeepsTheRotation) {
  // Nothing below and a hitch of a third of a second: the blend toward the
  // unset slope target is at full weight.
  tiger->transform().SetPosition({100, 5, 40});
  const Quaternion before = tiger->transform().rotation();
  tiger->SetActive(true);
  engine().Tick(0.3f);
  const Quaternion q = tiger->transform().rotation();
  ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
  EXPECT_LT(Quaternion::Angle(q, before), 1e-3f);
}

TEST_F(ThirdPersonControllerTest, StrikesGoThroughTheSecondController) {
  CreatureAgent* deer = AddCreature("Deer", {0, 0, 2});
  StartTiger(1.1f);  // past the strike component's first second
  TapKey(KeyCode::F);
  Tick();
  EXPECT_FLOAT_EQ(deer->health, 95);
  Seconds(1.0f);
  TapKey(KeyCode::P);
  Tick();
  EXPECT_FLOAT_EQ(deer->health, 85);
  // During the cooldown the P key raises nothing to strike with.
  Seconds(1.0f);
  TapKey(KeyCode::P);
  Tick();
  EXPECT_FLOAT_EQ(deer->health, 85);
}

}  // namespace
}  // namespace prowl
