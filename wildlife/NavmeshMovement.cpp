/*
 * Turns tiger trigger events into either flight or a timed attack, on top of the wandering and
 * dying that RoamingCreature supplies. An entry stores the target, and an attacker within range
 * stops, turns and starts a sequence that winds up, triggers the attack clip and recovers.
 * canAttack is false from the start of that sequence until it has recovered, which keeps attacks
 * from overlapping. GiveDamage is called separately and needs the target an entry stored.
 */
#include "wildlife/NavmeshMovement.h"

#include "levelplay/HealthBarScript.h"
#include "levelplay/PlayerTrigger.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/navigation.h"
#include "platform/physics.h"

namespace prowl {

void NavmeshMovement::Start() {
  playertrigger = PlayerTrigger::instance.Get();
  dead = false;
  StartUp();
}

void NavmeshMovement::OnTriggerEnter(Collider& other) {
  GameObject& go = other.gameObject();
  if (!go.CompareTag("Player") || dead) return;
  // A tiger without a vitality component cannot be dead.
  if (PlayerTrigger* p = playertrigger.Get(); p && p->Playerdead) return;
  // Stored before the range check, so an attacker that noticed the tiger from afar already has a
  // target.
  target = &go;
  if (enemytype == EnemyType::Attacking) {
    if (Vector3::Distance(go.transform().position(), transform().position()) < kAttackRange) Attacking(go);
  } else {
    Flee();
  }
}

void NavmeshMovement::Attacking(GameObject& t) {
  running = false;
  if (NavMeshAgent* a = agent.Get()) a->speed = 0;
  SetSpeedParameter(0);
  transform().LookAt(t.transform().position());
  DoAttackAnimation();
  // A pause left running would end by restoring walk speed and choosing a new destination, pulling
  // the creature out of its attack stance.
  CancelWait();
  isReached = false;
}

void NavmeshMovement::DoAttackAnimation() {
  GameObject* t = target.Get();
  if (!t || !(Vector3::Distance(t->transform().position(), transform().position()) < kAttackRange) || !canAttack)
    return;
  canAttack = false;
  StartSequence(waitforAttack());
}

Sequence NavmeshMovement::waitforAttack() {
  co_await WaitSeconds{kWindUpSeconds};
  // Death during the wind-up ends the sequence here with canAttack still false, so a corpse starts
  // no further attack.
  if (currenthealth <= 0) co_return;
  if (Animator* a = anim.Get()) a->SetTrigger("Attack");
  co_await WaitSeconds{kRecoverSeconds};
  canAttack = true;
}

void NavmeshMovement::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (NavMeshAgent* a = agent.Get()) {
    a->SetDestination(NavmeshLocation(radius));  // a dead creature's disabled agent ignores it
    a->speed = agentSpeed;
  }
  SetSpeedParameter(0.5f);
}

void NavmeshMovement::GiveDamage() {
  PlayerTrigger* p = PlayerTrigger::instance.Get();
  if (!p) {
    Log::Info("Target is not found");
    return;
  }
  if (p->currenthealth > 0 && target) {
    Log::Info("Enemy givedamage called");
    p->DamagePlayer();
  }
}

// Keeps a reference to the box it disables, so ShapeCorpse can enable the same one after the death
// clip.
void NavmeshMovement::OnLethalHit() {
  box = GetComponent<BoxCollider>();
  if (BoxCollider* b = box.Get()) b->SetEnabled(false);
}

void NavmeshMovement::ShapeCorpse() {
  if (BoxCollider* b = box.Get()) {
    b->SetEnabled(true);
    b->size = kCorpseSize;
    b->center = kCorpseCenter;
  }
  if (CapsuleCollider* c = GetComponent<CapsuleCollider>()) c->SetEnabled(false);
}

void NavmeshMovement::Register(Registry& registry) {
  registry.Enum<EnemyType>("EnemyType", {{"Runnig", EnemyType::Runnig}, {"Attacking", EnemyType::Attacking}});
  auto b = registry.Component<NavmeshMovement>("NavmeshMovement");
  RegisterShared<NavmeshMovement>(b);
  b.Field("enemytype", &NavmeshMovement::enemytype)
      .Field("box", &NavmeshMovement::box)
      .Field("playertrigger", &NavmeshMovement::playertrigger)
      .Field("target", &NavmeshMovement::target)
      .Field("canAttack", &NavmeshMovement::canAttack)
      .Op("GiveDamage", &NavmeshMovement::GiveDamage);
}

}  // namespace prowl
