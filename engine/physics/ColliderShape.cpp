/*
 * Turns a collider and its Transform into a plain description, and that description into a Bullet
 * shape. Boxes, spheres and capsules are first copied into ShapeFields and described from those
 * alone, while movers and terrains are read from the collider itself. Both routes take the world
 * pose from WorldPose and share the same minimum size. BuildShape works from the finished
 * description, but goes back to the collider for a terrain's height samples, so the two must
 * belong together.
 */
#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app.h"

namespace prowl {
namespace {

// Flat ground is a slab this deep under its surface, so nothing standing on
// it can tunnel through a zero-thickness plane.
constexpr float kGroundDepth = 4.0f;
// Bullet misbehaves on zero-size shapes.
constexpr float kMinDim = 1e-4f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float AtLeastMin(float v) { return std::max(v, kMinDim); }

// A grid needs two samples a side to have one cell, and the cell count is a divisor later on. A
// resolution of 3 needs exactly 9 heights. The size check runs only once the resolution is known
// to be positive, and multiplies as size_t so a large grid cannot overflow an int.
bool HasHeights(const TerrainCollider& t) {
  return t.resolution >= 2 && t.heights.size() == static_cast<size_t>(t.resolution) * t.resolution;
}

}  // namespace

ColliderType TypeOf(const Collider& c) {
  if (dynamic_cast<const CharacterMover*>(&c)) return ColliderType::Mover;
  if (dynamic_cast<const BoxCollider*>(&c)) return ColliderType::Box;
  if (dynamic_cast<const SphereCollider*>(&c)) return ColliderType::Sphere;
  if (dynamic_cast<const CapsuleCollider*>(&c)) return ColliderType::Capsule;
  if (dynamic_cast<const TerrainCollider*>(&c)) return ColliderType::Terrain;
  return ColliderType::Unknown;
}

// The type picks an unchecked static_cast, so it must be the one TypeOf gave for this collider.
// Slots a type does not use stay zero, which keeps the equality test meaningful. For a terrain
// only size and resolution are copied: editing the samples alone leaves the fields equal.
ShapeFields ShapeFieldsOf(const Collider& c, ColliderType type) {
  ShapeFields f;
  f.isTrigger = c.isTrigger;
  f.center = c.center;
  auto put = [&f](Vector3 v) {
    f.extent[0] = v.x;
    f.extent[1] = v.y;
    f.extent[2] = v.z;
  };
  switch (type) {
    case ColliderType::Box:
      put(static_cast<const BoxCollider&>(c).size);
      break;
    case ColliderType::Sphere:
      f.extent[0] = static_cast<const SphereCollider&>(c).radius;
      break;
    case ColliderType::Capsule: {
      const auto& k = static_cast<const CapsuleCollider&>(c);
      put({k.radius, k.height, 0});
      f.resolution = k.direction;
      break;
    }
    case ColliderType::Terrain: {
      const auto& t = static_cast<const TerrainCollider&>(c);
      put(t.size);
      f.resolution = t.resolution;
      break;
    }
    case ColliderType::Mover: {
      const auto& m = static_cast<const CharacterMover&>(c);
      put({m.radius, m.height, m.skinWidth});
      break;
    }
    case ColliderType::Unknown:
      break;
  }
  return f;
}

namespace {

// World pose in one walk up the parents (Transform's accessors walk once
// each, and this runs for every collider before every query).
struct WorldPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 lossy;
  // Starts with the local values and folds in one parent at a time, nearest first. With no
  // rotation, a child at x = 1 under a parent at x = 5 with scale 2 ends at 5 + 2 * 1 = 7.
  explicit WorldPose(const Transform& transform) {
    const Transform* tf = &transform;
    position = tf->localPosition();
    rotation = tf->localRotation();
    lossy = tf->localScale();
    for (const Transform* t = tf->parent(); t; t = t->parent()) {
      position = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), position);
      // The parent's rotation goes on the left; quaternion products do not commute.
      rotation = t->localRotation() * rotation;
      // Scales multiply axis by axis without regard to the rotations between them, so the shear of
      // a turned child under uneven scale is not represented.
      lossy = Vector3::Scale(t->localScale(), lossy);
    }
  }
  // The scale keeps its sign here, though sizes use its absolute value: with a scale of -2, a
  // centre at x = 1 lands 2 units to the other side.
  Vector3 At(Vector3 localCenter) const { return position + rotation * Vector3::Scale(lossy, localCenter); }
};

// Box, sphere and capsule: their fields and the pose say it all.
ColliderShape Describe(const ShapeFields& f, const WorldPose& pose, ColliderType type) {
  const Vector3 scale = Abs(pose.lossy);
  ColliderShape d;
  d.rotation = pose.rotation;
  switch (type) {
    case ColliderType::Box: {
      d.kind = ColliderShape::Kind::Box;
      // Half extents, as Bullet's box wants them: size 2 at scale 3 gives 3.
      const Vector3 h = Abs(Vector3::Scale({f.extent[0], f.extent[1], f.extent[2]}, scale)) * 0.5f;
      d.dims = {AtLeastMin(h.x), AtLeastMin(h.y), AtLeastMin(h.z)};
      break;
    }
    case ColliderType::Sphere:
      d.kind = ColliderShape::Kind::Sphere;
      // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 under scale (1,
      // 3, 2) becomes 1.5.
      d.dims = {AtLeastMin(std::fabs(f.extent[0]) * std::max({scale.x, scale.y, scale.z})), 0, 0};
      break;
    case ColliderType::Capsule: {
      d.kind = ColliderShape::Kind::Capsule;
      // An axis outside 0 to 2 is pulled to the nearest valid one, so 7 counts as z.
      const int axis = std::clamp(static_cast<int>(f.resolution), 0, 2);
      const float axisScale = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
      const float sideScale = axis == 0 ? std::max(scale.y, scale.z)
                              : axis == 1 ? std::max(scale.x, scale.z)
                                          : std::max(scale.x, scale.y);
      const float r = AtLeastMin(std::fabs(f.extent[0]) * sideScale);
      // Height includes both round ends, so it never drops below the diameter: radius 0.5 with
      // height 0.6 is stored as height 1, which is a sphere.
      d.dims = {r, std::max(std::fabs(f.extent[1]) * axisScale, 2 * r), static_cast<float>(axis)};
      break;
    }
    default:
      d.kind = ColliderShape::Kind::Sphere;
      d.dims = {kMinDim, 0, 0};
      break;
  }
  d.position = pose.At(f.center);
  return d;
}

}  // namespace

ColliderShape DescribeShape(const ShapeFields& fields, const Transform& transform, ColliderType type) {
  return Describe(fields, WorldPose(transform), type);
}

ColliderShape DescribeCollider(const Collider& collider, const Transform& transform, ColliderType type,
                               const ColliderShape* previous) {
  const WorldPose pose(transform);
  if (DescribedByFields(type)) return Describe(ShapeFieldsOf(collider, type), pose, type);
  const Vector3 scale = Abs(pose.lossy);
  ColliderShape d;
  d.rotation = pose.rotation;
  Vector3 localCenter = collider.center;

  switch (type) {
    case ColliderType::Mover: {
      // Always upright, whatever the object's rotation.
      const auto& mover = static_cast<const CharacterMover&>(collider);
      d.kind = ColliderShape::Kind::Capsule;
      const float r = AtLeastMin(mover.radius * std::max(scale.x, scale.z));
      d.dims = {r, std::max(AtLeastMin(mover.height * scale.y), 2 * r), 1};
      // Only the capsule stays upright; its centre offset is still turned by the object's rotation
      // in pose.At.
      d.rotation = Quaternion::identity();
      break;
    }
    case ColliderType::Terrain: {
      const auto& terrain = static_cast<const TerrainCollider&>(collider);
      const Vector3 size = Abs(terrain.size);
      if (HasHeights(terrain)) {
        d.kind = ColliderShape::Kind::Heightfield;
        d.resolution = terrain.resolution;
        d.heightCount = terrain.heights.size();
        // The stored bounds already include the vertical size, so they are reused only while that
        // size matches too. Passing no previous description forces a fresh scan of the samples.
        if (previous && previous->kind == d.kind && previous->resolution == d.resolution &&
            previous->heightCount == d.heightCount && previous->heightSizeY == size.y) {
          d.minHeight = previous->minHeight;
          d.maxHeight = previous->maxHeight;
        } else {
          const auto [lo, hi] = std::minmax_element(terrain.heights.begin(), terrain.heights.end());
          d.minHeight = *lo * size.y;
          d.maxHeight = *hi * size.y;
        }
        d.heightSizeY = size.y;
        const float cells = static_cast<float>(terrain.resolution - 1);
        // Spacing between samples: size 100 with 101 samples a side gives 100 / 100 = 1. The y
        // entry is the Transform's scale alone, because size.y is already multiplied into the
        // heights and their bounds.
        d.dims = {AtLeastMin(size.x * scale.x / cells), scale.y, AtLeastMin(size.z * scale.z / cells)};
        // Bullet centres a heightfield on its bounds.
        localCenter += Vector3{size.x * 0.5f, (d.minHeight + d.maxHeight) * 0.5f, size.z * 0.5f};
      } else {
        d.kind = ColliderShape::Kind::Ground;
        // Kept so that SameShape notices when the number of samples changes, even while the ground
        // stays flat.
        d.heightCount = terrain.heights.size();
        d.dims = {AtLeastMin(size.x * scale.x * 0.5f), kGroundDepth * 0.5f, AtLeastMin(size.z * scale.z * 0.5f)};
        // A terrain's origin is its corner, so the centre lies half a size along x and z.
        localCenter += Vector3{size.x * 0.5f, 0, size.z * 0.5f};
      }
      break;
    }
    default:
      d.kind = ColliderShape::Kind::Sphere;
      d.dims = {kMinDim, 0, 0};
      break;
  }

  d.position = pose.At(localCenter);
  // Lowered after scaling, so the slab's depth ignores the Transform's scale. An unrotated surface
  // at y = 3 puts the centre at 1, and the half depth of 2 brings the top face back to 3.
  if (d.kind == ColliderShape::Kind::Ground) d.position -= d.rotation * Vector3{0, kGroundDepth * 0.5f, 0};
  return d;
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& d, const Collider& collider,
                                             ObjectMemory::Vector<float>& heightStore) {
  switch (d.kind) {
    case ColliderShape::Kind::Ground:
      // An empty height list is plain flat ground and passes quietly; only a list of the wrong
      // length is reported.
      if (auto* t = dynamic_cast<const TerrainCollider*>(&collider); t && !t->heights.empty())
        Log::Warning("TerrainCollider \"" + collider.gameObject().name() + "\": " + std::to_string(t->heights.size()) +
                     " heights do not fill a " + std::to_string(t->resolution) + " x " +
                     std::to_string(t->resolution) + " grid; flat ground used");
      [[fallthrough]];
    case ColliderShape::Kind::Box:
      return std::make_unique<btBoxShape>(btVector3(d.dims.x, d.dims.y, d.dims.z));
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(d.dims.x);
    case ColliderShape::Kind::Capsule: {
      const float r = d.dims.x;
      // Bullet measures a capsule between the centres of its round ends: height 2 with radius 0.5
      // leaves a segment of 1.
      const float segment = std::max(0.0f, d.dims.y - 2 * r);
      const int axis = static_cast<int>(d.dims.z);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, segment);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, segment);
      return std::make_unique<btCapsuleShape>(r, segment);
    }
    case ColliderShape::Kind::Heightfield: {
      const auto& terrain = static_cast<const TerrainCollider&>(collider);
      const float sizeY = std::fabs(terrain.size.get().y);
      // The shape reads this buffer in place, so refilling or resizing it also affects any earlier
      // shape built on the same store.
      heightStore.resize(terrain.heights.size());
      // Uses the same factor as the description's bounds, which Bullet needs to enclose the
      // samples.
      std::transform(terrain.heights.begin(), terrain.heights.end(), heightStore.begin(),
                     [&](float h) { return h * sizeY; });
      // The 1 makes y the up axis.
      auto shape = std::make_unique<btHeightfieldTerrainShape>(d.resolution, d.resolution, heightStore.data(),
                                                               d.minHeight, d.maxHeight, 1, false);
      // The samples sit one unit apart until this scaling spreads them to the real spacing.
      shape->setLocalScaling(btVector3(d.dims.x, d.dims.y, d.dims.z));
      return shape;
    }
  }
  // Reached only with a kind outside the enum; the caller still gets a usable, tiny shape instead
  // of null.
  Log::Error("physics: unknown collider shape on \"" + collider.gameObject().name() + "\"");
  return std::make_unique<btSphereShape>(kMinDim);
}

}  // namespace prowl
