#pragma once
// The player tiger's controller. Only its data lives here for now: the level
// manager takes the play camera from `vcam`, and the strike component reads
// the two attack flags. Movement, stamina, jumping and the camera orbit come
// with the controller's own work.
#include "platform/engine.h"
#include "platform/math.h"

namespace prowl {

class Image;
class Registry;
class Slider;
class VirtualCamera;

class CheetahController : public Component {
 public:
  // --- Content: movement ---
  float MoveSpeed = 2.0f;
  float SprintSpeed = 5.335f;
  float RotationSmoothTime = 0.12f;
  float SpeedChangeRate = 10.0f;
  float JumpHeight = 1.2f;
  float Gravity = -15.0f;
  float JumpTimeout = 0.5f;
  float FallTimeout = 0.15f;
  bool Grounded = true;
  float GroundedOffset = -0.14f;
  float GroundedRadius = 0.28f;
  LayerMask GroundLayers;

  // --- Content: camera ---
  Ref<GameObject> FollowCameraTarget;
  float TopClamp = 70.0f;
  float BottomClamp = -30.0f;
  float CameraAngleOverride = 0.0f;
  bool LockCameraPosition = false;
  bool analogMovement = false;
  Ref<VirtualCamera> vcam;  // the play camera
  float IncreaseFOV = 0.0f;
  float FOVtime = 0.0f;

  // --- Content: widgets ---
  Ref<Image> specialbtn;
  Ref<Slider> EnergyBar;
  Ref<GameObject> Runningsound;

  // --- Attack flags, each up for one frame per key press ---
  bool isNormalAttack = false;
  bool specialattack = false;

  static void Register(Registry& registry);
};

}  // namespace prowl
