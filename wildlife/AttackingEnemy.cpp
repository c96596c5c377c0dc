/*
 * Lets a creature flee whenever the tiger enters its trigger while it lives; roaming, damage and
 * death timing come from RoamingCreature.
 */
#include "wildlife/AttackingEnemy.h"

#include "levelplay/HealthBarScript.h"
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/physics.h"

namespace prowl {

// `dead` keeps what the content gave it: this creature does not reset it.
void AttackingEnemy::Start() { StartUp(); }

void AttackingEnemy::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player") || dead) return;
  Flee();
}

// Nothing disabled the box at death, so only its shape changes; with the capsule off, it stands
// for the corpse.
void AttackingEnemy::ShapeCorpse() {
  if (BoxCollider* b = GetComponent<BoxCollider>()) {
    b->size = kCorpseSize;
    b->center = kCorpseCenter;
  }
  if (CapsuleCollider* c = GetComponent<CapsuleCollider>()) c->SetEnabled(false);
}

void AttackingEnemy::Register(Registry& registry) {
  auto b = registry.Component<AttackingEnemy>("AttackingEnemy");
  RegisterShared<AttackingEnemy>(b);
}

}  // namespace prowl
