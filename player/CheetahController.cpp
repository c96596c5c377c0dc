#include "player/CheetahController.h"

#include <cmath>
#include <limits>

#include "levelplay/AudioScript.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/vcam.h"

namespace prowl {

namespace {

constexpr float kNoInput = 1e-10f;      // squared stick length that counts as released
constexpr float kSpeedOffset = 0.1f;    // speeds this close to the aim snap to it
constexpr float kSprintMinEnergy = 5;   // sprint needs more than this on the bar
constexpr float kSprintDrain = 0.06f;   // per frame, whatever the frame time
constexpr float kEnergyRegain = 14.0f;  // per second
constexpr float kSlopeRayLength = 1.5f;
constexpr float kSlopeFollowRate = 5.0f;

// Layer-0 states tested every frame, named once so a frame allocates nothing.
const std::string kHowlingState = "Howling";
const std::string kPawRightState = "Attack Paw Right";
const std::string kPawLeftState = "Attack Paw left";

float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

// Critically damped spring toward target (the usual game smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    // A frozen frame has no speed to report (and must not divide by zero).
    velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, dt);
}

// Normalised linear blend along the shorter way. A blend that cancels out
// (the unset zero target at full weight) keeps the start.
Quaternion NormalizedLerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const float s = dot < 0.0f ? -t : t;
  Quaternion q{a.x * (1 - t) + b.x * s, a.y * (1 - t) + b.y * s, a.z * (1 - t) + b.z * s, a.w * (1 - t) + b.w * s};
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (n < 1e-6f) return a;
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

template <class Fn>
void Cue(Fn fn) {
  if (AudioScript* audio = AudioScript::instance) (audio->*fn)();
}

}  // namespace

// --- Start-up ---

void CheetahController::Awake() {
  if (!_mainCamera) {
    _mainCamera = FindWithTag("MainCamera");
    if (_mainCamera) Log::Error("camera found");
  }
}

void CheetahController::Start() {
  _animator = GetComponent<Animator>();
  _hasAnimController = _animator.Get() != nullptr;
  _controller = GetComponent<CharacterMover>();
  if (!_controller)
    Log::Warning("CheetahController on \"" + gameObject().name() + "\" has no CharacterMover: the tiger cannot move");

  _animIDSpeed = Animator::StringToHash("Speed");
  _animIDGrounded = Animator::StringToHash("Grounded");
  _animIDJump = Animator::StringToHash("Jump");
  _animIDFreeFall = Animator::StringToHash("FreeFall");
  _animIDMotionSpeed = Animator::StringToHash("MotionSpeed");

  _jumpTimeoutDelta = JumpTimeout;
  _fallTimeoutDelta = FallTimeout;
  isFilled = true;

  // The virtual cameras read their axes from the touch layer through us. The
  // provider holds a weak handle: a camera asking after this tiger is gone
  // reads the touch layer directly.
  Ref<CheetahController> self(this);
  VirtualCameras::SetAxisProvider([self](const std::string& axis) {
    if (CheetahController* c = self.Get()) return c->GetAxisCustom(axis);
    return Input::GetAxis(axis);
  });
  currentFOV = ViewFieldOfView();
}

float CheetahController::GetAxisCustom(const std::string& axisName) { return Input::GetAxis(axisName); }

// --- Frame step ---

void CheetahController::Update() {
  moveInput = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  lookInput = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
  jump = Input::GetButtonDown("Jump");

  Slider* bar = EnergyBar.Get();
  sprint = bar && bar->value() > kSprintMinEnergy && Input::GetKey(KeyCode::LeftShift);
  // The running sound is on exactly while sprinting.
  if (GameObject* sound = Runningsound.Get(); sound && sound->activeSelf() != sprint) sound->SetActive(sprint);

  JumpAndGravity();
  GroundedCheck();
  Move();
}

void CheetahController::JumpAndGravity() {
  const float dt = Time::deltaTime();
  Animator* anim = _hasAnimController ? _animator.Get() : nullptr;
  if (Grounded) {
    _fallTimeoutDelta = FallTimeout;
    if (anim) {
      anim->SetBool(_animIDJump, false);
      anim->SetBool(_animIDFreeFall, false);
    }
    if (_verticalVelocity < 0.0f) _verticalVelocity = -2.0f;
    if (jump && _jumpTimeoutDelta <= 0.0f) {
      _verticalVelocity = std::sqrt(JumpHeight * -2.0f * Gravity);
      if (anim) anim->SetBool(_animIDJump, true);
    }
    if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= dt;
  } else {
    _jumpTimeoutDelta = JumpTimeout;
    if (_fallTimeoutDelta >= 0.0f)
      _fallTimeoutDelta -= dt;
    else if (anim)
      anim->SetBool(_animIDFreeFall, true);
    jump = false;
  }
  // Gravity is negative, so the fall speed is never capped.
  if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

void CheetahController::GroundedCheck() {
  const Vector3 p = transform().position();
  const Vector3 sphere{p.x, p.y - GroundedOffset, p.z};
  Grounded = Physics::CheckSphere(sphere, GroundedRadius, GroundLayers, false);
  if (_hasAnimController)
    if (Animator* anim = _animator.Get()) anim->SetBool(_animIDGrounded, Grounded);
}

bool CheetahController::InState(const std::string& stateName) const {
  Animator* anim = _animator.Get();
  return anim && anim->IsName(stateName);
}

void CheetahController::Move() {
  // A flag raised by the last press has had its one pass of the strike step,
  // even when that step of ours ended early (howling, attacking).
  isNormalAttack = false;
  specialattack = false;

  if (InState(kHowlingState)) return;

  const float dt = Time::deltaTime();
  const bool hasInput = moveInput.x * moveInput.x + moveInput.y * moveInput.y >= kNoInput;

  targetSpeed = sprint ? SprintSpeed : MoveSpeed;
  if (!hasInput) targetSpeed = 0.0f;

  if (targetSpeed > MoveSpeed && !running) {
    running = true;
    StartSequence(targetFOV());
  }
  if (targetSpeed < SprintSpeed && running) {
    running = false;
    StartSequence(normalFOV());
  }

  CharacterMover* mover = _controller.Get();
  Vector3 velocity = mover ? mover->velocity() : Vector3{};
  velocity.y = 0.0f;
  const float currentHorizontalSpeed = velocity.magnitude();
  const float inputMagnitude = analogMovement ? moveInput.magnitude() : 1.0f;

  if (currentHorizontalSpeed < targetSpeed - kSpeedOffset || currentHorizontalSpeed > targetSpeed + kSpeedOffset) {
    const float blended = Mathf::Lerp(currentHorizontalSpeed, targetSpeed * inputMagnitude, dt * SpeedChangeRate);
    // Nearest thousandth, halves to even (the default rounding mode).
    _speed = std::nearbyint(blended * 1000.0f) / 1000.0f;
  } else {
    _speed = targetSpeed;
  }
  _animationBlend = Mathf::Lerp(_animationBlend, targetSpeed, dt * SpeedChangeRate);

  if (hasInput) {
    const Vector2 dir = moveInput * (1.0f / moveInput.magnitude());
    const float cameraYaw = _mainCamera ? _mainCamera->transform().rotation().eulerAngles().y : 0.0f;
    _targetRotation = std::atan2(dir.x, dir.y) * 57.29578f + cameraYaw;
    const float yaw = transform().rotation().eulerAngles().y;
    const float turned = SmoothDampAngle(yaw, _targetRotation, _rotationVelocity, RotationSmoothTime, dt);
    transform().SetRotation(Quaternion::Euler(0.0f, turned, 0.0f));
  }

  const Vector3 heading = Quaternion::Euler(0.0f, _targetRotation, 0.0f) * Vector3::forward();
  if (mover) mover->Move(heading.normalized() * (_speed * dt) + Vector3{0.0f, _verticalVelocity, 0.0f} * dt);

  RotatePlayer();

  Animator* anim = _animator.Get();
  if (_hasAnimController && anim) {
    anim->SetFloat(_animIDSpeed, _animationBlend);
    anim->SetFloat(_animIDMotionSpeed, inputMagnitude);
  }

  ControlPlayerEnergy();

  if (Input::GetKeyDown(KeyCode::H) && anim) anim->SetTrigger("Howl");

  if (Input::GetKeyDown(KeyCode::P)) {
    specialattack = true;
    if (anim) anim->SetTrigger("specialAttack");
  }

  const bool normalKey = Input::GetKeyDown(KeyCode::F);
  if (normalKey) {
    if (InState(kPawRightState) || InState(kPawLeftState)) return;
    isNormalAttack = true;
    const int r = Random::Range(1, 100);
    if (anim) anim->SetTrigger(r % 2 != 0 ? "Attack1" : "Attack");
  }
  if (!normalKey) isNormalAttack = false;
  if (!Input::GetKeyDown(KeyCode::P)) specialattack = false;
}

void CheetahController::RotatePlayer() {
  Transform& t = transform();
  RaycastHit hit;
  if (Physics::Raycast(t.position(), -t.up(), hit, kSlopeRayLength, Physics::kAllLayers)) {
    rotCur = Quaternion::FromToRotation(t.up(), hit.normal) * t.rotation();
    const Vector3 p = t.position();
    posCur = {p.x, hit.point.y, p.z};
  }
  const float k = Time::deltaTime() * kSlopeFollowRate;
  t.SetPosition(Vector3::Lerp(t.position(), posCur, k));
  t.SetRotation(NormalizedLerp(t.rotation(), rotCur, k));
}

void CheetahController::ControlPlayerEnergy() {
  Slider* bar = EnergyBar.Get();
  if (!bar) return;
  if (sprint && bar->value() > 0.0f)
    bar->SetValue(bar->value() - kSprintDrain);
  else
    bar->SetValue(bar->value() + Time::deltaTime() * kEnergyRegain);
}

// --- Camera ---

void CheetahController::LateUpdate() { CameraRotation(); }

float CheetahController::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void CheetahController::CameraRotation() {
  const float dt = Time::deltaTime();
  if (lookInput.x * lookInput.x + lookInput.y * lookInput.y >= _threshold && !LockCameraPosition) {
    _followTargetYaw += lookInput.x * dt;
    _followTargetPitch += lookInput.y * dt;
  }
  _followTargetYaw =
      ClampAngle(_followTargetYaw, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
  _followTargetPitch = ClampAngle(_followTargetPitch, BottomClamp, TopClamp);
  if (GameObject* target = FollowCameraTarget.Get())
    target->transform().SetRotation(Quaternion::Euler(_followTargetPitch + CameraAngleOverride, _followTargetYaw, 0.0f));
}

// --- Field of view ---

float CheetahController::ViewFieldOfView() const {
  VirtualCamera* cam = vcam.Get();
  return cam ? cam->fieldOfView : 0.0f;
}

void CheetahController::SetViewFieldOfView(float fov) {
  if (VirtualCamera* cam = vcam.Get()) cam->fieldOfView = fov;
}

Sequence CheetahController::targetFOV() {
  // A zero boost would divide by zero: the view simply stays where it is.
  float time = IncreaseFOV != 0.0f ? std::fabs(ViewFieldOfView() - currentFOV) / IncreaseFOV : FOVtime;
  while (time < FOVtime) {
    SetViewFieldOfView(currentFOV + curve.Evaluate(time / FOVtime) * IncreaseFOV);
    time += Time::deltaTime();
    co_await EndOfFrame{};
  }
  SetViewFieldOfView(currentFOV + IncreaseFOV);
}

Sequence CheetahController::normalFOV() {
  float time = FOVtime + (IncreaseFOV != 0.0f ? std::fabs(ViewFieldOfView() - currentFOV) / IncreaseFOV : 0.0f);
  while (time >= 0.0f && FOVtime > 0.0f) {
    SetViewFieldOfView(currentFOV + curve.Evaluate(time / FOVtime) * IncreaseFOV);
    time -= Time::deltaTime();
    co_await EndOfFrame{};
  }
  SetViewFieldOfView(currentFOV);
}

// --- Clip events ---

void CheetahController::SpecialAtackSound() { Cue(&AudioScript::PlayComboAttackSound); }
void CheetahController::AtackSound() { Cue(&AudioScript::PlayAttackSound); }
void CheetahController::PlayJumpStartSound() { Cue(&AudioScript::PlayJumpUpSound); }
void CheetahController::PlayJumpEndSound() { Cue(&AudioScript::PlayJumpLandSound); }

void CheetahController::Register(Registry& registry) {
  registry.Component<CheetahController>("CheetahController")
      .Field("MoveSpeed", &CheetahController::MoveSpeed)
      .Field("SprintSpeed", &CheetahController::SprintSpeed)
      .Field("RotationSmoothTime", &CheetahController::RotationSmoothTime)
      .Field("SpeedChangeRate", &CheetahController::SpeedChangeRate)
      .Field("JumpHeight", &CheetahController::JumpHeight)
      .Field("Gravity", &CheetahController::Gravity)
      .Field("JumpTimeout", &CheetahController::JumpTimeout)
      .Field("FallTimeout", &CheetahController::FallTimeout)
      .Field("Grounded", &CheetahController::Grounded)
      .Field("GroundedOffset", &CheetahController::GroundedOffset)
      .Field("GroundedRadius", &CheetahController::GroundedRadius)
      .Field("GroundLayers", &CheetahController::GroundLayers)
      .Field("FollowCameraTarget", &CheetahController::FollowCameraTarget)
      .Field("TopClamp", &CheetahController::TopClamp)
      .Field("BottomClamp", &CheetahController::BottomClamp)
      .Field("CameraAngleOverride", &CheetahController::CameraAngleOverride)
      .Field("LockCameraPosition", &CheetahController::LockCameraPosition)
      .Field("analogMovement", &CheetahController::analogMovement)
      .Field("vcam", &CheetahController::vcam)
      .Field("_mainCamera", &CheetahController::_mainCamera)
      .Field("specialbtn", &CheetahController::specialbtn)
      .Field("EnergyBar", &CheetahController::EnergyBar)
      .Field("Runningsound", &CheetahController::Runningsound)
      .Field("isNormalAttack", &CheetahController::isNormalAttack)
      .Field("specialattack", &CheetahController::specialattack)
      .Field("IncreaseFOV", &CheetahController::IncreaseFOV)
      .Field("FOVtime", &CheetahController::FOVtime)
      .Field("curve", &CheetahController::curve)
      .Op("SpecialAtackSound", &CheetahController::SpecialAtackSound)
      .Op("AtackSound", &CheetahController::AtackSound)
      .Op("PlayJumpStartSound", &CheetahController::PlayJumpStartSound)
      .Op("PlayJumpEndSound", &CheetahController::PlayJumpEndSound);
}

}  // namespace prowl
