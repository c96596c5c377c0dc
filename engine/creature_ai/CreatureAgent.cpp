/*
 * Drives a creature from spawn to death: each update moves it through a pluggable movement, then
 * strikes the target if it is near enough and the attack interval has passed. Blows against the
 * target are only reported through a hook, while damage to the creature comes in by ApplyDamage
 * and ends in Die. The dead_ flag gates start, update and damage, so a dead creature neither acts
 * nor dies twice.
 */
#include <cmath>

#include "engine/creature_ai/CreatureAiSystem.h"
#include "platform/animation.h"
#include "platform/creature_ai.h"

namespace prowl {

namespace {

// Headless creatures stay where the level put them.
class StandStill final : public CreatureMovement {
 public:
  void Step(CreatureAgent&, float) override {}
  void Stop(CreatureAgent&) override {}
};

void FireTrigger(CreatureAgent& agent, const std::string& trigger) {
  if (trigger.empty()) return;
  if (Animator* animator = agent.GetComponentInChildren<Animator>()) animator->SetTrigger(trigger);
}

}  // namespace

void CreatureAgent::SetMovement(std::unique_ptr<CreatureMovement> movement) { movement_ = std::move(movement); }

// Never gives null: with no movement set, or after a null one was set, the creature gets
// StandStill.
CreatureMovement& CreatureAgent::movement() {
  if (!movement_) movement_ = std::make_unique<StandStill>();
  return *movement_;
}

void CreatureAgent::Awake() {
  // A movement set before Awake wins over the factory.
  if (movement_) return;
  if (auto& factory = CreatureAiSystem::Current().movementFactory) movement_ = factory(*this);
}

void CreatureAgent::Start() {
  if (dead_) return;
  // Written as a negation so NaN is refilled as well as zero and negative health.
  if (!(health > 0.0f) || health > maxHealth) health = maxHealth;
  if (!target)
    if (GameObject* player = FindWithTag("Player")) target = player;
  // The bar waits hidden for the first blow.
  if (createHealthBar && healthBar && !healthBarShown_) healthBar->SetActive(false);
}

void CreatureAgent::Update() {
  if (dead_) return;
  movement().Step(*this, Time::deltaTime());
  // Step runs foreign code that may kill the creature, so dead_ is tested again.
  if (dead_ || Time::time() < nextAttackTime_ || !TargetInReach()) return;
  // Asked last, with the blow ready. A hold does not use up the interval, so the creature can
  // strike as soon as it is lifted.
  if (CreatureAiSystem::Current().attacksHeld()) return;
  Strike();
}

bool CreatureAgent::TargetInReach() const {
  GameObject* t = target.Get();
  if (!t || !t->activeInHierarchy()) return false;
  return Vector3::Distance(t->transform().position(), transform().position()) <= attackRange;
}

void CreatureAgent::Strike() {
  // Counts from this frame's time: a strike at 10.0 with interval 1.5 allows the next from 11.5.
  nextAttackTime_ = Time::time() + attackInterval;
  ++blowsDealt_;
  FireTrigger(*this, attackTrigger);
  if (auto& hook = CreatureAiSystem::Current().hooks().playerBlowHook) hook(*this, attackDamage);
}

void CreatureAgent::ApplyDamage(float amount, AttackerType attackerType, GameObject* attacker, Vector3 ragdollForce,
                                bool critical) {
  // NaN and non-positive amounts fail this test too: a blow never heals.
  if (dead_ || !(amount > 0.0f)) return;
  // Stored before the health drops, so death listeners can already read who struck and how.
  lastAttacker_ = attacker;
  lastAttackerType_ = attackerType;
  lastHitForce_ = ragdollForce;
  lastHitCritical_ = critical;
  health -= amount;
  if (health <= 0.0f) {
    health = 0.0f;
    Die();
    return;
  }
  // Every blow re-shows the bar, so the game's target marker follows the
  // creature struck last.
  ShowHealthBar(true);
}

void CreatureAgent::Die() {
  // Set first, so a blow dealt by a death listener is ignored and cannot start a second death.
  dead_ = true;
  onDeath.Invoke();
  if (auto& hook = CreatureAiSystem::Current().hooks().deathHook) hook(*this);
  movement().Stop(*this);
  if (healthBarShown_) ShowHealthBar(false);
  FireTrigger(*this, deathTrigger);
}

// With createHealthBar off, the hook stays silent too. Otherwise it is called each time, even
// without a healthBar object or a change of state.
void CreatureAgent::ShowHealthBar(bool show) {
  if (!createHealthBar) return;
  if (healthBar) healthBar->SetActive(show);
  healthBarShown_ = show;
  if (auto& hook = CreatureAiSystem::Current().hooks().healthBarHook) hook(*this, show);
}

Vector3 CreatureAgent::hitPosition() const {
  if (GameObject* anchor = hitPoint.Get()) return anchor->transform().position();
  return transform().position();
}

}  // namespace prowl
