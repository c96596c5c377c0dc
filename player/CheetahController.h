#pragma once
// The player tiger's controller: touch input to movement, sprint on a
// stamina bar, jump and fall, slope alignment, the third-person camera orbit
// and the sprint field-of-view boost, and the attack and howl keys.
//
// The level manager takes the play camera from `vcam`; the strike component
// reads `isNormalAttack` and `specialattack`, each up for exactly one pass of
// its per-frame step per key press.
#include <string>

#include "platform/curve.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/timing.h"

namespace prowl {

class Animator;
class CharacterMover;
class Image;
class Registry;
class Slider;
class VirtualCamera;

class CheetahController : public Component {
 public:
  // --- Content: movement ---
  float MoveSpeed = 2.0f;      // units per second
  float SprintSpeed = 5.335f;  // units per second
  float RotationSmoothTime = 0.12f;
  float SpeedChangeRate = 10.0f;
  float JumpHeight = 1.2f;
  float Gravity = -15.0f;  // units per second squared
  float JumpTimeout = 0.5f;  // seconds on the ground between jumps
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
  Ref<VirtualCamera> vcam;  // the play camera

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
  bool isFilled = false;
  bool running = false;  // the sprint boost is engaged
  Vector3 posCur;        // slope alignment target; the world origin before any ground hit
  Ref<Image> specialbtn;
  Ref<Slider> EnergyBar;  // the stamina; its range is the content's
  Ref<GameObject> Runningsound;  // active exactly while sprinting
  Quaternion rotCur{0, 0, 0, 0};
  float targetSpeed = 0.0f;

  // --- Attack flags ---
  bool isNormalAttack = false;
  bool specialattack = false;

  // --- Content: sprint boost ---
  float IncreaseFOV = 0.0f;  // degrees added at full boost
  float currentFOV = 0.0f;   // resting field of view, taken from vcam at start
  float FOVtime = 0.0f;      // seconds of the boost
  AnimationCurve curve;      // easing of the boost over 0..1

  // The touch layer's value of a virtual axis; the virtual cameras read
  // their axes through it.
  float GetAxisCustom(const std::string& axisName);

  // Animation-clip events.
  void SpecialAtackSound();
  void AtackSound();
  void PlayJumpStartSound();
  void PlayJumpEndSound();

  void JumpAndGravity();
  void GroundedCheck();
  void Move();
  void RotatePlayer();
  void ControlPlayerEnergy();
  void CameraRotation();
  // Wraps once into -360..360, then clamps to min..max.
  static float ClampAngle(float angle, float min, float max);

  // The sprint boost and its return, one step per frame at the end of the frame.
  Sequence targetFOV();
  Sequence normalFOV();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  static void Register(Registry& registry);

 private:
  float ViewFieldOfView() const;
  void SetViewFieldOfView(float fov);
  bool InState(const std::string& stateName) const;
};

}  // namespace prowl
