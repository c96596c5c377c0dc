#include "engine/physics/PhysicsSystem.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/LayeredBroadphase.h"
#include "platform/app.h"
#include "platform/memory.h"

namespace prowl {
namespace {

// A mover rests a skin width off what it stands on or leans against; that
// still counts as contact. Bullet reports no separated contacts, so the
// mover's contacts are found with a capsule grown by this much more.
constexpr float kMoverContactSlack = 0.01f;
constexpr float kMinSweep = 1e-6f;
// A body that moved further than this share of its own size since the last
// step is swept, so it cannot jump over a trigger unnoticed.
constexpr float kSweepShare = 0.5f;
constexpr uint32_t kNone = 0xFFFFFFFFu;
// Pairs are put back in order no more often than after this many formed.
constexpr size_t kReorderAfter = 256;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
btTransform Pose(Vector3 p, Quaternion q = Quaternion::identity()) { return btTransform(ToBt(q), ToBt(p)); }

bool Overlap(const btVector3& amin, const btVector3& amax, const btVector3& bmin, const btVector3& bmax) {
  return amin.x() <= bmax.x() && bmin.x() <= amax.x() && amin.y() <= bmax.y() && bmin.y() <= amax.y() &&
         amin.z() <= bmax.z() && bmin.z() <= amax.z();
}

// A terrain's count of heights, the one shape field kept apart (with the
// rest of what only terrains have).
size_t HeightCountOf(const Collider& c, ColliderType type) {
  return type == ColliderType::Terrain ? static_cast<const TerrainCollider&>(c).heights.size() : 0;
}

// From a box's (or ground's) nearest point to c, in the box's frame.
Vector3 FromBox(Vector3 c, const ShapePose& s) {
  const Vector3 local = Quaternion::Inverse(s.rotation) * (c - s.position);
  const Vector3 h = s.dims;
  return local - Vector3{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z)};
}

// Overlap of a sphere with a simple shape, worked out directly: far cheaper
// than Bullet's general convex test (GJK, then EPA for the depth) when all a
// step needs is yes or no. Returns -1 when the shape is not one of these.
int SphereOverlaps(Vector3 c, float r, const ShapePose& s, float grow) {
  switch (s.kind) {
    case ColliderShape::Kind::Sphere: {
      const float rr = r + s.dims.x + grow;
      return (c - s.position).sqrMagnitude() <= rr * rr;
    }
    case ColliderShape::Kind::Box:
    case ColliderShape::Kind::Ground: {
      const float rr = r + grow;
      return FromBox(c, s).sqrMagnitude() <= rr * rr;
    }
    case ColliderShape::Kind::Capsule: {
      const float rc = s.dims.x + grow;
      const float half = std::max(0.0f, s.dims.y * 0.5f - s.dims.x);
      const int axis = static_cast<int>(s.dims.z);
      const Vector3 dir = s.rotation * (axis == 0 ? Vector3{1, 0, 0} : axis == 2 ? Vector3{0, 0, 1} : Vector3{0, 1, 0});
      const float t = std::clamp(Vector3::Dot(c - s.position, dir), -half, half);
      const float rr = r + rc;
      return (c - (s.position + dir * t)).sqrMagnitude() <= rr * rr;
    }
    case ColliderShape::Kind::Heightfield:
      break;
  }
  return -1;
}

// A short list kept in its owner: the first N entries sit inline, so a walk
// over a list of a few reads no block elsewhere on the heap; from N + 1 on
// the whole list moves to the heap, and back when it shrinks to N. Keeps
// its order.
template <class T, uint32_t N>
class SmallList {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  const T& back() const { return data()[size_ - 1]; }
  void pop_back() {
    --size_;
    if (size_ == N && more_) {
      // Back inside: move the first few home again.
      std::copy_n(more_->data(), N, few_);
      more_.reset();
    } else if (more_) {
      more_->pop_back();
    }
  }
  void push_back(T v) {
    if (size_ < N) {
      few_[size_++] = v;
      return;
    }
    if (!more_) more_ = std::make_unique<std::vector<T>>(few_, few_ + N);
    more_->push_back(v);
    ++size_;
  }
  // The first entry equal to v, if any; the rest keep their order.
  void erase(const T& v) {
    T* d = data();
    const auto it = std::find(d, d + size_, v);
    if (it == d + size_) return;
    std::copy(it + 1, d + size_, it);
    pop_back();
  }
  void clear() {
    size_ = 0;
    more_.reset();
  }

 private:
  T* data() { return more_ ? more_->data() : few_; }
  const T* data() const { return more_ ? more_->data() : few_; }
  T few_[N] = {};
  uint32_t size_ = 0;
  std::unique_ptr<std::vector<T>> more_;
};

// A body's pairs, by index: most bodies have a handful.
using PairList = SmallList<uint32_t, 5>;

struct alignas(64) Body;
// The lines of a Body that a move reads (up to and including its pose).
constexpr size_t kMoveLines = 3;
// And the step, for a moved body with pairs, reads its pair list too.
constexpr size_t kStepLines = 4;
// Where a collider's enabled flag and shape fields lie: the second line of
// its block, 48 bytes into the object (after the shared count's 16).
constexpr size_t kColliderFieldsAt = 48;

// Bodies, and Bullet's parts of them, live in blocks of their own, in the
// order they were made: the colliders of one object, and objects made one
// after another, lie side by side (and so do the colliders themselves on the
// heap), so a walk over what moved reads memory in order rather than
// wherever the heap put each piece.
template <class T>
class Pool {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  ~Pool() {
    for (Slot* block : blocks_) ObjectMemory::Free(block, sizeof(Slot) * kBlock);
  }

  T* Make() {
    if (free_.empty()) {
      auto* block = static_cast<Slot*>(ObjectMemory::Allocate(sizeof(Slot) * kBlock));
      blocks_.push_back(block);
      for (size_t i = kBlock; i-- > 0;) free_.push_back(&block[i]);
    }
    Slot* slot = free_.back();
    free_.pop_back();
    return new (slot->bytes) T;
  }
  void Release(T* t) {
    t->~T();
    free_.push_back(reinterpret_cast<Slot*>(t));
  }

 private:
  static constexpr size_t kBlock = 256;
  struct Slot {
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  // Blocks of object memory: cut on 64-byte lines, as Body asks.
  static_assert(alignof(Slot) <= 64);
  std::vector<Slot*> blocks_;
  std::vector<Slot*> free_;
};

// What Bullet holds of a body, kept apart from it: only queries,
// narrow-phase tests and changes of shape or membership read it.
struct BodyBullet {
  btCollisionObject object;
  // A terrain's whole description (grid, bounds) and its count of heights.
  ColliderShape terrain;
  size_t heightCount = 0;
  std::unique_ptr<btCollisionShape> shape;
  // A mover's contacts are tested with a capsule grown by its skin.
  std::unique_ptr<btCollisionShape> contactShape;
  std::unique_ptr<btCollisionObject> contactProbe;
  ObjectMemory::Vector<float> heights;  // read by every sphere on the ground
};

// Laid out by use: a move reads and writes these three lines and nothing
// else unless its fat box no longer holds it; Bullet's object is brought to
// the body's pose only when Bullet is about to read it (FlushPose).
struct alignas(64) Body {
  Collider* collider = nullptr;
  GameObject* owner = nullptr;
  uint64_t movedFor = 0;   // the step it moved before (pose or shape changed)
  uint32_t index = 0;      // in bodies
  uint32_t dirtySlot = kNone;
  uint32_t movedSlot = kNone;
  uint32_t watch = kNone;  // the owner's watch entry
  // The heightfield pair whose witness below is known (see fieldWitness).
  uint32_t fieldPair = kNone;
  int realLayer = 0;  // the object's layer, for masks
  ColliderType type = ColliderType::Unknown;
  bool mover = false;
  bool inWorld = false;
  bool trigger = false;
  bool live = false;       // OnEnable ran and OnDisable has not
  bool convex = false;     // its shape can be swept
  bool fatKnown = false;
  bool poseStale = false;  // Bullet's object is not at desc's pose yet
  bool hasShape = false;
  uint8_t hears = 0;  // HearsOf its object: which callbacks it listens to
  // Has a pair the step tests when it moves (Testable), where a move reads
  // it: a creature's body on the ground has none.
  bool testsPairs = false;
  uint8_t layer = 0;      // 0..31, as the broadphase keeps it
  float contactGrow = 0;
  // Tight (a mover's grown by its contact slack), and the broadphase's fat
  // box, kept here so that a move within it costs no look at the leaf.
  btVector3 aabbMin, aabbMax;
  btVector3 fatMin, fatMax;
  ShapePose desc;
  Vector3 stepFrom;  // where it was at the last step, when moved
  BodyBullet* bt = nullptr;  // from the world's pool, freed with the body
  // Read by the step for bodies with pairs, and by what a move rarely does
  // (new pairs, a leaf that moves).
  PairList pairs;
  uint64_t id = 0;  // registration order: pairs and events come out in a fixed order
  LayeredBroadphase::Proxy* proxy = nullptr;  // while in the world
  // Points of fieldPair's heightfield, one on each way the field may split
  // its cells: fieldWitness, and fieldRise above it along the field's up.
  // While the field stays put, a sphere holding both still touches it: a
  // creature resting or walking on the ground reads no heights until its
  // centre is a radius away from them.
  Vector3 fieldWitness;
  float fieldRise = 0;

  const btCollisionObject& ContactObject() const { return mover ? *bt->contactProbe : bt->object; }
};

// Written in place: setWorldTransform also bumps a revision count at the far
// end of the object that only Bullet's dynamics reads.
void FlushPose(Body& b) {
  if (!b.poseStale) return;
  b.poseStale = false;
  b.bt->object.getWorldTransform() = Pose(b.desc.position, b.desc.rotation);
  if (b.mover) b.bt->contactProbe->getWorldTransform() = b.bt->object.getWorldTransform();
}

Body* BodyOf(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }

// A body and its Bullet parts go back to their pools together.
struct BodyFree {
  Pool<Body>* bodies;
  Pool<BodyBullet>* bullets;
  void operator()(Body* b) const {
    BodyBullet* bt = b->bt;
    bodies->Release(b);
    if (bt) bullets->Release(bt);
  }
};
using BodyHandle = std::unique_ptr<Body, BodyFree>;

// Which of the four callbacks (bits 1 enter, 2 stay, 4 exit, 8 contact) some
// component of the object overrides. Stays of thousands of detection
// triggers resting on the ground are not even listed when neither side
// hears them.
uint8_t HearsOf(const GameObject& go) {
  const unsigned m = ObjectAccess::Moments(go);
  return static_cast<uint8_t>(((m & kMomentTriggerEnter) ? 1 : 0) | ((m & kMomentTriggerStay) ? 2 : 0) |
                              ((m & kMomentTriggerExit) ? 4 : 0) | ((m & kMomentCollisionEnter) ? 8 : 0));
}

using PairKey = std::pair<uint64_t, uint64_t>;

// What every step reads of a pair, two to a line: the walk over the
// touching set and the tests of what moved read nothing else.
struct alignas(32) Pair {
  Body* a = nullptr;  // the lower id
  Body* b = nullptr;
  uint32_t gen = 0;
  uint32_t tested = 0;    // the step that last tested it (StepMark)
  bool live = false;
  bool trigger = false;   // else a contact pair of two solids
  bool touching = false;  // at the last step
  bool before = false;    // touching at the step before, once tested this step
  uint8_t hearsA = 0, hearsB = 0;  // a's and b's hears, kept in step with them
  PairKey key() const { return {a->id, b->id}; }
};
static_assert(sizeof(Pair) == 32);

// The rest, at the same index: read when a pair forms or ends, or has
// something to tell.
struct PairMore {
  Collider* colliderA = nullptr;  // a's and b's, for the step's events
  Collider* colliderB = nullptr;
  uint32_t slotA = 0, slotB = 0;  // where this pair sits in a->pairs and b->pairs
  Vector3 point, normalTowardsA;
};

btScalar SqrDistToTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  // The closest point of the triangle, by its Voronoi regions.
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return ap.length2();
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return bp.length2();
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return (p - (a + ab * (d1 / (d1 - d3)))).length2();
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return cp.length2();
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return (p - (a + ac * (d2 / (d2 - d6)))).length2();
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
    return (p - (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))))).length2();
  const btScalar denom = 1 / (va + vb + vc);
  return (p - (a + ab * (vb * denom) + ac * (vc * denom))).length2();
}

// Whether a sphere touches a heightfield, worked out on the grid cells under
// it instead of through Bullet's per-triangle algorithms (a detection
// trigger over the ground covers a hundred triangles). Each cell is tried
// split along both diagonals, so the answer holds whichever way the field
// splits its cells; where the two splits disagree, or the sphere only grazes
// the surface, it returns -1 and Bullet decides. When a grid point or the
// surface under the centre settles it, witness and rise say where (as the
// sphere's fieldWitness and fieldRise); else rise is negative.
int SphereTouchesField(Vector3 c, float r, const Body& field, Vector3& witness, float& rise) {
  const auto& shape = static_cast<const btHeightfieldTerrainShape&>(*field.bt->shape);
  const btTransform pose = Pose(field.desc.position, field.desc.rotation);
  const btVector3 p = pose.invXform(ToBt(c));
  rise = -1;
  const int last = field.bt->terrain.resolution - 1;
  const float half = static_cast<float>(last) * 0.5f;
  const float sx = field.desc.dims.x, sz = field.desc.dims.z;
  // A grid point inside the sphere lies on the surface, however it is split.
  const int cx = static_cast<int>(std::floor(p.x() / sx + half)), cz = static_cast<int>(std::floor(p.z() / sz + half));
  btVector3 corner[2][2];
  bool wholeCell = true;
  for (int dz = 0; dz <= 1; ++dz)
    for (int dx = 0; dx <= 1; ++dx) {
      const int gx = cx + dx, gz = cz + dz;
      if (gx < 0 || gz < 0 || gx > last || gz > last) {
        wholeCell = false;
        continue;
      }
      btVector3& v = corner[dz][dx];
      shape.getVertex(gx, gz, v);
      if ((v - p).length2() < r * r * 0.999f) {
        witness = FromBt(pose(v));
        rise = 0;
        return 1;
      }
    }
  // So does the point of the surface straight under (or over) the centre:
  // a small sphere on the ground is settled by its own cell, on either
  // split of the cell into triangles.
  if (wholeCell) {
    const btVector3 &v00 = corner[0][0], &v10 = corner[0][1], &v01 = corner[1][0], &v11 = corner[1][1];
    const btScalar fx = (p.x() - v00.x()) / (v10.x() - v00.x()), fz = (p.z() - v00.z()) / (v01.z() - v00.z());
    // Split along v01-v10, and along v00-v11.
    const btScalar one = fx + fz <= 1 ? v00.y() + fx * (v10.y() - v00.y()) + fz * (v01.y() - v00.y())
                                      : v11.y() + (1 - fx) * (v01.y() - v11.y()) + (1 - fz) * (v10.y() - v11.y());
    const btScalar other = fx >= fz ? v00.y() + fx * (v10.y() - v00.y()) + fz * (v11.y() - v10.y())
                                    : v00.y() + fz * (v01.y() - v00.y()) + fx * (v11.y() - v01.y());
    const btScalar in = r * r * 0.999f;
    if ((p.y() - one) * (p.y() - one) < in && (p.y() - other) * (p.y() - other) < in) {
      witness = FromBt(pose(btVector3(p.x(), std::min(one, other), p.z())));
      rise = std::abs(one - other);
      return 1;
    }
  }
  const int x0 = std::max(0, static_cast<int>(std::floor((p.x() - r) / sx + half)));
  const int x1 = std::min(last - 1, static_cast<int>(std::floor((p.x() + r) / sx + half)));
  const int z0 = std::max(0, static_cast<int>(std::floor((p.z() - r) / sz + half)));
  const int z1 = std::min(last - 1, static_cast<int>(std::floor((p.z() + r) / sz + half)));
  if (x0 > x1 || z0 > z1) return 0;  // beside the grid
  if ((x1 - x0 + 1) * (z1 - z0 + 1) > 256) return -1;
  btScalar one = BT_LARGE_FLOAT, other = BT_LARGE_FLOAT;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      btVector3 v00, v10, v01, v11;
      shape.getVertex(x, z, v00);
      shape.getVertex(x + 1, z, v10);
      shape.getVertex(x, z + 1, v01);
      shape.getVertex(x + 1, z + 1, v11);
      one = std::min({one, SqrDistToTriangle(p, v00, v01, v10), SqrDistToTriangle(p, v10, v01, v11)});
      other = std::min({other, SqrDistToTriangle(p, v00, v01, v11), SqrDistToTriangle(p, v00, v11, v10)});
    }
  // Clear of the surface's rounding either way.
  const btScalar in = r * r * 0.999f, out = r * r * 1.001f;
  if (one < in && other < in) return 1;
  if (one > out && other > out) return 0;
  return -1;
}

// A sphere of pair index on a heightfield: by the sphere's witness while it
// holds, else afresh (which finds a new witness when the two touch).
int SphereOnField(Body& sphere, float grow, const Body& field, uint32_t index) {
  const float r = sphere.desc.dims.x + grow;
  const Vector3 c = sphere.desc.position;
  const float in = r * r * 0.999f;
  if (sphere.fieldPair == index) {
    const Vector3 up = field.desc.rotation * Vector3{0, 1, 0};
    if ((c - sphere.fieldWitness).sqrMagnitude() < in &&
        (c - (sphere.fieldWitness + up * sphere.fieldRise)).sqrMagnitude() < in)
      return 1;
  }
  Vector3 witness;
  float rise = -1;
  const int touches = SphereTouchesField(c, r, field, witness, rise);
  if (touches == 1 && rise >= 0) {
    sphere.fieldPair = index;
    sphere.fieldWitness = witness;
    sphere.fieldRise = rise;
  }
  return touches;
}

bool Accepts(const Body& b, const PhysicsSystem::Filter& f) {
  return b.collider != f.ignore && (f.hitTriggers || !b.trigger) && f.mask.Contains(b.realLayer);
}

// The deepest contact between two objects (distance <= 0), if any.
struct PairContact : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* first;
  bool found = false;
  float distance = 0;
  Vector3 onFirst, onSecond;
  Vector3 normal;  // from the second object towards the first
  explicit PairContact(const btCollisionObject* a) : first(a) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() > m_closestDistanceThreshold) return 0;
    if (found && cp.getDistance() >= distance) return 0;
    const bool firstIsA = w0->getCollisionObject() == first;
    // Bullet's normal points from B to A.
    Vector3 n = FromBt(cp.m_normalWorldOnB);
    if (!firstIsA) n = -n;
    found = true;
    distance = cp.getDistance();
    onSecond = FromBt(firstIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
    onFirst = FromBt(firstIsA ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB());
    normal = n;
    return 0;
  }
};

// Bodies touching or overlapping a probe, with the deepest contact of each.
template <class Accept>
struct ContactCollector : btCollisionWorld::ContactResultCallback {
  struct Found {
    Body* body;
    float distance;
    Vector3 point;   // on the found body
    Vector3 normal;  // from the found body towards the probe
  };
  const btCollisionObject* self;
  Accept accept;
  bool firstOnly = false;
  std::vector<Found> found;

  ContactCollector(const btCollisionObject* s, Accept a) : self(s), accept(std::move(a)) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (firstOnly && !found.empty()) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && accept(*BodyOf(o));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > m_closestDistanceThreshold) return 0;
    const bool selfIsA = w0->getCollisionObject() == self;
    Body* other = BodyOf(selfIsA ? w1->getCollisionObject() : w0->getCollisionObject());
    Vector3 n = FromBt(cp.m_normalWorldOnB);
    if (!selfIsA) n = -n;
    Vector3 p = FromBt(selfIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
    auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.body == other; });
    if (it == found.end())
      found.push_back({other, cp.getDistance(), p, n});
    else if (cp.getDistance() < it->distance)
      *it = {other, cp.getDistance(), p, n};
    return 0;
  }
};

}  // namespace

struct PhysicsSystem::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  LayeredBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  // Before bodies: they outlive them.
  Pool<BodyBullet> bulletPool;
  Pool<Body> pool;
  ObjectMemory::Vector<BodyHandle> bodies;
  // Per body (same index), what the look for edited fields reads of it,
  // apart from the bodies: a look reads the colliders' lines and these, one
  // after another, and no line of the bodies.
  struct FieldLook {
    const Collider* collider = nullptr;
    ColliderType type = ColliderType::Unknown;
    bool inWorld = false;
  };
  static_assert(sizeof(FieldLook) == 16);
  ObjectMemory::Vector<FieldLook> looks;
  // Per body (same index): its shape fields as last read. Apart from the
  // bodies and in their order, so the reads of a sync stream through them.
  // While no shape field is written (ShapeEditCount() == editsSeen), they
  // are the colliders' own: a moved box, sphere or capsule is described
  // from them and its collider is not read at all.
  ObjectMemory::Vector<ShapeFields> fieldsOf;
  uint32_t editsSeen = 0;
  // Per body (same index): how far a sphere may go from where it was last
  // tested before any of its tested pairs can change state, the others
  // staying put. A creature's detection trigger walks the ground for many
  // steps between tests. Of the two sides of a pair, at most one has room
  // (RoomOf); a side that moves tests the pair and takes the other's room,
  // as do new pairs and changes of shape, layer or listeners.
  struct Room {
    Vector3 from;
    float room = 0;
  };
  static_assert(sizeof(Room) == 16);
  ObjectMemory::Vector<Room> rooms;
  bool WithinRoom(const Body& b) const {
    const Room& r = rooms[b.index];
    return r.room > 0 && (b.desc.position - r.from).sqrMagnitude() < r.room * r.room;
  }
  void TakeRoom(const Body& b) { rooms[b.index].room = 0; }
  float RoomOf(const Body& b) const;
  // Terrains, whose heights are a plain list: their count is looked at
  // every step.
  std::vector<Body*> terrains;
  std::unordered_map<const Component*, Body*> byCollider;
  uint64_t nextId = 1;
  uint64_t layersSeen = 0;

  // Objects whose colliders follow their Transform: Transform's watch tag is
  // an entry's index + 1.
  struct Watch {
    GameObject* object = nullptr;
    // Most objects carry one or two colliders: the sync's walk over moved
    // transforms reads no second block per object.
    SmallList<Body*, 2> bodies;
  };
  ObjectMemory::Vector<Watch> watches;
  std::vector<uint32_t> freeWatches;

  std::vector<Body*> dirty;  // to sync
  std::vector<Body*> moved;  // moved since the last step
  // Per entry of moved: whether the step has anything to do for it (pairs
  // to test or a sweep), worked out at its last move while it was at hand,
  // so the step does not touch the many that have neither.
  std::vector<uint8_t> movedLook;
  std::vector<Body*> changedBodies;  // scratch of Sync

  ObjectMemory::Vector<Pair> pairs;
  ObjectMemory::Vector<PairMore> pairMore;
  std::vector<uint32_t> freePairs;
  size_t livePairs = 0;
  // Bodies whose object listens to stays: while there are none, the step
  // keeps no touching set (thousands of detection triggers on the ground,
  // a walk over all of them whenever one pair enters or leaves), and makes
  // it again from the pairs once someone listens.
  size_t stayHearers = 0;
  bool touchingKept = true;
  // Pairs formed since they were last put in order (Reorder), and its
  // scratch: where each slot goes.
  size_t formedSinceOrder = 0;
  std::vector<uint32_t> newIndexOf;
  struct PairRef {
    uint32_t index;
    uint32_t gen;
  };
  std::vector<PairRef> fresh;  // formed since the last step
  std::vector<PairRef> parting;  // to check once a sync's moves are in
  // Contact pairs that a side began to hear: their state, unreported, once
  // the sync's moves are in.
  std::vector<PairRef> settling;
  struct Touch {
    PairKey key;
    uint32_t index;
    uint32_t gen;
  };
  std::vector<Touch> touching;  // trigger pairs touching at the last step, by key, while kept
  uint64_t stepNo = 0;
  // A pair's mark of the step that tested it; one that waits 2^32 steps
  // (years at the fixed rate) for its next test may be passed over once.
  uint32_t StepMark() const { return static_cast<uint32_t>(stepNo); }
  size_t testedLastStep = 0;

  struct Event {
    enum class Type { Enter, Stay, Exit, Contact } type;
    // Raw: nothing is freed within a frame, and what a step lists is alive
    // (live pairs, or kept alive with the exits owed to it).
    Collider* receiver;
    Collider* other;
    Vector3 point, normal;
  };
  // Exits owed by pairs that ended between steps (a side left the world, the
  // fat boxes parted), with their keys for the order; and what keeps
  // destroyed colliders readable until their exits are out.
  struct OwedExit {
    PairKey key;
    Ref<Collider> a, b;
    Collider* rawA;
    Collider* rawB;
  };
  std::vector<OwedExit> owedExits;
  std::vector<std::shared_ptr<Object>> keepAlive;

  // Scratch kept between steps, so a steady step allocates nothing.
  std::vector<Event> events;
  // Trigger pairs that began touching at this step, and that stopped.
  std::vector<Touch> entered, left, nextTouching;
  std::vector<OwedExit> exits;
  std::vector<uint32_t> begun;
  struct Crossing {
    PairKey key;
    Body* a;
    Body* b;
  };
  std::vector<Crossing> crossings;
  std::vector<Body*> sweepHits;

  ~Impl() {
    // The trees go whole, not leaf by leaf, and the world forgets its
    // objects at once: nothing of it is used again.
    broadphase.DropAll();
    world.getCollisionObjectArray().clear();
  }

  void MarkDirty(Body& b) {
    if (b.dirtySlot != kNone) return;
    b.dirtySlot = static_cast<uint32_t>(dirty.size());
    dirty.push_back(&b);
  }
  bool Moved(const Body& b) const { return b.movedFor == stepNo; }  // during a step
  void MarkMoved(Body& b) {
    if (b.movedFor == stepNo + 1) return;
    b.movedFor = stepNo + 1;
    b.stepFrom = b.desc.position;
    b.movedSlot = static_cast<uint32_t>(moved.size());
    moved.push_back(&b);
    movedLook.push_back(1);
  }
  void Watch(Body& b);
  void Unwatch(Body& b);

  void Sync();
  void Update(Body& b);
  void Enter(Body& b);
  void Leave(Body& b);
  void Refit(Body& b, bool force);
  void FindPairs(Body& b);
  bool HasPair(const Body& x, const Body& y) const;
  uint32_t PairOf(const Body& x, const Body& y) const;
  void AddPair(Body& x, Body& y);
  // leaving: a side whose whole pair list is being dropped (not unlinked).
  void RemovePair(uint32_t index, const Body* leaving = nullptr);
  void Test(uint32_t index);
  // What the step tests of a moved body's pairs: triggers, and contacts
  // that a side hears.
  static bool Testable(const Pair& p) { return p.trigger || ((p.hearsA | p.hearsB) & 8); }
  void RecountTests(Body& b) const {
    b.testsPairs = std::any_of(b.pairs.begin(), b.pairs.end(), [&](uint32_t i) { return Testable(pairs[i]); });
  }
  // Whether the pair's shapes touch. begins: a contact that would begin
  // here, whose point and normal are kept and which is listed as begun.
  bool Touches(uint32_t index, bool begins);
  void Sweep(Body& b);
  // Moved far enough since the last step to be swept.
  bool FarMove(const Body& b) const;
  void Step();
  static void Deliver(const Event& e);
  void Remove(Body& b);
  void Reorder();
};

void PhysicsSystem::Impl::Watch(Body& b) {
  Transform& t = b.owner->transform();
  uint32_t& tag = ObjectAccess::WatchTag(t);
  if (tag == 0) {
    uint32_t slot;
    if (!freeWatches.empty()) {
      slot = freeWatches.back();
      freeWatches.pop_back();
    } else {
      slot = static_cast<uint32_t>(watches.size());
      watches.emplace_back();
    }
    watches[slot].object = b.owner;
    watches[slot].bodies.clear();
    tag = slot + 1;
  }
  b.watch = tag - 1;
  watches[b.watch].bodies.push_back(&b);
}

void PhysicsSystem::Impl::Unwatch(Body& b) {
  if (b.watch == kNone) return;
  auto& w = watches[b.watch];
  w.bodies.erase(&b);
  if (w.bodies.empty()) {
    ObjectAccess::WatchTag(w.object->transform()) = 0;
    w.object = nullptr;
    freeWatches.push_back(b.watch);
  }
  b.watch = kNone;
}

namespace {
// Bullet's own memory (tree nodes, shapes) is object memory too: a moved
// leaf walks its tree. Set before main, ahead of anything Bullet allocates,
// so that no block is freed by an allocator other than its own.
void* BulletAlloc(size_t bytes, int align) { return ObjectMemory::AllocateTracked(bytes, static_cast<size_t>(align)); }
void BulletFree(void* p) { ObjectMemory::FreeTracked(p); }
[[maybe_unused]] const bool kBulletOnObjectMemory = [] {
  btAlignedAllocSetCustomAligned(BulletAlloc, BulletFree);
  return true;
}();

// The running engine's world: colliders ask for it on every enable and
// disable, and a look-up by type costs more than the rest of that.
PhysicsSystem* gCurrentWorld = nullptr;
}  // namespace

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {
  gCurrentWorld = this;
  // Rays, sweeps and contact tests read the poses of what they look at.
  impl_->broadphase.SetVisit(
      [](btBroadphaseProxy& p) { FlushPose(*BodyOf(static_cast<const btCollisionObject*>(p.m_clientObject))); });
}
PhysicsSystem::~PhysicsSystem() {
  if (gCurrentWorld == this) gCurrentWorld = nullptr;
}

PhysicsSystem& PhysicsSystem::Current() {
  return gCurrentWorld ? *gCurrentWorld : Engine::Current().GetSystem<PhysicsSystem>();
}

void PhysicsSystem::Register(Collider& collider) {
  Impl& m = *impl_;
  if (collider.destroyed()) return;
  if (auto it = m.byCollider.find(&collider); it != m.byCollider.end()) {
    it->second->live = true;
    m.MarkDirty(*it->second);
    return;
  }
  BodyHandle body(m.pool.Make(), BodyFree{&m.pool, &m.bulletPool});
  body->bt = m.bulletPool.Make();
  body->live = true;
  body->collider = &collider;
  body->owner = &collider.gameObject();
  body->id = m.nextId++;
  body->type = TypeOf(collider);
  body->mover = body->type == ColliderType::Mover;
  body->bt->object.setUserPointer(body.get());
  if (body->mover) {
    body->bt->contactProbe = std::make_unique<btCollisionObject>();
    body->bt->contactProbe->setUserPointer(body.get());
  }
  body->index = static_cast<uint32_t>(m.bodies.size());
  m.byCollider[&collider] = body.get();
  m.Watch(*body);
  m.MarkDirty(*body);
  m.bodies.push_back(std::move(body));
  m.looks.push_back({&collider, m.bodies.back()->type, false});
  m.fieldsOf.emplace_back();
  m.rooms.emplace_back();
  if (m.bodies.back()->type == ColliderType::Terrain) m.terrains.push_back(m.bodies.back().get());
}

void PhysicsSystem::MarkDisabled(Collider& collider) {
  if (auto it = impl_->byCollider.find(&collider); it != impl_->byCollider.end()) {
    it->second->live = false;
    impl_->MarkDirty(*it->second);
  }
}

void PhysicsSystem::Sync() { impl_->Sync(); }

void PhysicsSystem::Impl::Sync() {
  Engine& engine = Engine::Current();
  // A changed matrix: every body joins again, so its pairs are chosen anew.
  if (engine.layers().version() != layersSeen) {
    layersSeen = engine.layers().version();
    for (auto& b : bodies)
      if (b->inWorld) {
        Leave(*b);
        MarkDirty(*b);
      }
  }
  if (engine.anyChanged()) {
    changedBodies.clear();
    engine.TakeChanges([&](Transform& t) {
      if (const uint32_t tag = ObjectAccess::WatchTag(t))
        for (Body* b : watches[tag - 1].bodies) changedBodies.push_back(b);
    });
    // Thousands of bodies spread over the heap: ask for the next ones'
    // memory while this one is synced.
    constexpr size_t kAhead = 16;
    const size_t n = changedBodies.size();
    for (size_t i = 0; i < n; ++i) {
      if (i + kAhead < n) {
        const char* next = reinterpret_cast<const char*>(changedBodies[i + kAhead]);
        for (size_t line = 0; line < kMoveLines * 64; line += 64) __builtin_prefetch(next + line, 1);
      }
      if (i + kAhead / 2 < n) {
        const Body* soon = changedBodies[i + kAhead / 2];
        // The object's first two lines (its flags; the transform's moving
        // part), and the body's shape fields, which the bodies that rest
        // leave gaps between. Not the collider: a move of a known shape
        // does not read it.
        __builtin_prefetch(soon->owner);
        __builtin_prefetch(&soon->owner->transform());
        __builtin_prefetch(&fieldsOf[soon->index]);
        __builtin_prefetch(&rooms[soon->index]);
      }
      Body* b = changedBodies[i];
      if (b->dirtySlot < dirty.size() && dirty[b->dirtySlot] == b) dirty[b->dirtySlot] = nullptr;
      b->dirtySlot = kNone;
      Update(*b);
    }
  }
  // Update may not add to either list: it only reads Transforms.
  for (size_t i = 0; i < dirty.size(); ++i) {
    Body* b = dirty[i];
    if (!b) continue;
    b->dirtySlot = kNone;
    Update(*b);
  }
  dirty.clear();
  for (const PairRef& r : parting) {
    const Pair& p = pairs[r.index];
    if (!p.live || p.gen != r.gen) continue;
    const auto* pa = p.a->proxy;
    const auto* pb = p.b->proxy;
    if (!Overlap(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax)) RemovePair(r.index);
  }
  parting.clear();
  // A contact already there when its first listener came is not news.
  for (const PairRef& r : settling)
    if (pairs[r.index].live && pairs[r.index].gen == r.gen) pairs[r.index].touching = Touches(r.index, false);
  settling.clear();
}

void PhysicsSystem::Impl::Update(Body& b) {
  // The object through the body, not the collider. A box, sphere or capsule
  // in the world, with no shape field written since the fields were last
  // read, is described from them: the move reads no line of the collider.
  Collider& c = *b.collider;
  GameObject& owner = *b.owner;
  const bool known =
      b.inWorld && b.hasShape && b.live && editsSeen == ShapeEditCount() && DescribedByFields(b.type);
  if (!owner.activeInHierarchy() || !(known || c.enabled())) {
    if (b.inWorld) Leave(b);
    return;
  }
  // Out of the world, a heightfield's bounds are read afresh on return.
  const bool terrain = b.type == ColliderType::Terrain;
  const ShapeFields fields = known ? fieldsOf[b.index] : ShapeFieldsOf(c, b.type);
  ColliderShape d = known ? DescribeShape(fields, owner.transform(), b.type)
                          : DescribeCollider(c, owner.transform(), b.type, b.inWorld && terrain ? &b.bt->terrain : nullptr);
  const int realLayer = owner.layer();
  const int layer = std::clamp(realLayer, 0, LayeredBroadphase::kLayers - 1);
  const bool trigger = fields.isTrigger && !b.mover;
  // Another layer or trigger flag: pairs that no longer meet (or change
  // kind) end, the rest go on; the box moves to its layer's tree and looks
  // for new pairs there.
  bool rejoined = false;
  if (b.inWorld && (layer != b.layer || trigger != b.trigger)) {
    const uint32_t meets = Engine::Current().layers().MeetMask(layer);
    for (size_t i = b.pairs.size(); i-- > 0;) {
      const Pair& p = pairs[b.pairs[i]];
      const Body& o = p.a == &b ? *p.b : *p.a;
      if (!((meets >> o.layer) & 1u) || (trigger || o.trigger) != p.trigger) RemovePair(b.pairs[i]);
    }
    world.removeCollisionObject(&b.bt->object);
    FlushPose(b);
    world.addCollisionObject(&b.bt->object, layer, -1);
    b.proxy = static_cast<LayeredBroadphase::Proxy*>(b.bt->object.getBroadphaseHandle());
    rejoined = true;
    TakeRoom(b);
  }
  // A heightfield is rebuilt on re-entry too, so edited heights are read.
  const bool rebuild = !b.hasShape || d.kind != b.desc.kind || !(d.dims == b.desc.dims) ||
                       (terrain && !d.SameShape(b.bt->terrain)) ||
                       (!b.inWorld && d.kind == ColliderShape::Kind::Heightfield);
  const bool poseChanged = !(d.position == b.desc.position) || !(d.rotation == b.desc.rotation);
  // Entering the world is not a move: scenery placed touching scenery
  // reports nothing.
  if (b.inWorld && (poseChanged || rebuild)) {
    MarkMoved(b);
    // A field that moved or changed shape: what its spheres knew of it goes.
    if (b.desc.kind == ColliderShape::Kind::Heightfield)
      for (uint32_t i : b.pairs) {
        Body& o = pairs[i].a == &b ? *pairs[i].b : *pairs[i].a;
        if (o.fieldPair == i) o.fieldPair = kNone;
      }
  }
  if (rebuild) {
    TakeRoom(b);
    BodyBullet& bt = *b.bt;
    bt.shape = BuildShape(d, c, bt.heights);
    b.hasShape = true;
    b.convex = bt.shape->isConvex();
    bt.object.setCollisionShape(bt.shape.get());
    if (b.mover) {
      const float grow = std::max(0.0f, static_cast<CharacterMover&>(c).skinWidth.get()) + kMoverContactSlack;
      b.contactGrow = grow;
      bt.contactShape = std::make_unique<btCapsuleShape>(d.dims.x + grow, std::max(0.0f, d.dims.y - 2 * d.dims.x));
      bt.contactProbe->setCollisionShape(bt.contactShape.get());
    }
  }
  b.trigger = trigger;
  b.layer = layer;
  b.realLayer = realLayer;
  if (const uint8_t hears = HearsOf(owner); hears != b.hears) {
    stayHearers += (hears & 2) ? 1 : 0;
    stayHearers -= (b.hears & 2) ? 1 : 0;
    b.hears = hears;
    for (uint32_t i : b.pairs) {
      Pair& p = pairs[i];
      const bool was = Testable(p);
      (p.a == &b ? p.hearsA : p.hearsB) = hears;
      Body& o = p.a == &b ? *p.b : *p.a;
      if (!was && Testable(p)) {
        settling.push_back({i, p.gen});
        o.testsPairs = true;
        TakeRoom(o);  // its room did not count this pair
        TakeRoom(b);
      } else if (was && !Testable(p)) {
        RecountTests(o);
      }
    }
    RecountTests(b);
  }
  b.desc = d;  // the pose part
  if (terrain) {
    b.bt->terrain = d;
    b.bt->heightCount = HeightCountOf(c, b.type);
  }
  if (!known && !(fields == fieldsOf[b.index])) fieldsOf[b.index] = fields;
  if (poseChanged || rebuild || !b.inWorld) b.poseStale = true;
  if (d.kind == ColliderShape::Kind::Sphere && !b.mover) {
    // What btSphereShape::getAabb gives, without a call into the shape.
    const btVector3 r(d.dims.x, d.dims.x, d.dims.x);
    b.aabbMin = ToBt(d.position) - r;
    b.aabbMax = ToBt(d.position) + r;
  } else {
    b.ContactObject().getCollisionShape()->getAabb(Pose(d.position, d.rotation), b.aabbMin, b.aabbMax);
  }
  if (!b.inWorld)
    Enter(b);
  else if (poseChanged || rebuild || rejoined)
    Refit(b, rejoined);
  // Pairs formed after this are fresh and tested as such.
  if (b.movedFor == stepNo + 1 && b.movedSlot < moved.size() && moved[b.movedSlot] == &b)
    movedLook[b.movedSlot] = b.inWorld && ((b.testsPairs && !WithinRoom(b)) || FarMove(b));
}

// A sphere's room: the least over its tested pairs of how far it may move
// before that pair's test could answer otherwise; 0 where it cannot tell,
// or where the other side has room.
float PhysicsSystem::Impl::RoomOf(const Body& b) const {
  // Where the quick tests settle a pair (a sphere or box on the other
  // side), by the same sums as these, a hair of room is kept back; where
  // Bullet may, its margins.
  constexpr float kQuick = 1e-3f, kBullet = 0.1f;
  const Vector3 c = b.desc.position;
  float room = std::numeric_limits<float>::max();
  bool any = false;
  for (uint32_t i : b.pairs) {
    const Pair& p = pairs[i];
    if (!Testable(p)) continue;
    const Body& o = p.a == &b ? *p.b : *p.a;
    if (rooms[o.index].room > 0) return 0;  // the other side has it
    const float r = b.desc.dims.x + (p.trigger ? 0 : b.contactGrow);
    const float grow = p.trigger ? 0 : o.contactGrow;
    // The distance from the centre to the other's shape, where the quick
    // tests know it (else -1).
    float to = -1;
    if (o.desc.kind == ColliderShape::Kind::Sphere) {
      to = std::max(0.0f, (c - o.desc.position).magnitude() - o.desc.dims.x - grow);
    } else if (o.desc.kind == ColliderShape::Kind::Box || o.desc.kind == ColliderShape::Kind::Ground) {
      to = std::max(0.0f, FromBox(c, o.desc).magnitude() - grow);
    }
    float s = 0;
    if (!p.touching) {
      if (to >= 0) {
        s = to - r - kQuick;
      } else {
        // The gap to the other's box holds the whole shape.
        const Vector3 lo = FromBt(o.aabbMin), hi = FromBt(o.aabbMax);
        s = Vector3{std::max({lo.x - c.x, 0.0f, c.x - hi.x}), std::max({lo.y - c.y, 0.0f, c.y - hi.y}),
                    std::max({lo.z - c.z, 0.0f, c.z - hi.z})}
                .magnitude() -
            r - kBullet;
      }
    } else if (b.fieldPair == i) {
      // Both of the ground's points that say it touches stay inside.
      const float in = std::sqrt(r * r * 0.999f);
      const Vector3 up = o.desc.rotation * Vector3{0, 1, 0};
      s = std::min(in - (c - b.fieldWitness).magnitude(), in - (c - (b.fieldWitness + up * b.fieldRise)).magnitude()) -
          kQuick;
    } else if (to >= 0) {
      s = r - to - kQuick;  // the nearest point stays inside
    }
    if (s <= 0) return 0;
    room = std::min(room, s);
    any = true;
  }
  return any ? room : 0;
}

bool PhysicsSystem::Impl::FarMove(const Body& b) const {
  if (!b.convex) return false;
  const Vector3 travel = b.desc.position - b.stepFrom;
  const btVector3 extent = b.aabbMax - b.aabbMin;
  const float size = std::min({extent.x(), extent.y(), extent.z()}) * 0.5f;
  return travel.magnitude() > kSweepShare * size;
}

void PhysicsSystem::Impl::Enter(Body& b) {
  FlushPose(b);  // Bullet reads the pose for the box it files
  world.addCollisionObject(&b.bt->object, b.layer, -1);
  b.proxy = static_cast<LayeredBroadphase::Proxy*>(b.bt->object.getBroadphaseHandle());
  b.inWorld = true;
  looks[b.index].inWorld = true;
  Refit(b, true);
}

void PhysicsSystem::Impl::Leave(Body& b) {
  // All of b's pairs go: unlink each from its other side only.
  for (uint32_t i : b.pairs) RemovePair(i, &b);
  b.pairs.clear();
  b.testsPairs = false;
  TakeRoom(b);
  world.removeCollisionObject(&b.bt->object);
  b.proxy = nullptr;
  b.inWorld = false;
  looks[b.index].inWorld = false;
  b.fatKnown = false;
}

void PhysicsSystem::Impl::Refit(Body& b, bool force) {
  if (!force && b.fatKnown && b.fatMin.x() <= b.aabbMin.x() && b.fatMin.y() <= b.aabbMin.y() &&
      b.fatMin.z() <= b.aabbMin.z() && b.aabbMax.x() <= b.fatMax.x() && b.aabbMax.y() <= b.fatMax.y() &&
      b.aabbMax.z() <= b.fatMax.z())
    return;
  LayeredBroadphase::Proxy& p = *b.proxy;
  const bool grew = broadphase.Move(p, b.aabbMin, b.aabbMax);
  b.fatMin = p.m_aabbMin;
  b.fatMax = p.m_aabbMax;
  b.fatKnown = true;
  if (!grew && !force) return;
  // Pairs whose fat boxes parted end once every move of this sync is in
  // (the other side may be moving along); new overlaps form pairs now.
  for (uint32_t i : b.pairs) parting.push_back({i, pairs[i].gen});
  FindPairs(b);
}

void PhysicsSystem::Impl::FindPairs(Body& b) {
  LayeredBroadphase::Proxy& p = *b.proxy;
  const uint32_t meets = Engine::Current().layers().MeetMask(b.layer);
  broadphase.Query(meets, p.m_aabbMin, p.m_aabbMax, [&](LayeredBroadphase::Proxy& q) {
    Body& o = *BodyOf(static_cast<const btCollisionObject*>(q.m_clientObject));
    // Colliders of one object move together and never pair.
    if (&o == &b || o.owner == b.owner || HasPair(b, o)) return;
    AddPair(b, o);
  });
}

bool PhysicsSystem::Impl::HasPair(const Body& x, const Body& y) const {
  const Body& fewer = x.pairs.size() <= y.pairs.size() ? x : y;
  const Body& other = &fewer == &x ? y : x;
  for (uint32_t i : fewer.pairs) {
    const Pair& p = pairs[i];
    if (p.a == &other || p.b == &other) return true;
  }
  return false;
}

void PhysicsSystem::Impl::AddPair(Body& x, Body& y) {
  uint32_t index;
  if (!freePairs.empty()) {
    index = freePairs.back();
    freePairs.pop_back();
  } else {
    index = static_cast<uint32_t>(pairs.size());
    pairs.emplace_back();
    pairMore.emplace_back();
  }
  Pair& p = pairs[index];
  PairMore& more = pairMore[index];
  const uint32_t gen = p.gen + 1;
  p = Pair{};
  more = PairMore{};
  p.gen = gen;
  p.live = true;
  p.a = x.id < y.id ? &x : &y;
  p.b = x.id < y.id ? &y : &x;
  more.colliderA = p.a->collider;
  more.colliderB = p.b->collider;
  p.hearsA = p.a->hears;
  p.hearsB = p.b->hears;
  p.trigger = x.trigger || y.trigger;
  more.slotA = static_cast<uint32_t>(p.a->pairs.size());
  p.a->pairs.push_back(index);
  more.slotB = static_cast<uint32_t>(p.b->pairs.size());
  p.b->pairs.push_back(index);
  if (Testable(p)) p.a->testsPairs = p.b->testsPairs = true;
  TakeRoom(x);
  TakeRoom(y);
  fresh.push_back({index, gen});
  ++livePairs;
  ++formedSinceOrder;
}

void PhysicsSystem::Impl::RemovePair(uint32_t index, const Body* leaving) {
  Pair& p = pairs[index];
  if (p.trigger && p.touching)
    owedExits.push_back({p.key(), p.a->collider, p.b->collider, p.a->collider, p.b->collider});
  auto unlink = [&](Body& body, uint32_t slot) {
    const uint32_t last = body.pairs.back();
    body.pairs[slot] = last;
    body.pairs.pop_back();
    if (Testable(p)) RecountTests(body);
    if (last != index) {
      if (pairs[last].a == &body)
        pairMore[last].slotA = slot;
      else
        pairMore[last].slotB = slot;
    }
  };
  if (p.a != leaving) unlink(*p.a, pairMore[index].slotA);
  if (p.b != leaving) unlink(*p.b, pairMore[index].slotB);
  if (p.a->fieldPair == index) p.a->fieldPair = kNone;
  if (p.b->fieldPair == index) p.b->fieldPair = kNone;
  p.live = false;
  p.touching = false;
  p.a = p.b = nullptr;
  ++p.gen;
  freePairs.push_back(index);
  --livePairs;
}

void PhysicsSystem::Impl::Test(uint32_t index) {
  Pair& p = pairs[index];
  if (p.tested == StepMark()) return;
  p.tested = StepMark();
  // Scenery resting on scenery never reports.
  if (!p.trigger && !Moved(*p.a) && !Moved(*p.b)) return;
  // Nor does a contact that neither side hears: thousands of creatures walk
  // on the ground. Its state is settled, unreported, once a side hears it.
  if (!Testable(p)) return;
  ++testedLastStep;
  // The room a side had was measured with the other where it was.
  if (Moved(*p.a)) TakeRoom(*p.b);
  if (Moved(*p.b)) TakeRoom(*p.a);
  const bool now = Touches(index, !p.trigger && !p.touching);
  if (p.trigger && now && !p.touching) entered.push_back({p.key(), index, p.gen});
  if (p.trigger && !now && p.touching) left.push_back({p.key(), index, p.gen});
  p.before = p.touching;
  p.touching = now;
}

bool PhysicsSystem::Impl::Touches(uint32_t index, bool begins) {
  Pair& p = pairs[index];
  bool now = false;
  if (Overlap(p.a->aabbMin, p.a->aabbMax, p.b->aabbMin, p.b->aabbMax)) {
    // Triggers meet the true shapes; contacts a mover's grown capsule.
    const float growA = p.trigger ? 0 : p.a->contactGrow, growB = p.trigger ? 0 : p.b->contactGrow;
    int quick = -1;
    if (p.a->desc.kind == ColliderShape::Kind::Sphere)
      quick = SphereOverlaps(p.a->desc.position, p.a->desc.dims.x + growA, p.b->desc, growB);
    else if (p.b->desc.kind == ColliderShape::Kind::Sphere)
      quick = SphereOverlaps(p.b->desc.position, p.b->desc.dims.x + growB, p.a->desc, growA);
    if (quick == -1) {
      if (p.a->desc.kind == ColliderShape::Kind::Sphere && p.b->desc.kind == ColliderShape::Kind::Heightfield)
        quick = SphereOnField(*p.a, growA, *p.b, index);
      else if (p.b->desc.kind == ColliderShape::Kind::Sphere && p.a->desc.kind == ColliderShape::Kind::Heightfield)
        quick = SphereOnField(*p.b, growB, *p.a, index);
    }
    if (quick == 0) {
      now = false;
    } else if (quick == 1 && !begins) {
      now = true;
    } else {
      const btCollisionObject* a = p.trigger ? &p.a->bt->object : &p.a->ContactObject();
      const btCollisionObject* b = p.trigger ? &p.b->bt->object : &p.b->ContactObject();
      FlushPose(*p.a);
      FlushPose(*p.b);
      PairContact cb(a);
      world.contactPairTest(const_cast<btCollisionObject*>(a), const_cast<btCollisionObject*>(b), cb);
      now = cb.found || quick == 1;
      if (now && begins) {
        // On the true surface: a mover's side is its grown capsule.
        PairMore& more = pairMore[index];
        more.point = !cb.found ? (p.a->desc.position + p.b->desc.position) * 0.5f
                  : p.a->mover && !p.b->mover ? cb.onSecond
                                              : cb.onFirst;
        more.normalTowardsA = cb.found ? cb.normal : (p.a->desc.position - p.b->desc.position).normalized();
        begun.push_back(index);
      }
    }
  }
  return now;
}

namespace {

// Every trigger pair a moving body's sweep passes through.
struct CrossSweep : btCollisionWorld::ConvexResultCallback {
  Body& self;
  uint32_t meets;
  std::vector<Body*>& hits;
  CrossSweep(Body& s, uint32_t m, std::vector<Body*>& h) : self(s), meets(m), hits(h) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body& o = *BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return &o != &self && o.owner != self.owner && (o.trigger || self.trigger) && ((meets >> o.layer) & 1u);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    Body* o = BodyOf(r.m_hitCollisionObject);
    if (std::find(hits.begin(), hits.end(), o) == hits.end()) hits.push_back(o);
    return m_closestHitFraction;  // keep looking: every crossing counts
  }
};

}  // namespace

void PhysicsSystem::Impl::Sweep(Body& b) {
  if (!b.inWorld || !FarMove(b)) return;
  sweepHits.clear();
  CrossSweep cb(b, Engine::Current().layers().MeetMask(b.layer), sweepHits);
  const btQuaternion q = ToBt(b.desc.rotation);
  world.convexSweepTest(static_cast<const btConvexShape*>(b.bt->shape.get()), btTransform(q, ToBt(b.stepFrom)),
                        btTransform(q, ToBt(b.desc.position)), cb);
  for (Body* o : sweepHits) {
    const PairKey key = b.id < o->id ? PairKey{b.id, o->id} : PairKey{o->id, b.id};
    // Touching at the last step: its exit (or stay) tells it already.
    const uint32_t pair = PairOf(b, *o);
    if (pair != kNone && (pairs[pair].tested == StepMark() ? pairs[pair].before : pairs[pair].touching)) continue;
    if (std::any_of(owedExits.begin(), owedExits.end(), [&](const OwedExit& e) { return e.key == key; })) continue;
    crossings.push_back({key, b.id < o->id ? &b : o, b.id < o->id ? o : &b});
  }
}

uint32_t PhysicsSystem::Impl::PairOf(const Body& x, const Body& y) const {
  for (uint32_t i : x.pairs)
    if (pairs[i].a == &y || pairs[i].b == &y) return i;
  return kNone;
}

void PhysicsSystem::Impl::Step() {
  // After a write of any shape field, every collider's fields are looked at
  // once; a step after none looks at the terrains' counts of heights alone.
  // The look reads a collider per body (the line of its shape fields), each
  // far from the last: ask for them well ahead.
  if (const uint32_t edits = ShapeEditCount(); edits != editsSeen) {
    editsSeen = edits;
    constexpr size_t kLookAhead = 16;
    for (size_t i = 0; i < looks.size(); ++i) {
      if (i + kLookAhead < looks.size() && looks[i + kLookAhead].inWorld)
        __builtin_prefetch(reinterpret_cast<const char*>(looks[i + kLookAhead].collider) + kColliderFieldsAt);
      const FieldLook& look = looks[i];
      if (!look.inWorld) continue;
      if (const ShapeFields f = ShapeFieldsOf(*look.collider, look.type); !(f == fieldsOf[i])) {
        fieldsOf[i] = f;
        MarkDirty(*bodies[i]);
      }
    }
  }
  for (Body* t : terrains)
    if (t->inWorld && HeightCountOf(*t->collider, ColliderType::Terrain) != t->bt->heightCount) MarkDirty(*t);
  Sync();
  ++stepNo;
  testedLastStep = 0;
  events.clear();
  entered.clear();
  left.clear();
  begun.clear();
  crossings.clear();

  // Narrow phase: the pairs of what moved, and pairs that just formed.
  // Bodies that moved far are swept too, against the touching state of the
  // last step; a crossing is kept only if the pair does not touch now.
  changedBodies.clear();
  for (size_t k = 0; k < moved.size(); ++k)
    if (movedLook[k] && moved[k]) changedBodies.push_back(moved[k]);
  for (size_t k = 0; k < changedBodies.size(); ++k) {
    if (k + 4 < changedBodies.size()) {
      const char* next = reinterpret_cast<const char*>(changedBodies[k + 4]);
      for (size_t line = 0; line < kStepLines * 64; line += 64)  // the fields a step reads
        __builtin_prefetch(next + line);
    }
    Body* b = changedBodies[k];
    if (!b->inWorld) continue;
    Sweep(*b);
    for (size_t i = 0; i < b->pairs.size(); ++i) Test(b->pairs[i]);
    if (b->desc.kind == ColliderShape::Kind::Sphere && !b->mover) rooms[b->index] = {b->desc.position, RoomOf(*b)};
  }
  for (const PairRef& f : fresh)
    if (pairs[f.index].live && pairs[f.index].gen == f.gen) Test(f.index);
  std::erase_if(crossings, [&](const Crossing& c) {
    const uint32_t pair = PairOf(*c.a, *c.b);
    return pair != kNone && pairs[pair].touching;
  });

  // Exits: pairs that ended since the last step while touching, and
  // touching pairs that this step's tests found apart. The touching set
  // holds exactly the live trigger pairs that touch, so nothing else can
  // have left it.
  exits.swap(owedExits);
  owedExits.clear();
  for (const Touch& t : left) {
    const Pair& p = pairs[t.index];
    exits.push_back({t.key, p.a->collider, p.b->collider, p.a->collider, p.b->collider});
  }
  std::sort(exits.begin(), exits.end(), [](const OwedExit& x, const OwedExit& y) { return x.key < y.key; });
  for (const OwedExit& e : exits) {
    // A side gone since (freed, or destroyed) hears nothing.
    if (Collider* a = e.a.Get()) events.push_back({Event::Type::Exit, a, e.rawB, {}, {}});
    if (Collider* b = e.b.Get()) events.push_back({Event::Type::Exit, b, e.rawA, {}, {}});
  }
  // Enters, and stays while someone hears them, come out by key. The
  // touching set of this step, while kept, is the last one's less what left,
  // merged by key with what entered.
  std::sort(entered.begin(), entered.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  auto emit = [&](const Touch& t, Event::Type type) {
    const Pair& p = pairs[t.index];
    const uint8_t bit = type == Event::Type::Enter ? 1 : 2;
    if (p.hearsA & bit) events.push_back({type, pairMore[t.index].colliderA, pairMore[t.index].colliderB, {}, {}});
    if (p.hearsB & bit) events.push_back({type, pairMore[t.index].colliderB, pairMore[t.index].colliderA, {}, {}});
  };
  if (stayHearers == 0) {
    for (const Touch& t : entered) emit(t, Event::Type::Enter);
    touching.clear();
    touchingKept = false;
  } else if (!touchingKept) {
    // The set afresh: every live trigger pair that touches after this
    // step's tests, which is the last set less what left plus what entered.
    nextTouching.clear();
    for (uint32_t i = 0; i < pairs.size(); ++i)
      if (const Pair& p = pairs[i]; p.live && p.trigger && p.touching) nextTouching.push_back({p.key(), i, p.gen});
    std::sort(nextTouching.begin(), nextTouching.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    size_t e = 0;
    for (const Touch& t : nextTouching) {
      while (e < entered.size() && entered[e].key < t.key) ++e;
      emit(t, e < entered.size() && entered[e].key == t.key ? Event::Type::Enter : Event::Type::Stay);
    }
    touching.swap(nextTouching);
    touchingKept = true;
  } else {
    // Left and ended pairs leave by key.
    nextTouching.clear();
    size_t x = 0, e = 0;
    auto enter = [&](const Touch& t) {
      emit(t, Event::Type::Enter);
      nextTouching.push_back(t);
    };
    for (const Touch& t : touching) {
      while (x < exits.size() && exits[x].key < t.key) ++x;
      if (x < exits.size() && exits[x].key == t.key) continue;  // its exit is out
      while (e < entered.size() && entered[e].key < t.key) enter(entered[e++]);
      emit(t, Event::Type::Stay);
      nextTouching.push_back(t);
    }
    for (; e < entered.size(); ++e) enter(entered[e]);
    touching.swap(nextTouching);
  }
  exits.clear();

  std::sort(crossings.begin(), crossings.end(), [](const Crossing& x, const Crossing& y) { return x.key < y.key; });
  for (const Crossing& c : crossings) {
    events.push_back({Event::Type::Enter, c.a->collider, c.b->collider, {}, {}});
    events.push_back({Event::Type::Enter, c.b->collider, c.a->collider, {}, {}});
    events.push_back({Event::Type::Exit, c.a->collider, c.b->collider, {}, {}});
    events.push_back({Event::Type::Exit, c.b->collider, c.a->collider, {}, {}});
  }

  std::sort(begun.begin(), begun.end(), [&](uint32_t x, uint32_t y) { return pairs[x].key() < pairs[y].key(); });
  for (uint32_t i : begun) {
    const Pair& p = pairs[i];
    const PairMore& more = pairMore[i];
    events.push_back({Event::Type::Contact, p.a->collider, p.b->collider, more.point, more.normalTowardsA});
    events.push_back({Event::Type::Contact, p.b->collider, p.a->collider, more.point, -more.normalTowardsA});
  }

  moved.clear();
  movedLook.clear();
  fresh.clear();
  // Pairs that came and went sit wherever a slot was free: once an eighth
  // of them are new, they go back in the order the step reads them.
  if (formedSinceOrder >= kReorderAfter && formedSinceOrder * 8 >= livePairs) Reorder();
}

// Pairs in the order of the bodies that move: each goes with the side that
// has fewer pairs (a creature, not the ground it walks on), so the step's
// walk over moved bodies reads their pairs one after another. Only the
// touching set and the bodies hold pair indices between steps. Moved in
// place, so that the pairs' memory is not held twice.
void PhysicsSystem::Impl::Reorder() {
  formedSinceOrder = 0;
  newIndexOf.assign(pairs.size(), kNone);
  uint32_t next = 0;
  for (const BodyHandle& handle : bodies) {
    const Body& b = *handle;
    for (uint32_t i : b.pairs) {
      const Pair& p = pairs[i];
      const Body& o = p.a == &b ? *p.b : *p.a;
      const bool mine = b.pairs.size() < o.pairs.size() || (b.pairs.size() == o.pairs.size() && b.index > o.index);
      if (mine) newIndexOf[i] = next++;
    }
  }
  const uint32_t live = next;
  for (const BodyHandle& handle : bodies) {
    Body& b = *handle;
    for (uint32_t& i : b.pairs) i = newIndexOf[i];
    if (b.fieldPair != kNone) b.fieldPair = newIndexOf[b.fieldPair];
  }
  for (Touch& t : touching) t.index = newIndexOf[t.index];
  // Free slots go after the live ones; then each slot is swapped along its
  // cycle until it holds what belongs there.
  for (uint32_t& to : newIndexOf)
    if (to == kNone) to = next++;
  for (uint32_t i = 0; i < newIndexOf.size(); ++i)
    while (newIndexOf[i] != i) {
      const uint32_t j = newIndexOf[i];
      std::swap(pairs[i], pairs[j]);
      std::swap(pairMore[i], pairMore[j]);
      std::swap(newIndexOf[i], newIndexOf[j]);
    }
  pairs.resize(live);
  pairMore.resize(live);
  freePairs.clear();
}

void PhysicsSystem::Impl::Deliver(const Event& e) {
  Collider* receiver = e.receiver;
  // A side that left (disabled, deactivated, destroyed) hears nothing more.
  if (receiver->destroyed() || !receiver->isActiveAndEnabled()) return;
  // Most objects listen to none of it (scenery, the ground).
  static constexpr unsigned kBits[] = {kMomentTriggerEnter, kMomentTriggerStay, kMomentTriggerExit,
                                       kMomentCollisionEnter};
  if (!(ObjectAccess::Moments(receiver->gameObject()) & kBits[static_cast<int>(e.type)])) return;
  // By index: a callback may add components (destruction waits for the
  // frame's end, so none go away under us).
  const auto& components = receiver->gameObject().components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->destroyed() || !c->isActiveAndEnabled()) continue;
    switch (e.type) {
      case Event::Type::Enter:
        c->OnTriggerEnter(*e.other);
        break;
      case Event::Type::Stay:
        c->OnTriggerStay(*e.other);
        break;
      case Event::Type::Exit:
        c->OnTriggerExit(*e.other);
        break;
      case Event::Type::Contact: {
        Collision collision{e.other, &e.other->gameObject(), e.point, e.normal};
        c->OnCollisionEnter(collision);
        break;
      }
    }
  }
}

void PhysicsSystem::FixedStep(float) {
  Impl& m = *impl_;
  m.Step();
  // Destroyed colliders stay readable until the exits owed to them are out.
  std::vector<std::shared_ptr<Object>> keepAlive = std::move(m.keepAlive);
  m.keepAlive.clear();
  // Callbacks run on a finished picture of the step; what they change is
  // seen at the next one. A callback may query the world, which never
  // touches the event list.
  std::vector<Impl::Event> events;
  events.swap(m.events);
  for (size_t i = 0; i < events.size(); ++i) {
    // Receivers are spread over the heap: fetch the next ones' objects early.
    if (i + 8 < events.size()) __builtin_prefetch(events[i + 8].receiver);
    if (i + 4 < events.size()) __builtin_prefetch(&events[i + 4].receiver->gameObject());
    Impl::Deliver(events[i]);
  }
  events.clear();
  if (m.events.empty()) m.events.swap(events);  // keep the capacity
}

void PhysicsSystem::Impl::Remove(Body& b) {
  if (b.hears & 2) --stayHearers;
  const size_t owedBefore = owedExits.size();
  if (b.inWorld) Leave(b);
  if (owedExits.size() > owedBefore) {
    // The survivor's OnTriggerExit may read the dead collider, its object and
    // the object's parents: hold them until it has run.
    Collider* dead = b.collider;
    keepAlive.push_back(dead->weak_from_this().lock());
    for (Transform* t = &dead->transform(); t; t = t->parent())
      if (auto held = t->gameObject().weak_from_this().lock()) keepAlive.push_back(std::move(held));
  }
  if (b.dirtySlot < dirty.size() && dirty[b.dirtySlot] == &b) dirty[b.dirtySlot] = nullptr;
  if (b.movedSlot < moved.size() && moved[b.movedSlot] == &b) moved[b.movedSlot] = nullptr;
  Unwatch(b);
  byCollider.erase(b.collider);
  if (b.type == ColliderType::Terrain) std::erase(terrains, &b);
  const uint32_t index = b.index;
  if (index + 1 != bodies.size()) {
    std::swap(bodies[index], bodies.back());
    std::swap(looks[index], looks.back());
    std::swap(fieldsOf[index], fieldsOf.back());
    std::swap(rooms[index], rooms.back());
    bodies[index]->index = index;
  }
  bodies.pop_back();
  looks.pop_back();
  fieldsOf.pop_back();
  rooms.pop_back();
}

void PhysicsSystem::OnComponentDestroyed(Component& component) {
  Impl& m = *impl_;
  // An engine being destroyed runs no more steps, so no exit would be heard,
  // and its colliders stay allocated until the world is gone: leave every
  // body where it is and let the world go in one piece.
  if (Engine::Current().shuttingDown()) return;
  auto it = m.byCollider.find(&component);
  if (it == m.byCollider.end()) return;
  m.Remove(*it->second);
}

LayerMask PhysicsSystem::MeetMask(int layer) const {
  if (layer < 0 || layer >= LayeredBroadphase::kLayers) return Physics::kAllLayers;
  return {Engine::Current().layers().MeetMask(layer)};
}

size_t PhysicsSystem::pairCount() const { return impl_->livePairs; }
size_t PhysicsSystem::pairsTestedLastStep() const { return impl_->testedLastStep; }

// --- Queries ---

namespace {

template <class Base>
struct Filtered : Base {
  const PhysicsSystem::Filter& filter;
  template <class... A>
  explicit Filtered(const PhysicsSystem::Filter& f, A&&... args) : Base(std::forward<A>(args)...), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(*BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), filter);
  }
};

RaycastHit MakeHit(Vector3 point, Vector3 normal, float distance, const btCollisionObject* o) {
  return {point, normal.normalized(), distance, BodyOf(o)->collider};
}

// Queries look only into the trees of the layers their mask names.
struct QueryLayers {
  LayeredBroadphase& bp;
  QueryLayers(LayeredBroadphase& b, LayerMask mask) : bp(b) { bp.SetQueryLayers(mask.value); }
  ~QueryLayers() { bp.SetQueryLayers(0xFFFFFFFFu); }
};

}  // namespace

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, const Filter& filter,
                            RaycastHit* hit) {
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  Filtered<btCollisionWorld::ClosestRayResultCallback> cb(filter, from, to);
  QueryLayers only(impl_->broadphase, filter.mask);
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  if (hit)
    *hit = MakeHit(FromBt(cb.m_hitPointWorld), FromBt(cb.m_hitNormalWorld), cb.m_closestHitFraction * maxDistance,
                   cb.m_collisionObject);
  return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  const Filter& filter) {
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  Filtered<btCollisionWorld::AllHitsRayResultCallback> cb(filter, from, to);
  QueryLayers only(impl_->broadphase, filter.mask);
  impl_->world.rayTest(from, to, cb);
  // A mesh or heightfield reports one hit per triangle: keep the nearest.
  std::vector<std::pair<uint64_t, RaycastHit>> hits;
  for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
    const btCollisionObject* o = cb.m_collisionObjects[i];
    RaycastHit h = MakeHit(FromBt(cb.m_hitPointWorld[i]), FromBt(cb.m_hitNormalWorld[i]),
                           cb.m_hitFractions[i] * maxDistance, o);
    auto it = std::find_if(hits.begin(), hits.end(), [&](const auto& e) { return e.second.collider == h.collider; });
    if (it == hits.end())
      hits.emplace_back(BodyOf(o)->id, h);
    else if (h.distance < it->second.distance)
      it->second = h;
  }
  std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
    return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first < y.first;
  });
  std::vector<RaycastHit> out;
  out.reserve(hits.size());
  for (auto& e : hits) out.push_back(e.second);
  return out;
}

bool PhysicsSystem::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                               const Filter& filter, RaycastHit* hit) {
  btSphereShape shape(radius);
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  Filtered<btCollisionWorld::ClosestConvexResultCallback> cb(filter, from, to);
  QueryLayers only(impl_->broadphase, filter.mask);
  impl_->world.convexSweepTest(&shape, Pose(origin), Pose(origin + direction * maxDistance), cb);
  if (!cb.hasHit()) return false;
  if (hit)
    *hit = MakeHit(FromBt(cb.m_hitPointWorld), FromBt(cb.m_hitNormalWorld), cb.m_closestHitFraction * maxDistance,
                   cb.m_hitCollisionObject);
  return true;
}

namespace {

// Any accepted body touching a sphere; stops looking at the first.
struct AnyTouch : btCollisionWorld::ContactResultCallback {
  const PhysicsSystem::Filter& filter;
  bool found = false;
  explicit AnyTouch(const PhysicsSystem::Filter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return !found && Accepts(*BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), filter);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= m_closestDistanceThreshold) found = true;
    return 0;
  }
};

}  // namespace

bool PhysicsSystem::CheckSphere(Vector3 center, float radius, const Filter& filter) {
  btSphereShape shape(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(Pose(center));
  AnyTouch cb(filter);
  QueryLayers only(impl_->broadphase, filter.mask);
  impl_->world.contactTest(&probe, cb);
  return cb.found;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vector3 center, float radius, const Filter& filter) {
  btSphereShape shape(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(Pose(center));
  auto accept = [&](const Body& b) { return Accepts(b, filter); };
  ContactCollector<decltype(accept)> cb(&probe, accept);
  QueryLayers only(impl_->broadphase, filter.mask);
  impl_->world.contactTest(&probe, cb);
  std::sort(cb.found.begin(), cb.found.end(), [](const auto& x, const auto& y) { return x.body->id < y.body->id; });
  std::vector<Collider*> out;
  out.reserve(cb.found.size());
  for (auto& f : cb.found) out.push_back(f.body->collider);
  return out;
}

namespace {

// Closest solid hit that the sweep moves into; surfaces it leaves or grazes
// are no obstacle.
struct MoverSweep : btCollisionWorld::ClosestConvexResultCallback {
  const Collider* self;
  uint32_t meets;
  btVector3 delta;
  MoverSweep(const Collider* s, uint32_t m, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s), meets(m), delta(to - from) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body& b = *BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return b.collider != self && !b.trigger && LayerMask{meets}.Contains(b.realLayer);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(delta) >= -1e-4f * delta.length()) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

btCapsuleShape MakeCapsule(const PhysicsSystem::Capsule& c) {
  return btCapsuleShape(c.radius, std::max(0.0f, c.height - 2 * c.radius));
}

}  // namespace

bool PhysicsSystem::SweepCapsule(const Capsule& capsule, Vector3 delta, const Collider* self, RaycastHit& hit) {
  const float len = delta.magnitude();
  if (len < kMinSweep) return false;
  btCapsuleShape shape = MakeCapsule(capsule);
  const btVector3 from = ToBt(capsule.center), to = ToBt(capsule.center + delta);
  const LayerMask meets = self ? MeetMask(self->gameObject().layer()) : Physics::kAllLayers;
  MoverSweep cb(self, meets.value, from, to);
  QueryLayers only(impl_->broadphase, meets);
  impl_->world.convexSweepTest(&shape, Pose(capsule.center), Pose(capsule.center + delta), cb);
  if (!cb.hasHit()) return false;
  hit = MakeHit(FromBt(cb.m_hitPointWorld), FromBt(cb.m_hitNormalWorld), cb.m_closestHitFraction * len,
                cb.m_hitCollisionObject);
  return true;
}

std::vector<RaycastHit> PhysicsSystem::CapsulePenetrations(const Capsule& capsule, const Collider* self) {
  btCapsuleShape shape = MakeCapsule(capsule);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(Pose(capsule.center));
  const LayerMask meets = self ? MeetMask(self->gameObject().layer()) : Physics::kAllLayers;
  auto accept = [&](const Body& b) { return b.collider != self && !b.trigger && meets.Contains(b.realLayer); };
  ContactCollector<decltype(accept)> cb(&probe, accept);
  QueryLayers only(impl_->broadphase, meets);
  impl_->world.contactTest(&probe, cb);
  std::vector<RaycastHit> out;
  for (auto& f : cb.found)
    if (f.distance < 0) out.push_back({f.point, f.normal.normalized(), f.distance, f.body->collider});
  return out;
}

}  // namespace prowl
