#pragma once
// The collision world of the running engine: every collider that was ever
// enabled, mirrored into Bullet at its current Transform. Computes trigger
// and contact callbacks each fixed step and answers the world queries.
//
// Cost follows what changed: the world learns of moved colliders from the
// engine's change list and of enabled/disabled ones from their OnEnable and
// OnDisable, and syncs only those, once for all queries until the next
// change. Pairs come from the broadphase (one tree per layer, looked into
// only for layers that meet) and are kept per collider; a step tests only
// the pairs whose members moved or that just formed, and destroying a
// collider touches only its own pairs.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/physics.h"

namespace prowl {

class PhysicsSystem final : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  static PhysicsSystem& Current();

  // Idempotent; a collider is dropped again only when destroyed. From
  // OnEnable (and each Move of a mover): the collider is live.
  void Register(Collider& collider);
  // From OnDisable: the collider leaves the world at the next Sync.
  void MarkDisabled(Collider& collider);
  // Brings the world up to date with what changed since the last Sync.
  void Sync();

  void FixedStep(float dt) override;
  void OnComponentDestroyed(Component& component) override;

  struct Filter {
    LayerMask mask = Physics::kAllLayers;
    bool hitTriggers = false;
    const Collider* ignore = nullptr;
  };
  // The world must be synced. direction is unit length, maxDistance finite.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, const Filter& filter, RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const Filter& filter);
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, const Filter& filter,
                  RaycastHit* hit);
  bool CheckSphere(Vector3 center, float radius, const Filter& filter);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, const Filter& filter);

  // An upright capsule, as a CharacterMover is.
  struct Capsule {
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
  };
  // Sweeps the capsule by delta against solid colliders other than self, on
  // layers that self's layer meets. Surfaces it moves away from or along are
  // passed, so a capsule resting on a surface can slide over it.
  // hit.distance is measured along delta.
  bool SweepCapsule(const Capsule& capsule, Vector3 delta, const Collider* self, RaycastHit& hit);
  // Solid colliders the capsule sinks into (same choice of colliders): per
  // collider the deepest contact, normal pointing out of it, distance
  // negative.
  std::vector<RaycastHit> CapsulePenetrations(const Capsule& capsule, const Collider* self);
  // The layers a collider on layer meets, as a mask (all for a layer out of
  // 0..31).
  LayerMask MeetMask(int layer) const;

  // For tests and benchmarks: pairs kept now (formed by overlapping fat
  // boxes), and how many of them the last step tested.
  size_t pairCount() const;
  size_t pairsTestedLastStep() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace prowl
