// The tiger's controller on a small physics world: jumping, sprint and
// stamina, steering, howling, attack keys, slope alignment, the sprint
// field-of-view boost and the camera orbit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "platform/app.h"
#include "platform/registry.h"
#include "tests/player/PlayerFixture.h"

namespace prowl {
namespace {

using test::PlayerWorld;

class CheetahControllerTest : public PlayerWorld {};

TEST_F(CheetahControllerTest, JumpLeavesAtSixAndWaitsHalfASecondOnTheGround) {
  StartTiger(1.0f);  // the first jump also waits for 0.5 s on the ground
  ASSERT_TRUE(controller->Grounded);

  input().PressButton("Jump");
  Tick();
  // Take-off speed sqrt(1.2 * 2 * 15) = 6, then this frame's gravity.
  EXPECT_NEAR(controller->_verticalVelocity - controller->Gravity * kDt, 6.0f, 1e-4f);
  EXPECT_TRUE(anim->GetBool("Jump"));
  input().ReleaseButton("Jump");

  // A press in the air is not remembered for the landing.
  Frames(10);
  ASSERT_FALSE(controller->Grounded);
  input().PressButton("Jump");
  Tick();
  input().ReleaseButton("Jump");
  int frames = 0;
  while (!controller->Grounded && frames++ < 120) Tick();
  ASSERT_TRUE(controller->Grounded) << "never landed";
  EXPECT_LT(controller->_verticalVelocity, 0.0f);

  // Just landed: the cooldown refuses a jump for 0.5 s of ground contact.
  input().PressButton("Jump");
  Tick();
  input().ReleaseButton("Jump");
  EXPECT_LT(controller->_verticalVelocity, 0.0f);
  Seconds(0.52f);
  ASSERT_TRUE(controller->Grounded);
  input().PressButton("Jump");
  Tick();
  EXPECT_NEAR(controller->_verticalVelocity - controller->Gravity * kDt, 6.0f, 1e-4f);
}

TEST_F(CheetahControllerTest, SprintStopsOnTheFirstFrameTheBarIsAtFiveOrBelow) {
  StartTiger();
  Stick(0, 1);
  input().PressKey(KeyCode::LeftShift);
  energy->SetValue(5.12f);
  Tick();
  EXPECT_TRUE(controller->sprint);
  EXPECT_TRUE(runningSound->activeSelf());
  EXPECT_NEAR(energy->value(), 5.06f, 1e-5f);
  Tick();
  EXPECT_TRUE(controller->sprint);
  EXPECT_NEAR(energy->value(), 5.0f, 1e-5f);
  Tick();  // 5.0 is not above 5: walking, and the bar refills
  EXPECT_FALSE(controller->sprint);
  EXPECT_FALSE(runningSound->activeSelf());
  EXPECT_NEAR(energy->value(), 5.0f + 14.0f * kDt, 1e-4f);
}

TEST_F(CheetahControllerTest, SprintDrainsPerFrameAndRestRefillsPerSecond) {
  StartTiger();
  energy->SetValue(50);
  Stick(0, 1);
  input().PressKey(KeyCode::LeftShift);
  Frames(60);  // one second at 60 frames a second: 3.6
  EXPECT_NEAR(energy->value(), 46.4f, 1e-3f);

  input().ReleaseKey(KeyCode::LeftShift);
  Tick();  // the release reads from this frame
  const float rested = energy->value();
  Frames(60);
  EXPECT_NEAR(energy->value(), rested + 14.0f, 1e-3f);
  // The bar keeps to its range.
  energy->SetValue(99.9f);
  Frames(10);
  EXPECT_FLOAT_EQ(energy->value(), 100.0f);
}

TEST_F(CheetahControllerTest, AtTimeScaleZeroSprintStillDrainsAndNothingRefills) {
  StartTiger();
  energy->SetValue(50);
  Time::SetTimeScale(0);
  Stick(0, 1);
  input().PressKey(KeyCode::LeftShift);
  Frames(11);  // the first frame applies the new scale
  EXPECT_NEAR(energy->value(), 50.0f - 11 * 0.06f, 1e-4f);

  input().ReleaseKey(KeyCode::LeftShift);
  Tick();
  const float held = energy->value();
  Frames(30);
  EXPECT_FLOAT_EQ(energy->value(), held);
}

TEST_F(CheetahControllerTest, ReleasingTheStickKeepsTheHeadingWhileSlowingDown) {
  StartTiger();
  Stick(1, 0);  // east, with the camera looking north
  Seconds(1.0f);
  EXPECT_NEAR(controller->_targetRotation, 90.0f, 1e-3f);
  EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
  EXPECT_NEAR(controller->_speed, controller->MoveSpeed, 1e-3f);

  Stick(0, 0);
  Vector3 last = TigerAt();
  const float z = last.z;
  float lastStep = std::numeric_limits<float>::max();
  for (int i = 0; i < 30; ++i) {
    Tick();
    const Vector3 now = TigerAt();
    const float step = now.x - last.x;
    EXPECT_GE(step, 0.0f) << "frame " << i;
    EXPECT_LE(step, lastStep + 1e-5f) << "frame " << i;
    EXPECT_NEAR(now.z, z, 1e-4f);
    lastStep = step;
    last = now;
  }
  EXPECT_FLOAT_EQ(controller->_targetRotation, 90.0f);
  EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
  EXPECT_LT(controller->_speed, 0.01f);
}

TEST_F(CheetahControllerTest, SpeedBlendIsRoundedToThousandths) {
  StartTiger();
  Stick(0, 1);
  Tick();
  Tick();
  const float s = controller->_speed;
  ASSERT_GT(s, 0.0f);
  ASSERT_LT(s, controller->MoveSpeed - 0.1f);
  EXPECT_FLOAT_EQ(std::nearbyint(s * 1000.0f) / 1000.0f, s);
}

TEST_F(CheetahControllerTest, HowlingFreezesMovementButNotGravityOrTheCamera) {
  StartTiger();
  TapKey(KeyCode::H);
  Tick();
  ASSERT_EQ(State(), "Howling");
  energy->SetValue(50);

  // Lift the tiger: while howling it stays put, but gravity and the ground
  // probe keep working.
  tiger->transform().SetPosition({0, 3, 0});
  const Vector3 at = TigerAt();
  Stick(0, 1);
  input().SetAxis("Mouse X", 90);
  TapKey(KeyCode::F);
  Tick();
  EXPECT_FALSE(controller->Grounded);
  EXPECT_FALSE(controller->isNormalAttack);
  const float v = controller->_verticalVelocity;
  Frames(10);
  EXPECT_EQ(State(), "Howling");
  EXPECT_EQ(TigerAt(), at);
  EXPECT_NEAR(controller->_verticalVelocity, v + 10 * controller->Gravity * kDt, 1e-3f);
  EXPECT_FLOAT_EQ(energy->value(), 50.0f);
  EXPECT_NEAR(controller->_followTargetYaw, 11 * 90 * kDt, 1e-3f);
}

TEST_F(CheetahControllerTest, AttackKeyDuringAPawAttackFiresNothing) {
  StartTiger();
  TapKey(KeyCode::F);
  Tick();
  EXPECT_TRUE(controller->isNormalAttack);
  const std::string attack = State();
  ASSERT_TRUE(attack == "Attack Paw Right" || attack == "Attack Paw left") << attack;
  Tick();
  EXPECT_FALSE(controller->isNormalAttack) << "an attack flag lasts one frame";

  // F again, with P in the same frame: nothing for F; P's flag stays set
  // for this frame and goes at the next full step.
  TapKey(KeyCode::F);
  TapKey(KeyCode::P);
  Tick();
  EXPECT_FALSE(controller->isNormalAttack);
  EXPECT_TRUE(controller->specialattack);
  Tick();
  EXPECT_FALSE(controller->specialattack);

  // No second paw attack was queued: the paw ends in the special attack.
  Seconds(1.0f);
  EXPECT_EQ(State(), "SpecialAttack");
}

TEST_F(CheetahControllerTest, AttackFlagsLastOneFrameEvenWhenTheStepEndsEarly) {
  StartTiger();
  // Howl and special attack together: the howl wins the animation, and the
  // howling frames that follow must not keep the press alive.
  TapKey(KeyCode::H);
  TapKey(KeyCode::P);
  Tick();
  EXPECT_TRUE(controller->specialattack);
  ASSERT_EQ(State(), "Howling");
  Tick();
  EXPECT_FALSE(controller->specialattack);
}

TEST_F(CheetahControllerTest, SlopeAlignmentPullsTowardTheOriginBeforeAnyHit) {
  // Far out with nothing below: the stored target is still the origin.
  tiger->transform().SetPosition({100, 5, 40});
  tiger->SetActive(true);
  Tick();
  const Vector3 p = TigerAt();
  EXPECT_NEAR(p.x, 100 * (1 - 5 * kDt), 1e-3f);
  EXPECT_NEAR(p.z, 40 * (1 - 5 * kDt), 1e-3f);
}

TEST_F(CheetahControllerTest, SlopeAlignmentTiltsTheTigerOntoTheRamp) {
  tiger->transform().SetPosition({-60, 1.5f, 0});
  StartTiger(2.0f);
  const Vector3 rampUp = ramp->transform().up();
  const float angle = std::acos(std::clamp(Vector3::Dot(tiger->transform().up(), rampUp), -1.0f, 1.0f)) * kRad2Deg;
  EXPECT_LT(angle, 1.0f);
  EXPECT_TRUE(controller->Grounded);
  // On flat ground it stands upright.
  tiger->transform().SetPosition({0, 0.2f, 0});
  Seconds(2.0f);
  EXPECT_GT(tiger->transform().up().y, 0.9999f);
}

TEST_F(CheetahControllerTest, TheWallStopsTheTiger) {
  StartTiger();
  Stick(1, 0);
  Seconds(8.0f);
  // Wall face at x = 9.5, capsule radius 0.5.
  EXPECT_LT(TigerAt().x, 9.01f);
  EXPECT_GT(TigerAt().x, 8.8f);
}

TEST_F(CheetahControllerTest, SprintBoostWidensTheViewAndTheReturnRestoresIt) {
  StartTiger();
  ASSERT_FLOAT_EQ(controller->currentFOV, 60.0f);
  Stick(0, 1);
  input().PressKey(KeyCode::LeftShift);
  Tick();
  EXPECT_TRUE(controller->running);
  // The boost starts from the resting view and takes its first step at the
  // end of the same frame.
  EXPECT_FLOAT_EQ(vcam->fieldOfView, 60.0f + 10.0f * (kDt / 0.5f));
  Seconds(0.3f);
  EXPECT_GT(vcam->fieldOfView, 60.0f);
  EXPECT_LT(vcam->fieldOfView, 70.0f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(vcam->fieldOfView, 70.0f);

  input().ReleaseKey(KeyCode::LeftShift);
  Tick();
  EXPECT_FALSE(controller->running);
  // The return's clock starts at FOVtime + 1 (the whole boost over 10):
  // a second at the full view, then half a second back down.
  EXPECT_FLOAT_EQ(vcam->fieldOfView, 70.0f);
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(vcam->fieldOfView, 70.0f);
  Seconds(0.35f);
  EXPECT_GT(vcam->fieldOfView, 60.0f);
  EXPECT_LT(vcam->fieldOfView, 70.0f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(vcam->fieldOfView, 60.0f);
}

TEST_F(CheetahControllerTest, ClampAngleWrapsOnceThenClamps) {
  constexpr float kLow = std::numeric_limits<float>::lowest();
  constexpr float kHigh = std::numeric_limits<float>::max();
  struct Case {
    float angle, min, max, expected;
  };
  const Case cases[] = {
      {80, -30, 70, 70},    {-45, -30, 70, -30},    {20, -30, 70, 20},     {-370, -30, 70, -10},
      {400, kLow, kHigh, 40}, {-400, kLow, kHigh, -40}, {725, kLow, kHigh, 365}, {360, kLow, kHigh, 360},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CheetahController::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST_F(CheetahControllerTest, LookInputTurnsTheCameraTargetWithPitchClampedAndYawWrapped) {
  StartTiger();
  input().SetAxis("Mouse X", 370 * 60.0f);  // degrees per second: 370 in one frame
  input().SetAxis("Mouse Y", 1000 * 60.0f);
  Tick();
  EXPECT_NEAR(controller->_followTargetYaw, 10.0f, 1e-2f);
  EXPECT_FLOAT_EQ(controller->_followTargetPitch, 70.0f);
  const Quaternion expected = Quaternion::Euler(70, 10, 0);
  EXPECT_LT(Quaternion::Angle(cameraRoot->transform().rotation(), expected), 0.05f);

  input().SetAxis("Mouse Y", -1000 * 60.0f);
  Tick();
  EXPECT_FLOAT_EQ(controller->_followTargetPitch, -30.0f);

  // Below the threshold (squared length 0.01) the look is ignored; a lock
  // ignores any look.
  input().SetAxis("Mouse X", 0.07f);
  input().SetAxis("Mouse Y", 0.07f);
  const float yaw = controller->_followTargetYaw;
  Tick();
  EXPECT_FLOAT_EQ(controller->_followTargetYaw, yaw);
  controller->LockCameraPosition = true;
  input().SetAxis("Mouse X", 600);
  Tick();
  EXPECT_FLOAT_EQ(controller->_followTargetYaw, yaw);
}

TEST_F(CheetahControllerTest, VirtualCamerasReadTheTouchLayerThroughTheController) {
  input().SetAxis("Mouse X", 0.5f);
  EXPECT_FLOAT_EQ(VirtualCameras::GetAxis("Mouse X"), 0.0f) << "no provider before the tiger starts";
  StartTiger(0.1f);
  EXPECT_FLOAT_EQ(VirtualCameras::GetAxis("Mouse X"), 0.5f);
  // The hook outlives the tiger without pointing at it.
  Destroy(tiger);
  Tick();
  EXPECT_FLOAT_EQ(VirtualCameras::GetAxis("Mouse X"), 0.5f);
}

TEST_F(CheetahControllerTest, SteersRelativeToTheMainCamera) {
  // The main camera takes its pose from the live virtual camera.
  vcam->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  StartTiger();
  Stick(0, 1);  // forward for the camera is east
  Seconds(1.0f);
  EXPECT_NEAR(controller->_targetRotation, 90.0f, 1e-3f);
  EXPECT_GT(TigerAt().x, 1.0f);
  EXPECT_NEAR(TigerAt().z, 0.0f, 0.05f);
}

TEST_F(CheetahControllerTest, FindsTheMainCameraAtCreationAndSaysSo) {
  StartTiger(0.1f);
  EXPECT_EQ(controller->_mainCamera.Get(), FindWithTag("MainCamera"));
  const auto lines = LogTexts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "camera found"), 1);
}

bool Finite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
         std::fabs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1) < 1e-3f;
}

TEST_F(CheetahControllerTest, AStickHeldThroughAPauseLeavesTheTigerWhole) {
  StartTiger();
  Stick(1, 0);
  Seconds(0.5f);  // facing its heading east: the turn has settled exactly
  Time::SetTimeScale(0);
  Frames(5);
  Time::SetTimeScale(1);
  Frames(5);
  EXPECT_TRUE(std::isfinite(controller->_rotationVelocity));
  EXPECT_TRUE(Finite(tiger->transform().rotation()));
  EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
}

TEST_F(CheetahControllerTest, ALongFrameBeforeAnyGroundHitKeepsAWholeRotation) {
  // Nothing below and a hitch of a third of a second: the blend toward the
  // unset slope target is at full weight.
  tiger->transform().SetPosition({100, 5, 40});
  tiger->SetActive(true);
  engine().Tick(0.3f);
  EXPECT_TRUE(Finite(tiger->transform().rotation()));
}

TEST_F(CheetahControllerTest, ClipEventsPlayTheirCues) {
  audio->ComboattackSound = AudioClip{"combo"};
  audio->jumpupsound = AudioClip{"jump_up"};
  audio->jumplandsound = AudioClip{"jump_land"};
  StartTiger(0.1f);
  struct Case {
    const char* op;
    const char* clip;
  };
  const Case cases[] = {{"SpecialAtackSound", "combo"},
                        {"AtackSound", "attack"},
                        {"PlayJumpStartSound", "jump_up"},
                        {"PlayJumpEndSound", "jump_land"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    ASSERT_TRUE(CallOperation(*controller, c.op));
    const auto& played = engine().GetSystem<AudioSystem>().played();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, c.clip);
    EXPECT_EQ(played.back().source, "Audio");
  }
}

}  // namespace
}  // namespace prowl
