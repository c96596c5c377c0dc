#pragma once
// The tiger's strikes on creatures: when the controller raises an attack
// flag, a ray straight ahead of the tiger finds the creature in reach and
// deals damage through the creature package, with combat text, a hit effect
// and the attack sound. One second at least between two strikes; a miss does
// not restart the wait. The attack flags come from the tiger's controller,
// either of the two.
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace prowl {

class CheetahController;
class CreatureAgent;
class ParticleSystem;
class Registry;
class ThirdPersonController;

class PlayerDamageAISystem : public Component {
 public:
  static constexpr float kRagdollForce = 400.0f;
  static constexpr float kDebugRayLength = 4.0f;

  // --- Content ---
  float AttackDistance = 4.0f;  // reach of the probe, units
  float AttackTime = 1.0f;      // seconds between successful strikes
  int simpleDamageAmount = 5;
  int specialDamageAmount = 10;
  LayerMask CoPlayerlayer;   // layers the probe passes through (the companion's)
  Prefab hitEffectTemplate;  // copied once at start
  Ref<GameObject> PlayerObject;  // whose position, height and facing aim the probe

  // --- State ---
  Ref<ParticleSystem> hiteffectparticle;
  Ref<CheetahController> cheetahcontroller;
  // The second controller's tiger has the same flags.
  Ref<ThirdPersonController> thirdpersoncontroller;
  Ref<CreatureAgent> CreatureAgentComponent;  // struck last
  RaycastHit hit;
  float m_Timer = 0.0f;  // seconds since the last successful strike
  Color LineColor{0, 1, 0, 1};

  void PlayHitparticles() {}

  void Start() override;
  void Update() override;

  static void Register(Registry& registry);

 private:
  bool warnedNoController_ = false;
  bool warnedNoAim_ = false;
};

}  // namespace prowl
