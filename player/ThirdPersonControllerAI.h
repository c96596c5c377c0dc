#pragma once
// The companion's movement: it mirrors the player's stick and sprint, so it
// walks beside the player on the same camera-relative heading, drifts by
// `offset` when it comes closer than 2 units, and stands once it falls more
// than 5 units behind. It never jumps and does not align to slopes.
#include "player/CreatureLocomotion.h"

namespace prowl {

class Registry;
class ThirdPersonController;

class ThirdPersonControllerAI : public CreatureLocomotion {
 public:
  static constexpr float kFollowDistance = 5;  // beyond this the companion stands
  static constexpr float kDriftDistance = 2;   // closer than this it drifts by offset
  static constexpr float kDriftRate = 0.3f;    // of offset per second
  static constexpr float kSlopeRayLength = 2;

  bool walking = false;     // no effect
  bool canAttack = false;   // set at start
  bool hasReached = false;  // no effect
  Ref<ThirdPersonController> mainPlayer;  // the player to accompany
  Vector3 offset;           // the drift while close to the player
  bool isNormalAttack = false;  // no effect
  float distance = 0;       // to the player this frame

  // Animation-clip events.
  void AttackSound();
  void SpecialSound();

  void Move();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  static void Register(Registry& registry);

 private:
  bool warnedNoPlayer_ = false;
};

}  // namespace prowl
