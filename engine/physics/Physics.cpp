/*
 * Free query functions over the current physics world. Each one first turns away input that can
 * hit nothing, so a refused query costs no sync. The rest bring the world up to date through
 * SyncedWorld and pass mask and trigger flag on as one filter.
 */
#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "platform/physics.h"

namespace prowl::Physics {
namespace {

// Past this a ray is as good as endless, and Bullet stays precise.
constexpr float kMaxQueryDistance = 1e5f;

// Normalises the direction and clamps the reach; false when the query can
// hit nothing (zero direction, negative or NaN reach).
bool PrepareRay(Vector3& direction, float& maxDistance) {
  const float len = direction.magnitude();
  // Written as negated comparisons so that NaN fails too; an infinite length needs its own test.
  if (!(len > 1e-6f) || !std::isfinite(len) || !(maxDistance >= 0)) return false;
  direction = direction / len;
  // Infinite reach gets this far and becomes 1e5, which keeps the ray's end point finite.
  maxDistance = std::min(maxDistance, kMaxQueryDistance);
  return true;
}

// Moves made since the last step are taken in before the query looks; no callback runs here.
PhysicsSystem& SyncedWorld() {
  PhysicsSystem& s = PhysicsSystem::Current();
  s.Sync();
  return s;
}

}  // namespace

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
             bool hitTriggers) {
  if (!PrepareRay(direction, maxDistance)) return false;
  return SyncedWorld().Raycast(origin, direction, maxDistance, {mask, hitTriggers}, &hit);
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, bool hitTriggers) {
  if (!PrepareRay(direction, maxDistance)) return false;
  return SyncedWorld().Raycast(origin, direction, maxDistance, {mask, hitTriggers}, nullptr);
}

// Nearest first, one hit per collider; equal distances come out in registration order.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                   bool hitTriggers) {
  if (!PrepareRay(direction, maxDistance)) return {};
  return SyncedWorld().RaycastAll(origin, direction, maxDistance, {mask, hitTriggers});
}

bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                bool hitTriggers) {
  // A zero radius is refused here, while CheckSphere and OverlapSphere accept it.
  if (!PrepareRay(direction, maxDistance) || !(radius > 0)) return false;
  return SyncedWorld().SphereCast(origin, radius, direction, maxDistance, {mask, hitTriggers}, &hit);
}

bool CheckSphere(Vector3 center, float radius, LayerMask mask, bool hitTriggers) {
  if (!(radius >= 0)) return false;
  return SyncedWorld().CheckSphere(center, radius, {mask, hitTriggers});
}

// Sorted by registration order, not by distance.
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask, bool hitTriggers) {
  if (!(radius >= 0)) return {};
  return SyncedWorld().OverlapSphere(center, radius, {mask, hitTriggers});
}

}  // namespace prowl::Physics
