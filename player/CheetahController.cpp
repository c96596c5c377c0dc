#include "player/CheetahController.h"

#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/vcam.h"

namespace prowl {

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
      .Field("IncreaseFOV", &CheetahController::IncreaseFOV)
      .Field("FOVtime", &CheetahController::FOVtime)
      .Field("specialbtn", &CheetahController::specialbtn)
      .Field("EnergyBar", &CheetahController::EnergyBar)
      .Field("Runningsound", &CheetahController::Runningsound)
      .Field("isNormalAttack", &CheetahController::isNormalAttack)
      .Field("specialattack", &CheetahController::specialattack);
}

}  // namespace prowl
