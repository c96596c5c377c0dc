/*
 * Drives the player animal one frame at a time on top of the shared steps of CreatureLocomotion.
 * Update samples the input, settles whether this frame is a sprint, then runs the jump, ground and
 * move steps in that order. Move picks the target speed, starts the view sequences when the sprint
 * begins or ends, and hands over to the inherited run, slope and key steps. LateUpdate turns the
 * camera target last, from the look input Update stored.
 */
#include "player/CheetahController.h"

#include <cmath>

#include "levelplay/AudioScript.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/vcam.h"

namespace prowl {

namespace {

constexpr float kSprintMinEnergy = 5;   // sprint needs more than this on the bar
constexpr float kSprintDrain = 0.06f;   // per frame, whatever the frame time
constexpr float kEnergyRegain = 14.0f;  // per second
constexpr float kSlopeRayLength = 1.5f;

const std::string kHowlingState = "Howling";

template <class Fn>
void Cue(Fn fn) {
  // Without an AudioScript instance the clip event passes silently.
  if (AudioScript* audio = AudioScript::instance) (audio->*fn)();
}

}  // namespace

// --- Start-up ---

void CheetahController::Awake() {
  if (!_mainCamera) {
    FindMainCamera();
    if (_mainCamera) Log::Error("camera found");
  }
}

// The resting view is read once here, and both view sequences measure from it. A later change to
// the camera's own fieldOfView does not move the rest value.
void CheetahController::Start() {
  StartLocomotion("CheetahController");
  isFilled = true;
  currentFOV = ViewFieldOfView();
}

// --- Frame step ---

void CheetahController::Update() {
  moveInput = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  lookInput = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
  jump = Input::GetButtonDown("Jump");

  Slider* bar = EnergyBar.Get();
  // With no bar there is no sprint. The test is strict, so a bar at exactly 5 does not sprint.
  sprint = bar && bar->value() > kSprintMinEnergy && Input::GetKey(KeyCode::LeftShift);
  // The running sound is on exactly while sprinting.
  if (GameObject* sound = Runningsound.Get(); sound && sound->activeSelf() != sprint) sound->SetActive(sprint);

  // The jump step works on the Grounded value of the previous frame and sets the vertical speed
  // that Move applies in this one.
  JumpAndGravity();
  GroundedCheck();
  Move();
}

void CheetahController::Move() {
  // A flag raised by the last press has had its one pass of the strike step,
  // even when that step of ours ended early (howling, attacking).
  isNormalAttack = false;
  specialattack = false;

  // While howling, everything below is skipped: no run, no slope following, no attack keys, and
  // the bar neither drains nor refills.
  if (InState(kHowlingState)) return;

  targetSpeed = sprint ? SprintSpeed : MoveSpeed;
  if (!HasMoveInput()) targetSpeed = 0.0f;

  // The running flag makes each sequence start once per change rather than once per frame.
  // Releasing the stick sets the target speed to 0, so that ends the boost even with the sprint
  // key still held.
  if (targetSpeed > MoveSpeed && !running) {
    running = true;
    StartSequence(targetFOV());
  }
  if (targetSpeed < SprintSpeed && running) {
    running = false;
    StartSequence(normalFOV());
  }

  const float inputMagnitude = RunAlongHeading();
  RotatePlayer();
  SetMoveParameters(inputMagnitude);

  ControlPlayerEnergy();

  HowlKey();

  if (Input::GetKeyDown(KeyCode::P)) {
    specialattack = true;
    if (Animator* anim = _animator.Get()) anim->SetTrigger("specialAttack");
  }

  // A false return means F was pressed during a paw strike. The flag then stays down, because it
  // was cleared at the top of Move.
  if (!NormalAttackKey(isNormalAttack)) return;
  if (!Input::GetKeyDown(KeyCode::P)) specialattack = false;
}

void CheetahController::RotatePlayer() {
  ProbeSlope(kSlopeRayLength);
  FollowSlope(false);
}

void CheetahController::ControlPlayerEnergy() {
  Slider* bar = EnergyBar.Get();
  if (!bar) return;
  // At 60 frames per second the drain comes to 3.6 a second, at 30 to 1.8. The refill is scaled by
  // frame time, and SetValue clamps it to the bar's range.
  if (sprint && bar->value() > 0.0f)
    bar->SetValue(bar->value() - kSprintDrain);
  else
    bar->SetValue(bar->value() + Time::deltaTime() * kEnergyRegain);
}

// --- Camera ---

void CheetahController::LateUpdate() { CameraRotation(); }

// --- Field of view ---

Sequence CheetahController::targetFOV() {
  // A zero boost would divide by zero: the view simply stays where it is.
  float time = IncreaseFOV != 0.0f ? std::fabs(ViewFieldOfView() - currentFOV) / IncreaseFOV : FOVtime;
  // The start comes from how far the view is already open, so a boost begun halfway does not jump
  // back to rest. With a rest of 40, a boost of 10 and a present view of 45, time starts at 0.5.
  while (time < FOVtime) {
    SetViewFieldOfView(currentFOV + curve.Evaluate(time / FOVtime) * IncreaseFOV);
    time += Time::deltaTime();
    co_await EndOfFrame{};
  }
  // Lands on the full boost exactly, whatever the last frame step or the end of the curve gave. It
  // is also the whole effect when FOVtime is 0.
  SetViewFieldOfView(currentFOV + IncreaseFOV);
}

Sequence CheetahController::normalFOV() {
  float time = FOVtime + (IncreaseFOV != 0.0f ? std::fabs(ViewFieldOfView() - currentFOV) / IncreaseFOV : 0.0f);
  // Runs the same curve backwards by counting time down. The FOVtime test keeps the division below
  // from dividing by zero.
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
  auto b = registry.Component<CheetahController>("CheetahController");
  RegisterShared<CheetahController>(b);
  // These strings are the names content binds to, so a spelling such as "AtackSound" has to stay
  // even if the member is renamed.
  b.Field("specialbtn", &CheetahController::specialbtn)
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
