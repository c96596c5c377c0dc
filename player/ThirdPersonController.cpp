/*
 * Samples input once a frame into the shared locomotion fields, then runs the tiger from them.
 * Move picks targetSpeed first, because the run, the field-of-view boost and the stamina bar all
 * work from it, and handles the howl, attack and eat keys last. The attack flags are raised for
 * other components to poll and are lowered at the start of the next Move. The special attack's
 * cooldown runs beside the frame step as a sequence, which OnEnable restarts if it was cut off.
 */
#include "player/ThirdPersonController.h"

#include <limits>

#include "levelplay/AudioScript.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace prowl {

Ref<ThirdPersonController> ThirdPersonController::instance;

namespace {

constexpr float kDrainFromSpeed = 2;     // aim speeds from here on spend stamina
// The drains count frames, not seconds: at 60 frames a second sprinting costs 6 a second and
// walking 1.5, against 13 regained at rest.
constexpr float kSprintDrain = 0.1f;     // per frame
constexpr float kWalkDrain = 0.025f;     // per frame
constexpr float kEnergyRegain = 13.0f;   // per second
constexpr float kSlopeRayLength = 1.5f;
constexpr float kBoostClockReached = 1;  // seconds

const std::string kHowlingState = "Howling";

}  // namespace

// --- Start-up ---

void ThirdPersonController::Awake() {
  instance = this;
  FindMainCamera();
}

void ThirdPersonController::Start() {
  StartLocomotion("ThirdPersonController");
  isFilled = true;
  // The resting view has to be read before the first boost step writes to the camera, since both
  // blends use it as an end point.
  currentFOV = ViewFieldOfView();
  targetFOV = kBoostFieldOfView;
}

// cooling_ outlives the sequence, so cooling_ with an empty handle means the wait was cut short.
// On the first enable cooling_ is still false and nothing happens.
void ThirdPersonController::OnEnable() {
  // Deactivation ends the cooldown's sequence: without this the special
  // attack would never be ready again. The cooldown starts over.
  if (cooling_ && !cooldown_) {
    if (Image* button = specialbtn.Get()) button->SetFillAmount(0);
    StartCooldown();
  }
}

// --- Frame step ---

void ThirdPersonController::Update() {
  _animator = GetComponent<Animator>();
  _hasAnimController = _animator.Get() != nullptr;

  // Input is stored before the steps that read it; the companion also copies moveInput and sprint
  // from these fields.
  moveInput = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  lookInput = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
  jump = Input::GetButtonDown("Jump");
  sprint = Input::GetKey(KeyCode::LeftShift);

  JumpAndGravity();
  GroundedCheck();
  Move();
}

void ThirdPersonController::Move() {
  // A flag raised by the last press has had its one pass of the strike step,
  // even when that step of ours ended early (howling, attacking).
  isNormalAttack = false;
  specialattack = false;

  if (InState(kHowlingState)) return;

  targetSpeed = sprint ? SprintSpeed : MoveSpeed;
  // Zeroed after the sprint choice, so holding sprint with the stick at rest neither boosts the
  // view nor drains stamina.
  if (!HasMoveInput()) targetSpeed = 0.0f;

  const float inputMagnitude = RunAlongHeading();

  if (targetSpeed > MoveSpeed) {
    running = true;
    BoostFOV();
  } else if (running) {
    // The return step runs once, on the first frame after the sprint ends, because running is
    // already false on the next.
    running = false;
    BoostFOV();
  }

  RotatePlayer();
  SetMoveParameters(inputMagnitude);
  ControlPlayerEnergy();
  HowlKey();

  const bool specialKey = Input::GetKeyDown(KeyCode::P);
  // Sprinting blocks the special attack, and isFilled drops at once so that a second press cannot
  // start another cooldown.
  if (specialKey && isFilled && !sprint) {
    isFilled = false;
    specialattack = true;
    if (Animator* anim = _animator.Get()) anim->SetTrigger("specialAttack");
    if (Image* button = specialbtn.Get()) button->SetFillAmount(0);
    StartCooldown();
  }

  // A paw attack still playing ends the step here, so it holds back the eat key but not the
  // special attack above.
  if (!NormalAttackKey(isNormalAttack)) return;

  if (Input::GetKeyDown(KeyCode::K)) {
    canEat = true;
    if (Animator* anim = _animator.Get()) anim->SetTrigger("Eating");
  }
  if (!specialKey) specialattack = false;
}

void ThirdPersonController::BoostFOV() {
  elapsedtime += Time::deltaTime();
  // No boost time: the boost is whole at once.
  float a = desiretime > 0 ? elapsedtime / desiretime : std::numeric_limits<float>::infinity();
  if (running) {
    if (a <= 0)
      a = 0.2f;
    else if (a > 1)
      a = 0.9f;
    // With a resting view of 40, a target of 60 and desiretime 1.5, a clock at 0.75 s gives a =
    // 0.5 and a view of 50.
    SetViewFieldOfView(Mathf::Lerp(currentFOV, targetFOV, a));
    if (elapsedtime > kBoostClockReached && !isReached) isReached = true;
  } else {
    SetViewFieldOfView(Mathf::Lerp(targetFOV, currentFOV, a));
    if (elapsedtime > kBoostClockReached && isReached) {
      isReached = false;
      elapsedtime = 0;
    }
  }
}

void ThirdPersonController::RotatePlayer() {
  // The probe comes first because it stores the targets that FollowSlope pulls toward; a miss
  // leaves the earlier ones in force.
  ProbeSlope(kSlopeRayLength);
  FollowSlope(true);
}

void ThirdPersonController::ControlPlayerEnergy() {
  Slider* bar = EnergyBar.Get();
  if (!bar) return;
  // The default MoveSpeed of 2 just meets the threshold, so walking drains too. An empty bar takes
  // the other branch even at a run and gains a little before draining again.
  if (targetSpeed >= kDrainFromSpeed && bar->value() > 0.0f)
    bar->SetValue(bar->value() - (sprint ? kSprintDrain : kWalkDrain));
  else
    bar->SetValue(bar->value() + Time::deltaTime() * kEnergyRegain);
}

void ThirdPersonController::LateUpdate() { CameraRotation(); }

// --- Special attack cooldown ---

void ThirdPersonController::StartCooldown() {
  cooling_ = true;
  cooldown_ = StartSequence(Wait());
}

Sequence ThirdPersonController::Wait() {
  co_await WaitSeconds{kCooldownDelay};
  if (Image* button = specialbtn.Get()) Tweens::FillAmount(*button, 1, kRefillSeconds);
  // The tween runs alongside this wait of equal length, so the attack becomes ready as the button
  // fills; without a button the timing is the same.
  co_await WaitSeconds{kRefillSeconds};
  isFilled = true;
  cooling_ = false;
}

// --- Clip events ---

void ThirdPersonController::AttackSound() {
  if (AudioScript* audio = AudioScript::instance) audio->PlayAttackSound();
}

void ThirdPersonController::SpecialSound() {
  if (AudioScript* audio = AudioScript::instance) audio->PlayComboAttackSound();
}

void ThirdPersonController::Register(Registry& registry) {
  auto b = registry.Component<ThirdPersonController>("ThirdPersonController");
  RegisterShared<ThirdPersonController>(b);
  b.Field("specialbtn", &ThirdPersonController::specialbtn)
      .Field("EnergyBar", &ThirdPersonController::EnergyBar)
      .Field("desiretime", &ThirdPersonController::desiretime)
      .Field("isNormalAttack", &ThirdPersonController::isNormalAttack)
      .Field("specialattack", &ThirdPersonController::specialattack)
      .Field("canEat", &ThirdPersonController::canEat)
      .Op("AttackSound", &ThirdPersonController::AttackSound)
      .Op("SpecialSound", &ThirdPersonController::SpecialSound);
  registry.AddStaticReset([] { instance.Reset(); });
}

}  // namespace prowl
