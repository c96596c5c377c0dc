#pragma once
// Huntable creatures: agents that take damage, die once, show a health bar
// while hurt and strike their target when it is in reach. The game reaches
// inside through the hooks of CreatureAi (kill bookkeeping, the target
// circle, the blow on the player, the attack hold).
//
// Units: distances in world units, times in seconds of scaled game time,
// health and damage in health points.
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/math.h"

namespace prowl {

enum class AttackerType { Player, Companion, Creature, Environment };

// What an agent on a navmesh does when its target comes within
// detectionRange: run away from it, or close in and strike.
enum class CreatureReaction { Flee, Fight };

class CreatureAgent;
class Registry;

// How an agent gets about. The navigation layer supplies a real one; the
// default stands still, which is all a headless level needs.
class CreatureMovement {
 public:
  virtual ~CreatureMovement() = default;
  // Once a frame while the agent lives (scaled dt).
  virtual void Step(CreatureAgent& agent, float dt) = 0;
  // The agent died: stop where it stands.
  virtual void Stop(CreatureAgent& agent) = 0;
};

class CreatureAgent : public Component {
 public:
  // --- Content ---
  float maxHealth = 100;
  // Starting health; anything outside (0, maxHealth] starts at maxHealth.
  float health = 100;
  // Reach of a blow, measured between the agent's and the target's positions.
  float attackRange = 2;
  // Seconds between two blows. The first lands as soon as the target is in
  // reach; leaving reach does not reset the wait.
  float attackInterval = 1.5f;
  int attackDamage = 10;
  // Agents with a bar show it while hurt and hide it at death; others never
  // show one, and the health-bar hook is not called for them.
  bool createHealthBar = false;
  Ref<GameObject> healthBar;  // display object shown and hidden
  Ref<GameObject> hitPoint;   // where strikes and combat text anchor
  // The one it attacks; the object tagged "Player" when left empty.
  Ref<GameObject> target;
  // Movement on a navmesh (used when the object has a NavMeshAgent): it
  // wanders within wanderRadius of where it woke, pausing 2 to 4 s at each
  // point, at walkSpeed; within detectionRange of its target it reacts at
  // runSpeed. Its animator's float "speed", when it has one, follows the
  // pace (0 standing, 0.5 walking, 1 running).
  float detectionRange = 12;
  CreatureReaction reaction = CreatureReaction::Flee;
  float wanderRadius = 10;
  float walkSpeed = 1.5f;
  float runSpeed = 5;
  // Animator triggers fired on a blow and at death (empty: none).
  std::string attackTrigger;
  std::string deathTrigger;
  Event onDeath;

  // Damage from a strike. Ignored once dead or when amount is not positive.
  // A lethal amount kills: dead mark, onDeath, the game's death hook, then
  // the agent stops, hides its bar and plays its death trigger.
  void ApplyDamage(float amount, AttackerType attackerType, GameObject* attacker, Vector3 ragdollForce, bool critical);
  bool isDead() const { return dead_; }
  // Shows or hides the bar object, then runs the health-bar hook. Does
  // nothing for agents without createHealthBar.
  void ShowHealthBar(bool show);
  bool healthBarShown() const { return healthBarShown_; }
  float healthFraction() const { return maxHealth > 0 ? health / maxHealth : 0.0f; }

  // Where a strike lands: the hit point when set, else the agent.
  Vector3 hitPosition() const;
  Ref<GameObject> lastAttacker() const { return lastAttacker_; }
  AttackerType lastAttackerType() const { return lastAttackerType_; }
  Vector3 lastHitForce() const { return lastHitForce_; }
  bool lastHitCritical() const { return lastHitCritical_; }
  int blowsDealt() const { return blowsDealt_; }

  // Replaces how the agent moves (nullptr: stand still).
  void SetMovement(std::unique_ptr<CreatureMovement> movement);
  CreatureMovement& movement();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Die();
  bool TargetInReach() const;
  void Strike();

  std::unique_ptr<CreatureMovement> movement_;
  Ref<GameObject> lastAttacker_;
  AttackerType lastAttackerType_ = AttackerType::Player;
  Vector3 lastHitForce_;
  bool lastHitCritical_ = false;
  double nextAttackTime_ = 0;
  int blowsDealt_ = 0;
  bool dead_ = false;
  bool healthBarShown_ = false;
};

// The game's hooks into the package. Each is kept by one engine's registry,
// so a new engine starts with none; installing again replaces the old one.
// Registration passes the registry it fills; the forms without one install
// into the running engine's.
namespace CreatureAi {
// Once per death, after the dead mark and onDeath, before the agent stops.
void SetDeathHook(Registry& registry, std::function<void(CreatureAgent&)> hook);
void SetDeathHook(std::function<void(CreatureAgent&)> hook);
// After an agent with createHealthBar shows or hides its bar.
void SetHealthBarHook(Registry& registry, std::function<void(CreatureAgent&, bool shown)> hook);
void SetHealthBarHook(std::function<void(CreatureAgent&, bool shown)> hook);
// Delivers a creature's blow to the player; without it a blow does nothing.
void SetPlayerBlowHook(Registry& registry, std::function<void(CreatureAgent&, int damage)> hook);
void SetPlayerBlowHook(std::function<void(CreatureAgent&, int damage)> hook);
// While it returns true no agent starts a blow.
void SetAttackHoldHook(Registry& registry, std::function<bool()> hook);
void SetAttackHoldHook(std::function<bool()> hook);
// Makes the movement of agents that wake after this call (the navigation
// layer installs one).
void SetMovementFactory(std::function<std::unique_ptr<CreatureMovement>(CreatureAgent&)> factory);
}  // namespace CreatureAi

// Floating numbers over creatures and the player.
namespace CombatText {
void Show(Vector3 position, const std::string& text, bool critical, bool healing = false,
          bool playerTakingDamage = false);
}  // namespace CombatText

}  // namespace prowl
