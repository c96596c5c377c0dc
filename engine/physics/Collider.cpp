#include "engine/physics/PhysicsSystem.h"
#include "platform/physics.h"

namespace prowl {

// The world learns of a collider when it is first enabled and forgets it
// when it is destroyed; in between, Sync follows its enabled state.
void Collider::OnEnable() { PhysicsSystem::Current().Register(*this); }
void Collider::OnDisable() { PhysicsSystem::Current().MarkChanged(*this); }

}  // namespace prowl
