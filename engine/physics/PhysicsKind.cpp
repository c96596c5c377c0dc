/*
 * Registers the collider types and their fields by name, then adds the system that runs them.
 */
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "platform/physics.h"

namespace prowl {

void RegisterPhysicsKind(Engine& engine) {
  Registry& r = engine.registry();
  r.Component<Collider>("Collider").Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
  r.Component<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size);
  r.Component<SphereCollider, Collider>("SphereCollider").Field("radius", &SphereCollider::radius);
  r.Component<CapsuleCollider, Collider>("CapsuleCollider")
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
  // Step watches heights by its count alone: a changed count marks the terrain for the next sync.
  r.Component<TerrainCollider, Collider>("TerrainCollider")
      .Field("size", &TerrainCollider::size)
      .Field("resolution", &TerrainCollider::resolution)
      .Field("heights", &TerrainCollider::heights);
  // A mover inherits isTrigger, but PhysicsSystem ignores it there: a mover is always solid.
  r.Component<CharacterMover, Collider>("CharacterMover")
      .Field("radius", &CharacterMover::radius)
      .Field("height", &CharacterMover::height)
      .Field("stepOffset", &CharacterMover::stepOffset)
      .Field("slopeLimit", &CharacterMover::slopeLimit)
      .Field("skinWidth", &CharacterMover::skinWidth);
  // The constructor makes this world the one that PhysicsSystem::Current returns, and so the one
  // the Physics queries reach.
  engine.AddSystem(std::make_unique<PhysicsSystem>());
}

}  // namespace prowl
