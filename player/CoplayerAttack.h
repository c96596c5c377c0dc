#pragma once
// The companion's fight: while one of the game's roaming creatures stays in
// the companion's trigger zone, its navigation agent takes over from the
// character mover, walks up to the creature and attacks it every 2 s of
// in-position time; a dead creature is approached to 1.2 units and eaten
// (when the player eats), never attacked. The creature leaving the zone
// hands the companion back to its mover.
#include <cstdint>
#include <limits>

#include "platform/engine.h"

namespace prowl {

class Animator;
class CharacterMover;
class NavMeshAgent;
class Registry;
class RoamingCreature;
class ThirdPersonControllerAI;

class CoplayerAttack : public Component {
 public:
  static constexpr float kAttackPeriod = 2;     // seconds in position between attacks
  static constexpr float kApproachSpeed = 2;    // toward a living creature
  static constexpr float kFightDistance = 3;    // stopping distance at a living creature
  static constexpr float kCorpseDistance = 1.2f;  // stopping distance at a dead one

  Ref<ThirdPersonControllerAI> thirdperson;
  Ref<Animator> anim;
  Ref<NavMeshAgent> agent;
  bool canAttack = false;
  // The creature in the zone: either of the game's own roaming creatures.
  Ref<RoamingCreature> enemy;
  Ref<CharacterMover> controller;
  float attacktime = kAttackPeriod;  // seconds until the next attack

  // One engagement step toward `obj`, the object of `enemy`.
  void AttackAIFunction(GameObject* obj);
  // Bound to the strike moment of the companion's attack clip.
  void CoPlayerDamage();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Register(Registry& registry);

 private:
  // Trigger stay comes once per collider of the creature: the engagement
  // steps once per physics step.
  int64_t fixedStep_ = 0;
  int64_t engagedStep_ = -1;
  // The path distance last answered; a destination asked for this step is
  // answered after Update, and until then the agent keeps its last verdict.
  float lastRemaining_ = std::numeric_limits<float>::infinity();
};

}  // namespace prowl
