#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsSystem.h"
#include "platform/physics.h"

namespace prowl {
namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetration = 4;
constexpr float kMinMove = 1e-5f;
// Deeper overlaps than this are pushed out before moving.
constexpr float kPenetrationSlop = 1e-4f;
constexpr float kEdgeProbeInset = 0.02f;
constexpr float kEdgeProbeHeight = 0.1f;

Vector3 Horizontal(Vector3 v) { return Vector3{v.x, 0, v.z}.normalized(); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One Move of one capsule: collide and slide, with a step-up pass for
// ledges up to the step offset.
class MoveSolver {
 public:
  MoveSolver(PhysicsSystem& world, const CharacterMover& self, PhysicsSystem::Capsule capsule)
      : world_(world),
        self_(self),
        capsule_(capsule),
        skin_(std::max(0.0f, self.skinWidth.get())),
        meets_(world.MeetMask(self.gameObject().layer())) {
    walkableCos_ = std::cos(std::clamp(self.slopeLimit, 0.0f, 90.0f) * kDeg2Rad);
  }

  struct State {
    Vector3 center;
    CollisionFlags flags = kCollisionNone;
    bool grounded = false;
  };
  const State& state() const { return state_; }

  void Run(Vector3 displacement) {
    state_.center = capsule_.center;
    Depenetrate();
    const Vector3 horizontal{displacement.x, 0, displacement.z};
    if (self_.stepOffset > 0 && horizontal.magnitude() > kMinMove && displacement.y <= 0) {
      const State before = state_;
      if (StepMove(horizontal, displacement.y)) return;
      // Stepping put it on something too steep: move as if there were no step.
      state_ = before;
    }
    Slide(displacement, false);
  }

 private:
  bool Walkable(Vector3 n) const { return n.y > 1e-3f && n.y >= walkableCos_ - 1e-4f; }

  // The capsule's round bottom meets a ledge's edge at a slant; what it
  // stands on is the face under that edge. A short ray just inside the edge
  // tells a flat top (walkable) from a steep face. Only edges within a step
  // of the feet count, or the capsule would perch on anything.
  Vector3 SurfaceNormal(const RaycastHit& hit, float feetY) const {
    if (Walkable(hit.normal) || hit.normal.y <= 1e-3f) return hit.normal;
    if (hit.point.y - feetY > std::max(0.0f, self_.stepOffset) + 1e-3f) return hit.normal;
    const Vector3 inward = -Horizontal(hit.normal);
    RaycastHit below;
    const Vector3 from = hit.point + inward * kEdgeProbeInset + Vector3{0, kEdgeProbeHeight, 0};
    if (world_.Raycast(from, {0, -1, 0}, 2 * kEdgeProbeHeight, {meets_, false, &self_}, &below) &&
        Walkable(below.normal))
      return below.normal;
    return hit.normal;
  }

  void Classify(Vector3 n) {
    if (Walkable(n)) {
      state_.flags |= kCollidedBelow;
      state_.grounded = true;
    } else if (n.y < -1e-3f && n.y <= -walkableCos_ + 1e-4f) {
      state_.flags |= kCollidedAbove;
    } else {
      state_.flags |= kCollidedSides;
    }
  }

  float Feet() const { return state_.center.y - capsule_.height * 0.5f; }
  PhysicsSystem::Capsule At(Vector3 c) const { return {c, capsule_.radius, capsule_.height}; }

  // Straight sweep; stops a skin width short of what it hits.
  bool Advance(Vector3 delta, RaycastHit& hit, float& travel) {
    const float len = delta.magnitude();
    travel = len;
    if (!world_.SweepCapsule(At(state_.center), delta, &self_, hit)) {
      state_.center += delta;
      return false;
    }
    travel = std::max(0.0f, hit.distance - skin_);
    state_.center += delta / len * travel;
    return true;
  }

  // Collide and slide. wallsOnly (the raised pass of a step) treats every
  // hit as a vertical wall, so edges are climbed only by stepping.
  void Slide(Vector3 delta, bool wallsOnly) {
    Vector3 remaining = delta;
    for (int i = 0; i < kMaxSlides; ++i) {
      const float len = remaining.magnitude();
      if (len < kMinMove) break;
      RaycastHit hit;
      float travel = 0;
      if (!Advance(remaining, hit, travel)) break;
      const Vector3 left = remaining / len * (len - travel);
      Vector3 n = wallsOnly ? hit.normal : SurfaceNormal(hit, Feet());
      Vector3 basis = left;
      Vector3 next;
      if (wallsOnly) {
        state_.flags |= kCollidedSides;
        n = Horizontal(n);
        if (n.sqrMagnitude() == 0) break;
        next = left - n * Vector3::Dot(left, n);
      } else {
        Classify(n);
        if (Walkable(n)) {
          // Ground takes the fall; the rest follows the surface.
          basis = Vector3{left.x, 0, left.z};
          next = basis - n * Vector3::Dot(basis, n);
        } else {
          next = left - n * Vector3::Dot(left, n);
          if (n.y > 0 && next.y > std::max(left.y, 0.0f)) {
            // Too steep to walk up: push against it as a wall.
            n = Horizontal(n);
            next = left - n * Vector3::Dot(left, n);
          }
        }
      }
      if (Vector3::Dot(next, basis) <= 0) break;
      remaining = next;
    }
  }

  // Up by the step offset, across, then down onto what is below. False when
  // it lands on a surface too steep to stand on.
  bool StepMove(Vector3 horizontal, float fall) {
    const float feet = Feet();
    RaycastHit hit;
    float travel = 0;
    // The probe up is no collision of the caller's: its hit sets no flag.
    Advance({0, self_.stepOffset, 0}, hit, travel);
    const float raised = travel;
    Slide(horizontal, true);
    // The way down reaches a skin further, so ground right under the feet
    // is found (and stood on) even when the move itself does not fall.
    const float drop = raised - fall;
    const float reach = drop + skin_ / std::max(walkableCos_, 0.5f) + 1e-3f;
    if (!world_.SweepCapsule(At(state_.center), {0, -reach, 0}, &self_, hit)) {
      state_.center.y -= drop;
    } else {
      state_.center.y -= std::min(drop, std::max(0.0f, hit.distance - skin_));
      if (!Walkable(SurfaceNormal(hit, feet))) return false;
      state_.flags |= kCollidedBelow;
      state_.grounded = true;
    }
    return true;
  }

  void Depenetrate() {
    for (int i = 0; i < kMaxDepenetration; ++i) {
      Vector3 push;
      for (const RaycastHit& p : world_.CapsulePenetrations(At(state_.center), &self_))
        if (p.distance < -kPenetrationSlop) push += p.normal * -p.distance;
      if (push.sqrMagnitude() == 0) break;
      state_.center += push;
    }
  }

  PhysicsSystem& world_;
  const CharacterMover& self_;
  PhysicsSystem::Capsule capsule_;
  float skin_;
  LayerMask meets_;  // the layers this mover's layer meets
  float walkableCos_ = 0;
  State state_;
};

}  // namespace

CollisionFlags CharacterMover::Move(Vector3 displacement) {
  grounded_ = false;
  flags_ = kCollisionNone;
  velocity_ = Vector3::zero();
  if (destroyed() || !isActiveAndEnabled()) return flags_;
  if (!Finite(displacement)) displacement = Vector3::zero();

  PhysicsSystem& world = PhysicsSystem::Current();
  world.Register(*this);
  world.Sync();
  const ColliderShape shape = DescribeCollider(*this, transform(), ColliderType::Mover);
  MoveSolver solver(world, *this, {shape.position, shape.dims.x, shape.dims.y});
  solver.Run(displacement);

  Transform& tf = transform();
  const Vector3 start = tf.position();
  tf.SetPosition(start + (solver.state().center - shape.position));
  grounded_ = solver.state().grounded;
  flags_ = solver.state().flags;
  const float dt = Time::deltaTime();
  if (dt > 0) velocity_ = (tf.position() - start) / dt;
  return flags_;
}

}  // namespace prowl
