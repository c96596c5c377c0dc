/*
 * While a collider tagged Player stays in the trigger, sets this object's rotation to look
 * opposite to that object's forward, whatever its position.
 */
#include "dressing/EnemyMover.h"

#include "platform/physics.h"
#include "platform/registry.h"

namespace prowl {

void EnemyMover::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  const Vector3 facing = other.gameObject().transform().forward() * -1.0f;
  transform().SetRotation(Quaternion::LookRotation(facing));
}

void EnemyMover::Register(Registry& registry) { registry.Component<EnemyMover>("EnemyMover"); }

}  // namespace prowl
