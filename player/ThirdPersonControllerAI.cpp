#include "player/ThirdPersonControllerAI.h"

#include <limits>
#include <string>

#include "levelplay/AudioScript.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "player/ThirdPersonController.h"

namespace prowl {

namespace {
const std::string kHowlingState = "Howling";
}  // namespace

void ThirdPersonControllerAI::Awake() { FindMainCamera(); }

void ThirdPersonControllerAI::Start() {
  StartLocomotion("ThirdPersonControllerAI");
  canAttack = true;
}

void ThirdPersonControllerAI::Update() {
  _animator = GetComponent<Animator>();
  _hasAnimController = _animator.Get() != nullptr;

  // Without a player to mirror the companion stands where it is.
  ThirdPersonController* player = mainPlayer.Get();
  if (!player && !warnedNoPlayer_) {
    warnedNoPlayer_ = true;
    Log::Warning("ThirdPersonControllerAI on \"" + gameObject().name() + "\" has no mainPlayer to follow");
  }
  moveInput = player ? player->moveInput : Vector2{};
  lookInput = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
  sprint = player && player->sprint;
  // `jump` is never raised: the companion does not jump.

  JumpAndGravity();
  GroundedCheck();
  Move();
}

void ThirdPersonControllerAI::Move() {
  if (InState(kHowlingState)) return;

  ThirdPersonController* player = mainPlayer.Get();
  distance = player ? Vector3::Distance(player->transform().position(), transform().position())
                    : std::numeric_limits<float>::infinity();
  if (distance <= kFollowDistance)
    targetSpeed = sprint ? player->SprintSpeed : player->MoveSpeed;
  else
    targetSpeed = 0.0f;

  // The drift moves the object itself; the mover's own state is left alone,
  // so an engagement that has handed the companion to its navigation agent
  // keeps the mover off.
  if (distance < kDriftDistance) transform().Translate(offset * Mathf::Clamp01(Time::deltaTime() * kDriftRate));

  if (!HasMoveInput()) targetSpeed = 0.0f;
  const float inputMagnitude = RunAlongHeading();
  // The slope targets are kept but never applied: the companion stays upright.
  ProbeSlope(kSlopeRayLength);
  SetMoveParameters(inputMagnitude);
}

void ThirdPersonControllerAI::LateUpdate() { CameraRotation(); }

void ThirdPersonControllerAI::AttackSound() {
  if (AudioScript* audio = AudioScript::instance) audio->PlayAttackSound();
}

void ThirdPersonControllerAI::SpecialSound() {
  if (AudioScript* audio = AudioScript::instance) audio->PlayComboAttackSound();
}

void ThirdPersonControllerAI::Register(Registry& registry) {
  auto b = registry.Component<ThirdPersonControllerAI>("ThirdPersonControllerAI");
  RegisterShared<ThirdPersonControllerAI>(b);
  b.Field("mainPlayer", &ThirdPersonControllerAI::mainPlayer)
      .Field("offset", &ThirdPersonControllerAI::offset)
      .Op("AttackSound", &ThirdPersonControllerAI::AttackSound)
      .Op("SpecialSound", &ThirdPersonControllerAI::SpecialSound);
}

}  // namespace prowl
