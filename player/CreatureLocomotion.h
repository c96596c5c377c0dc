#pragma once
// What the creature controllers share (the tiger's two controllers and the
// companion's): jump and gravity, the ground probe, the run along the
// camera-relative heading, the slope probe, the camera orbit and the touch
// axes handed to the virtual cameras. Each controller adds its own rules
// (stamina, sprint boost, keys, following) around these steps.
#include <string>

#include "levelplay/TigerController.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/vcam.h"  // the registered vcam field reads a VirtualCamera

namespace prowl {

class Animator;
class CharacterMover;

// The level reads the play camera (`vcam`) through TigerController.
class CreatureLocomotion : public TigerController {
 public:
  // --- Content: movement ---
  float MoveSpeed = 2.0f;      // units per second
  float SprintSpeed = 5.335f;  // units per second
  float RotationSmoothTime = 0.12f;
  float SpeedChangeRate = 10.0f;
  float JumpHeight = 1.2f;
  float Gravity = -15.0f;     // units per second squared
  float JumpTimeout = 0.5f;   // seconds on the ground between jumps
  float FallTimeout = 0.15f;  // seconds airborne before free fall
  bool Grounded = true;
  float GroundedOffset = -0.14f;
  float GroundedRadius = 0.28f;
  LayerMask GroundLayers;

  // --- Content: camera ---
  Ref<GameObject> FollowCameraTarget;
  float TopClamp = 70.0f;      // degrees
  float BottomClamp = -30.0f;  // degrees
  float CameraAngleOverride = 0.0f;
  bool LockCameraPosition = false;
  bool analogMovement = false;
  float _followTargetYaw = 0.0f;
  float _followTargetPitch = 0.0f;

  // --- Movement state ---
  float _speed = 0.0f;
  float _animationBlend = 0.0f;
  float _targetRotation = 0.0f;  // degrees about the vertical axis
  float _rotationVelocity = 0.0f;
  float _verticalVelocity = 0.0f;
  float _terminalVelocity = 53.0f;
  float _jumpTimeoutDelta = 0.0f;
  float _fallTimeoutDelta = 0.0f;

  int _animIDSpeed = 0;
  int _animIDGrounded = 0;
  int _animIDJump = 0;
  int _animIDFreeFall = 0;
  int _animIDMotionSpeed = 0;

  Ref<Animator> _animator;
  Ref<CharacterMover> _controller;
  Ref<GameObject> _mainCamera;  // content, or the object tagged "MainCamera"

  // --- This frame's input ---
  Vector2 moveInput;  // "Horizontal", "Vertical"
  Vector2 lookInput;  // "Mouse X", "Mouse Y"
  bool jump = false;
  bool sprint = false;
  static constexpr float _threshold = 0.01f;

  bool _hasAnimController = false;
  bool running = false;
  Vector3 posCur;  // slope target; the world origin before any ground hit
  Quaternion rotCur{0, 0, 0, 0};
  float targetSpeed = 0.0f;

  // The touch layer's value of a virtual axis; the virtual cameras read
  // their axes through it.
  float GetAxisCustom(const std::string& axisName);

  void JumpAndGravity();
  void GroundedCheck();
  void CameraRotation();
  // Wraps once into -360..360, then clamps to min..max.
  static float ClampAngle(float angle, float min, float max);

 protected:
  // Start-up shared by every controller: the animator and mover, the five
  // parameter ids, the jump and fall clocks, and the axis provider.
  void StartLocomotion(const std::string& controllerName);
  void FindMainCamera();
  // The animator as the frame step uses it (none when it was not found).
  Animator* animator() const;
  bool InState(const std::string& stateName) const;
  // The stick is off its rest.
  bool HasMoveInput() const;

  // The run at `targetSpeed` along the heading: speed and animation blends,
  // the turn toward the stick's camera-relative heading, the mover's move
  // with gravity. Returns the input magnitude.
  float RunAlongHeading();
  // "Speed" and "MotionSpeed".
  void SetMoveParameters(float inputMagnitude);
  // Casts down along the creature's own up axis and, on a hit, stores the
  // slope targets `rotCur` and `posCur`.
  void ProbeSlope(float rayLength);
  // Pulls the creature toward the stored slope targets; the rotation by a
  // spherical blend when `spherical`, else a normalised linear one.
  void FollowSlope(bool spherical);
  // The H key fires "Howl".
  void HowlKey();
  // The F key: raises `flag` and fires "Attack" or "Attack1" at random;
  // false when a paw attack is playing and the frame step must end here.
  // Lowers `flag` on a frame without the key.
  bool NormalAttackKey(bool& flag);

  float ViewFieldOfView() const;
  void SetViewFieldOfView(float fov);

  template <class T, class B>
  static void RegisterShared(B& builder);
};

template <class T, class B>
void CreatureLocomotion::RegisterShared(B& b) {
  b.Field("MoveSpeed", &CreatureLocomotion::MoveSpeed)
      .Field("SprintSpeed", &CreatureLocomotion::SprintSpeed)
      .Field("RotationSmoothTime", &CreatureLocomotion::RotationSmoothTime)
      .Field("SpeedChangeRate", &CreatureLocomotion::SpeedChangeRate)
      .Field("JumpHeight", &CreatureLocomotion::JumpHeight)
      .Field("Gravity", &CreatureLocomotion::Gravity)
      .Field("JumpTimeout", &CreatureLocomotion::JumpTimeout)
      .Field("FallTimeout", &CreatureLocomotion::FallTimeout)
      .Field("Grounded", &CreatureLocomotion::Grounded)
      .Field("GroundedOffset", &CreatureLocomotion::GroundedOffset)
      .Field("GroundedRadius", &CreatureLocomotion::GroundedRadius)
      .Field("GroundLayers", &CreatureLocomotion::GroundLayers)
      .Field("FollowCameraTarget", &CreatureLocomotion::FollowCameraTarget)
      .Field("TopClamp", &CreatureLocomotion::TopClamp)
      .Field("BottomClamp", &CreatureLocomotion::BottomClamp)
      .Field("CameraAngleOverride", &CreatureLocomotion::CameraAngleOverride)
      .Field("LockCameraPosition", &CreatureLocomotion::LockCameraPosition)
      .Field("analogMovement", &CreatureLocomotion::analogMovement)
      .Field("vcam", &TigerController::vcam)
      .Field("_mainCamera", &CreatureLocomotion::_mainCamera);
}

}  // namespace prowl
