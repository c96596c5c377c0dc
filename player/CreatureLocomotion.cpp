/*
 * Supplies the movement steps a creature controller calls in its own order each frame: jump and
 * gravity, ground check, run, slope following, keys and camera. The steps talk through members:
 * Grounded and the vertical speed link the jump step to the run, and rotCur and posCur link the
 * slope probe to the slope follower. StartLocomotion has to run first, since it fetches the
 * animator and mover and fills the animation ids and timers the steps use.
 */
#include "player/CreatureLocomotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/vcam.h"

namespace prowl {

namespace {

constexpr float kNoInput = 1e-10f;    // squared stick length that counts as released
constexpr float kSpeedOffset = 0.1f;  // speeds this close to the aim snap to it
constexpr float kSlopeFollowRate = 5.0f;

// Layer-0 states tested every frame, named once so a frame allocates nothing.
const std::string kPawRightState = "Attack Paw Right";
const std::string kPawLeftState = "Attack Paw left";

// Wraps into 0..length for negative input too: Repeat(-30, 360) takes the floor as -1 and gives
// 330. The clamp catches rounding at the ends.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

// The signed shorter turn: from 350 to 10 gives 20, from 10 to 350 gives 340 and so -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

// Critically damped spring toward target (the usual game smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps omega finite when the smoothing time is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True once the output has passed the target, from either side: going from 0 to 10, an output of
  // 10.3 makes both tests true. Snapping to the target prevents overshoot.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    // A frozen frame has no speed to report (and must not divide by zero).
    velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  // The target is restated relative to current, so a turn from 350 to 10 aims at 370 and does not
  // go the long way round. The result may therefore lie outside 0..360.
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, dt);
}

float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Normalised linear blend along the shorter way. A blend that cancels out
// (the unset zero target at full weight) keeps the start.
Quaternion NormalizedLerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation, so flipping the sign of b when the dot product is negative
  // picks the shorter arc.
  const float s = Dot(a, b) < 0.0f ? -t : t;
  Quaternion q{a.x * (1 - t) + b.x * s, a.y * (1 - t) + b.y * s, a.z * (1 - t) + b.z * s, a.w * (1 - t) + b.w * s};
  const float n = std::sqrt(Dot(q, q));
  // At partial weight a zero target only shortens a, and the normalisation below restores it, so
  // the rotation does not change then either.
  if (n < 1e-6f) return a;
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace

// --- Start-up ---

void CreatureLocomotion::FindMainCamera() {
  if (!_mainCamera) _mainCamera = FindWithTag("MainCamera");
}

void CreatureLocomotion::StartLocomotion(const std::string& controllerName) {
  _animator = GetComponent<Animator>();
  // Taken once at start. An animator added later is not seen through animator().
  _hasAnimController = _animator.Get() != nullptr;
  _controller = GetComponent<CharacterMover>();
  if (!_controller)
    Log::Warning(controllerName + " on \"" + gameObject().name() + "\" has no CharacterMover: it cannot move");

  // Hashed once here so the per-frame setters pass ids instead of strings.
  _animIDSpeed = Animator::StringToHash("Speed");
  _animIDGrounded = Animator::StringToHash("Grounded");
  _animIDJump = Animator::StringToHash("Jump");
  _animIDFreeFall = Animator::StringToHash("FreeFall");
  _animIDMotionSpeed = Animator::StringToHash("MotionSpeed");

  // The timers start full, so a jump pressed on the ground before JumpTimeout has run down is
  // ignored.
  _jumpTimeoutDelta = JumpTimeout;
  _fallTimeoutDelta = FallTimeout;

  // The virtual cameras read their axes from the touch layer through the
  // controller that started last. The provider holds a weak handle: a camera
  // asking after that controller is gone reads the touch layer directly.
  Ref<CreatureLocomotion> self(this);
  VirtualCameras::SetAxisProvider([self](const std::string& axis) {
    if (CreatureLocomotion* c = self.Get()) return c->GetAxisCustom(axis);
    return Input::GetAxis(axis);
  });
}

float CreatureLocomotion::GetAxisCustom(const std::string& axisName) { return Input::GetAxis(axisName); }

Animator* CreatureLocomotion::animator() const { return _hasAnimController ? _animator.Get() : nullptr; }

// False without an animator, so the howl and paw checks then block nothing.
bool CreatureLocomotion::InState(const std::string& stateName) const {
  Animator* anim = _animator.Get();
  return anim && anim->IsName(stateName);
}

bool CreatureLocomotion::HasMoveInput() const {
  // Compares squared lengths, which saves a root. It also guards the division by the stick's
  // magnitude in RunAlongHeading, which is reached only when this holds.
  return moveInput.x * moveInput.x + moveInput.y * moveInput.y >= kNoInput;
}

// --- Jump, gravity and the ground ---

void CreatureLocomotion::JumpAndGravity() {
  const float dt = Time::deltaTime();
  Animator* anim = animator();
  if (Grounded) {
    _fallTimeoutDelta = FallTimeout;
    if (anim) {
      anim->SetBool(_animIDJump, false);
      anim->SetBool(_animIDFreeFall, false);
    }
    // Holds a small downward speed on the ground, so gravity does not build up while standing. It
    // comes before the jump, which overwrites it.
    if (_verticalVelocity < 0.0f) _verticalVelocity = -2.0f;
    if (jump && _jumpTimeoutDelta <= 0.0f) {
      // The launch speed that just reaches JumpHeight, v = sqrt(2gh). With a height of 1.2 and a
      // Gravity of -15 it is sqrt(36) = 6. Gravity has to be negative for the root to exist.
      _verticalVelocity = std::sqrt(JumpHeight * -2.0f * Gravity);
      if (anim) anim->SetBool(_animIDJump, true);
    }
    if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= dt;
  } else {
    // Refilled all the time in the air, so the wait between jumps counts from landing.
    _jumpTimeoutDelta = JumpTimeout;
    // The fall animation waits for FallTimeout to run out, so a short step down does not trigger
    // it.
    if (_fallTimeoutDelta >= 0.0f)
      _fallTimeoutDelta -= dt;
    else if (anim)
      anim->SetBool(_animIDFreeFall, true);
    // A press made in the air is dropped, not saved for the landing.
    jump = false;
  }
  // Gravity is negative, so the fall speed is never capped.
  if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

void CreatureLocomotion::GroundedCheck() {
  const Vector3 p = transform().position();
  // A positive GroundedOffset puts the sphere's centre below the object's position.
  const Vector3 sphere{p.x, p.y - GroundedOffset, p.z};
  Grounded = Physics::CheckSphere(sphere, GroundedRadius, GroundLayers, false);
  if (Animator* anim = animator()) anim->SetBool(_animIDGrounded, Grounded);
}

// --- The run ---

float CreatureLocomotion::RunAlongHeading() {
  const float dt = Time::deltaTime();
  CharacterMover* mover = _controller.Get();
  // Starts from the mover's reported speed, not the last requested one. The vertical part is
  // removed so that falling does not count as running.
  Vector3 velocity = mover ? mover->velocity() : Vector3{};
  velocity.y = 0.0f;
  const float currentHorizontalSpeed = velocity.magnitude();
  const float inputMagnitude = analogMovement ? moveInput.magnitude() : 1.0f;

  // The band ends the blend, which would otherwise only creep toward its aim: with a target of 6,
  // anything from 5.9 to 6.1 becomes 6.
  if (currentHorizontalSpeed < targetSpeed - kSpeedOffset || currentHorizontalSpeed > targetSpeed + kSpeedOffset) {
    const float blended = Mathf::Lerp(currentHorizontalSpeed, targetSpeed * inputMagnitude, dt * SpeedChangeRate);
    // Nearest thousandth, halves to even (the default rounding mode).
    _speed = std::nearbyint(blended * 1000.0f) / 1000.0f;
  } else {
    _speed = targetSpeed;
  }
  // The animation has its own blend toward the full target speed, apart from the mover's actual
  // speed.
  _animationBlend = Mathf::Lerp(_animationBlend, targetSpeed, dt * SpeedChangeRate);

  if (HasMoveInput()) {
    const Vector2 dir = moveInput * (1.0f / moveInput.magnitude());
    const float cameraYaw = _mainCamera ? _mainCamera->transform().rotation().eulerAngles().y : 0.0f;
    // With x first, 0 means forward and a stick pushed right means 90. Adding the camera's yaw
    // makes the stick relative to the view: right with the camera at 30 gives 120.
    _targetRotation = std::atan2(dir.x, dir.y) * 57.29578f + cameraYaw;
    const float yaw = transform().rotation().eulerAngles().y;
    const float turned = SmoothDampAngle(yaw, _targetRotation, _rotationVelocity, RotationSmoothTime, dt);
    // Writes yaw alone, which drops any slope tilt. FollowSlope, called later, leans the body
    // again.
    transform().SetRotation(Quaternion::Euler(0.0f, turned, 0.0f));
  }

  // Travel follows the target heading at once, while the body is still turning toward it. Without
  // input the last heading stays, so slowing down continues along it.
  const Vector3 heading = Quaternion::Euler(0.0f, _targetRotation, 0.0f) * Vector3::forward();
  if (mover) mover->Move(heading.normalized() * (_speed * dt) + Vector3{0.0f, _verticalVelocity, 0.0f} * dt);
  return inputMagnitude;
}

void CreatureLocomotion::SetMoveParameters(float inputMagnitude) {
  if (Animator* anim = animator()) {
    anim->SetFloat(_animIDSpeed, _animationBlend);
    anim->SetFloat(_animIDMotionSpeed, inputMagnitude);
  }
}

// --- Slope ---

void CreatureLocomotion::ProbeSlope(float rayLength) {
  Transform& t = transform();
  RaycastHit hit;
  // The ray goes down the body's own axis. A miss keeps the targets of the last hit, and
  // FollowSlope goes on using them.
  if (Physics::Raycast(t.position(), -t.up(), hit, rayLength, Physics::kAllLayers)) {
    // The tilt from the body's up to the ground normal is applied on top of the present rotation,
    // so the heading is largely kept.
    rotCur = Quaternion::FromToRotation(t.up(), hit.normal) * t.rotation();
    const Vector3 p = t.position();
    posCur = {p.x, hit.point.y, p.z};
  }
}

void CreatureLocomotion::FollowSlope(bool spherical) {
  Transform& t = transform();
  // The share of the gap closed this frame: a frame of 0.02 s gives 0.1, a tenth.
  const float k = Time::deltaTime() * kSlopeFollowRate;
  t.SetPosition(Vector3::Lerp(t.position(), posCur, k));
  if (!spherical) {
    t.SetRotation(NormalizedLerp(t.rotation(), rotCur, k));
  } else if (Dot(rotCur, rotCur) > 1e-6f) {
    // Before any ground hit the target is the zero rotation, which a
    // spherical blend cannot reach: the rotation stays.
    t.SetRotation(Quaternion::Slerp(t.rotation(), rotCur, k));
  }
}

// --- Keys ---

void CreatureLocomotion::HowlKey() {
  // This only raises the trigger. The standstill comes from CheetahController::Move, which tests
  // for the howling state.
  if (Input::GetKeyDown(KeyCode::H))
    if (Animator* anim = _animator.Get()) anim->SetTrigger("Howl");
}

bool CreatureLocomotion::NormalAttackKey(bool& flag) {
  if (!Input::GetKeyDown(KeyCode::F)) {
    flag = false;
    return true;
  }
  // A press during a paw strike is refused and leaves flag untouched, so the caller has to have
  // cleared it beforehand.
  if (InState(kPawRightState) || InState(kPawLeftState)) return false;
  flag = true;
  const int r = Random::Range(1, 100);
  // An odd draw such as 37 plays "Attack1", an even one such as 38 plays "Attack".
  if (Animator* anim = _animator.Get()) anim->SetTrigger(r % 2 != 0 ? "Attack1" : "Attack");
  return true;
}

// --- Camera ---

float CreatureLocomotion::ClampAngle(float angle, float min, float max) {
  // Takes off a single turn per call: 365 becomes 5, but 725 becomes 365. min must not exceed max,
  // as std::clamp requires.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void CreatureLocomotion::CameraRotation() {
  const float dt = Time::deltaTime();
  // The threshold is compared with the squared length of the look input.
  if (lookInput.x * lookInput.x + lookInput.y * lookInput.y >= _threshold && !LockCameraPosition) {
    _followTargetYaw += lookInput.x * dt;
    _followTargetPitch += lookInput.y * dt;
  }
  // The limits span the whole float range, so yaw is wrapped but not bounded. Pitch below gets
  // real limits.
  _followTargetYaw =
      ClampAngle(_followTargetYaw, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
  _followTargetPitch = ClampAngle(_followTargetPitch, BottomClamp, TopClamp);
  if (GameObject* target = FollowCameraTarget.Get())
    target->transform().SetRotation(Quaternion::Euler(_followTargetPitch + CameraAngleOverride, _followTargetYaw, 0.0f));
}

// Without a virtual camera this reads 0 and the setter does nothing, so the view sequences still
// run through.
float CreatureLocomotion::ViewFieldOfView() const {
  VirtualCamera* cam = vcam.Get();
  return cam ? cam->fieldOfView : 0.0f;
}

void CreatureLocomotion::SetViewFieldOfView(float fov) {
  if (VirtualCamera* cam = vcam.Get()) cam->fieldOfView = fov;
}

}  // namespace prowl
