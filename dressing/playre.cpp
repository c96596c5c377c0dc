/*
 * Logs the other object's name when a collision begins, and nothing when the collision carries no
 * object.
 */
#include "dressing/playre.h"

#include "platform/app.h"
#include "platform/physics.h"
#include "platform/registry.h"

namespace prowl {

void playre::OnCollisionEnter(Collision& collision) {
  if (collision.gameObject) Log::Info(collision.gameObject->name());
}

void playre::Register(Registry& registry) { registry.Component<playre>("playre"); }

}  // namespace prowl
