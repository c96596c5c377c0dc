#pragma once
// Collision shapes, world queries, triggers and the capsule character mover.
// There is no rigid-body simulation: colliders sit where their Transform puts
// them (scale included) and only report overlaps and answer queries.
//
// A collider takes part only while its object is active and the collider is
// enabled. Queries and callbacks see every Transform change (position,
// rotation, scale, parent, activation, layer) made before them. Shape fields
// (isTrigger, center, size, radius, height, direction, skinWidth, the
// terrain's grid) are ShapeFields: a write is noted, and reaches queries and
// callbacks from the next fixed step on. Heights edited in place are read
// only when the grid changes size or the collider is enabled again.
//
// Layers: content/layers.json names them and lists the pairs of layers that
// never meet. Colliders on layers that do not meet neither set off each
// other's triggers nor report contact, and a CharacterMover's sweeps pass
// through colliders on layers its own layer does not meet. The queries of
// Physics:: below take only their mask.
//
// Objects and their children: callbacks run on the collider's own object
// only. A collider on a child object reports to the child's components, not
// to the parent's; the parent's components hear nothing of it, and `other`
// is always the collider itself (reach its owner with
// other.gameObject().GetComponentInParent<T>()). Colliders on one and the
// same object never pair with each other (a creature's detection trigger
// does not report the creature's own body collider); colliders on a parent
// and its child do.
//
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace prowl {

// Writes of shape fields, counted: the physics world looks at its
// colliders' shapes again only after some. The count is atomic, cheap to
// read and safe should a field be written off the main thread.
void NoteShapeEdit();
uint32_t ShapeEditCount();

// A field of a collider's shape. Thousands of colliders rest or move with
// their shapes unchanged, so the world reads a shape only when the collider
// is enabled or some shape field was written since its last look.
template <class T>
class ShapeField {
 public:
  using value_type = T;
  ShapeField() = default;
  ShapeField(const T& v) : value_(v) {}
  ShapeField(const ShapeField&) = default;
  ShapeField& operator=(const ShapeField& o) { return *this = o.value_; }
  ShapeField& operator=(const T& v) {
    if (!(v == value_)) {
      value_ = v;
      NoteShapeEdit();
    }
    return *this;
  }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }

 private:
  T value_{};
};

// Content reads a shape field as its value.
class ContentReader;
template <class V>
void ReadValue(ContentReader& r, V& out);
template <class T>
void ReadContent(ContentReader& r, ShapeField<T>& field) {
  T value = field.get();
  ReadValue(r, value);
  field = value;
}

// Base of every shape. Trigger callbacks go to the enabled components of both
// objects of each touching pair where at least one side is a trigger, each
// side receiving the other's collider, once per fixed step after
// FixedUpdate: OnTriggerEnter on the first step they touch, OnTriggerStay on
// each later one, OnTriggerExit on the first step they no longer do. Exit is
// also sent to the survivor when the other side is disabled, deactivated or
// destroyed; a side that left hears nothing. A body that passes right through
// a trigger between two steps (a fast move, a teleport across it) still hears
// enter and then exit at that step. Every pair counts, scenery too: a
// trigger resting on the ground reports the ground, so check `other`.
// Callbacks within a step come in a fixed order: exits, then enters and
// stays, then passes-through, then contacts.
class Collider : public Component {
 public:
  ShapeField<bool> isTrigger = false;
  ShapeField<Vector3> center;  // local offset of the shape from the object's origin

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
};

class BoxCollider : public Collider {
 public:
  ShapeField<Vector3> size = Vector3::one();  // full extents, local
};

class SphereCollider : public Collider {
 public:
  ShapeField<float> radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  ShapeField<float> radius = 0.5f;
  ShapeField<float> height = 2.0f;  // end to end, caps included
  ShapeField<int> direction = 1;    // axis: 0 = X, 1 = Y, 2 = Z
};

// Ground. The object's origin (plus center) is the corner of the area: x runs
// over [0, size.x], z over [0, size.z]. With no heights it is flat at local
// y = 0 (solid below). Otherwise heights holds resolution * resolution
// samples, row after row along z, each row along x, each 0..1 of size.y.
// Samples are read when the collider enters the world or the grid changes
// size; after editing them in place, disable and enable the collider.
class TerrainCollider : public Collider {
 public:
  ShapeField<Vector3> size = Vector3{100, 0, 100};
  ShapeField<int> resolution = 0;
  std::vector<float> heights;
};

// Contact with a solid collider, given to OnCollisionEnter: sent to both
// objects when two solid colliders start touching and at least one of them
// moved (a CharacterMover, or a collider whose Transform changed). Scenery
// resting on scenery never reports, and a contact that neither object hears
// is not even tested: one already there when a side's first listener comes
// is taken as known, not reported.
struct Collision {
  Collider* collider = nullptr;  // the other side
  GameObject* gameObject = nullptr;
  Vector3 point;
  Vector3 normal;  // pointing from the other side towards the receiver
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
};

// Bits returned by CharacterMover::Move.
using CollisionFlags = unsigned;
inline constexpr CollisionFlags kCollisionNone = 0;
inline constexpr CollisionFlags kCollidedSides = 1u << 0;
inline constexpr CollisionFlags kCollidedAbove = 1u << 1;
inline constexpr CollisionFlags kCollidedBelow = 1u << 2;

// An upright capsule (radius, height, center; scaled, never turned) moved
// only by Move. It is a solid collider for queries and others' moves, and
// sets off triggers it is moved into. isTrigger is ignored.
class CharacterMover : public Collider {
 public:
  CharacterMover() { center = Vector3{0, 1, 0}; }

  ShapeField<float> radius = 0.5f;
  ShapeField<float> height = 2.0f;
  float stepOffset = 0.3f;  // ledges up to this high are climbed
  float slopeLimit = 45.0f;  // degrees; steeper surfaces are walls
  ShapeField<float> skinWidth = 0.08f;  // gap kept to surfaces

  // Sweeps the capsule by displacement against the solid colliders (itself
  // and triggers excepted), sliding along what it hits. A disabled mover does
  // not move and returns kCollisionNone.
  CollisionFlags Move(Vector3 displacement);

  // Touched a walkable surface below during the last Move (a Move of zero
  // touches nothing: move down a little each frame to stay grounded).
  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  // Displacement actually made by the last Move over Time::deltaTime().
  Vector3 velocity() const { return velocity_; }

 private:
  bool grounded_ = false;
  CollisionFlags flags_ = kCollisionNone;
  Vector3 velocity_;
};

namespace Physics {
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr LayerMask kAllLayers{0xFFFFFFFFu};

// Layer masks test the collider's object layer. Triggers are skipped unless
// hitTriggers. direction need not be unit length; a zero one hits nothing.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             LayerMask mask = kAllLayers, bool hitTriggers = false);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity, LayerMask mask = kAllLayers,
             bool hitTriggers = false);
// Every collider the ray crosses (one hit each, the nearest), nearest first.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                   LayerMask mask = kAllLayers, bool hitTriggers = false);
// A sphere swept along the ray; the first collider it touches.
bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                LayerMask mask = kAllLayers, bool hitTriggers = false);

bool CheckSphere(Vector3 center, float radius, LayerMask mask = kAllLayers, bool hitTriggers = false);
// Each collider touching the sphere once, in no particular order.
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = kAllLayers,
                                     bool hitTriggers = false);
}  // namespace Physics

}  // namespace prowl
