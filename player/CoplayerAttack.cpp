#include "player/CoplayerAttack.h"

#include "platform/animation.h"
#include "platform/app.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "player/ThirdPersonController.h"
#include "player/ThirdPersonControllerAI.h"
#include "wildlife/RoamingCreature.h"

namespace prowl {

namespace {

// One of the game's own roaming creatures. Other objects tagged "Enemy" (the
// creature package's agents) have no dead flag to read and take no hits
// from the companion: it leaves them be.
RoamingCreature* GameCreature(GameObject& go) {
  return go.CompareTag("Enemy") ? go.GetComponent<RoamingCreature>() : nullptr;
}

}  // namespace

void CoplayerAttack::Start() {
  thirdperson = GetComponent<ThirdPersonControllerAI>();
  anim = GetComponent<Animator>();
  agent = GetComponent<NavMeshAgent>();
  if (!agent) Log::Warning("CoplayerAttack on \"" + gameObject().name() + "\" has no NavMeshAgent: it will not fight");
}

void CoplayerAttack::FixedUpdate() { ++fixedStep_; }

void CoplayerAttack::OnTriggerStay(Collider& other) {
  GameObject& go = other.gameObject();
  RoamingCreature* creature = GameCreature(go);
  if (!creature || engagedStep_ == fixedStep_) return;
  engagedStep_ = fixedStep_;
  if (enemy.Get() != creature) lastRemaining_ = std::numeric_limits<float>::infinity();
  enemy = creature;
  controller = GetComponent<CharacterMover>();
  canAttack = true;
  AttackAIFunction(&go);
}

void CoplayerAttack::AttackAIFunction(GameObject* obj) {
  RoamingCreature* creature = enemy.Get();
  NavMeshAgent* a = agent.Get();
  if (!obj || !creature || !a) return;

  if (CharacterMover* mover = controller.Get()) mover->SetEnabled(false);
  a->SetEnabled(true);
  // The path asked for last step has been answered by now (after Update);
  // its distance is the one to judge by while this step's request waits.
  if (!a->pathPending()) lastRemaining_ = a->remainingDistance();

  if (creature->dead) {
    a->stoppingDistance = kCorpseDistance;  // at whatever speed the agent has
    a->SetDestination(creature->transform().position());
    // The player's eat key; a tiger driven by the other controller has none.
    if (ThirdPersonController* player = ThirdPersonController::instance.Get(); player && player->canEat)
      if (Animator* animator = anim.Get()) animator->SetTrigger("Eating");
  } else {
    a->speed = kApproachSpeed;
    a->stoppingDistance = kFightDistance;
  }
  a->SetDestination(obj->transform().position());

  const float remaining = a->pathPending() ? lastRemaining_ : a->remainingDistance();
  if (!(remaining < a->stoppingDistance)) return;
  a->speed = 0;
  Log::Info("coplayer is in position");
  if (canAttack && attacktime <= 0 && !creature->dead) {
    attacktime = kAttackPeriod;
    if (Animator* animator = anim.Get()) animator->SetTrigger("Attack");
    Log::Info("coplayer is attackings");
  } else {
    attacktime -= Time::deltaTime();
  }
}

void CoplayerAttack::OnTriggerExit(Collider& other) {
  if (!GameCreature(other.gameObject())) return;
  if (CharacterMover* mover = controller.Get()) mover->SetEnabled(true);
  if (NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
  canAttack = false;
  lastRemaining_ = std::numeric_limits<float>::infinity();
}

void CoplayerAttack::CoPlayerDamage() {
  if (RoamingCreature* creature = enemy.Get()) creature->SimpleDamage(1);
}

void CoplayerAttack::Register(Registry& registry) {
  registry.Component<CoplayerAttack>("CoplayerAttack")
      .Field("attacktime", &CoplayerAttack::attacktime)
      .Op("AttackAIFunction", &CoplayerAttack::AttackAIFunction)
      .Op("CoPlayerDamage", &CoplayerAttack::CoPlayerDamage);
}

}  // namespace prowl
