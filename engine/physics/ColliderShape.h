#pragma once
// What a collider looks like in the world right now: Bullet shape kind,
// scaled dimensions and the world pose of the shape's centre.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/memory.h"
#include "platform/physics.h"

class btCollisionShape;

namespace prowl {

// The concrete collider type, found once when a collider is registered.
enum class ColliderType : uint8_t { Box, Sphere, Capsule, Terrain, Mover, Unknown };
ColliderType TypeOf(const Collider& collider);

// Where a shape is and how big: the part every move reads (a physics body
// keeps only this of its description).
struct ShapePose {
  enum class Kind { Box, Sphere, Capsule, Ground, Heightfield };
  Kind kind = Kind::Box;
  // Box and Ground: half extents. Sphere: x = radius. Capsule: x = radius,
  // y = full height, z = axis. Heightfield: grid spacing x/z, height scale y.
  Vector3 dims;
  Vector3 position;
  Quaternion rotation;
};

struct ColliderShape : ShapePose {
  // A heightfield's own.
  int resolution = 0;
  float minHeight = 0, maxHeight = 0;  // heightfield samples, unscaled
  float heightSizeY = 0;
  size_t heightCount = 0;

  // Same shape, wherever it is.
  bool SameShape(const ColliderShape& o) const {
    return kind == o.kind && dims == o.dims && resolution == o.resolution && heightCount == o.heightCount &&
           minHeight == o.minHeight && maxHeight == o.maxHeight;
  }
};

// The fields that make a collider's shape, read without its Transform: what
// the world keeps of each collider, to compare after shape edits and to
// describe a moved box, sphere or capsule without reading the collider.
// Packed: every moved body reads them.
struct ShapeFields {
  bool isTrigger = false;
  int32_t resolution = 0;  // a terrain's grid, a capsule's axis
  Vector3 center;
  // Box and terrain: size. Sphere: radius. Capsule: radius, height. Mover:
  // radius, height, skin width.
  float extent[3] = {0, 0, 0};
  bool operator==(const ShapeFields&) const = default;
};
ShapeFields ShapeFieldsOf(const Collider& collider, ColliderType type);

// Box, sphere and capsule: their fields and the Transform say all there is.
inline bool DescribedByFields(ColliderType type) {
  return type == ColliderType::Box || type == ColliderType::Sphere || type == ColliderType::Capsule;
}
// One of those (type) with these fields on this Transform: what
// DescribeCollider gives for a collider with them.
ColliderShape DescribeShape(const ShapeFields& fields, const Transform& transform, ColliderType type);

// Reads the collider's fields and its object's Transform (given, so that a
// caller holding it need not reach through the collider). A heightfield's
// bounds are taken from `previous` while its grid keeps its size: scanning
// every sample on each query would cost more than the query.
ColliderShape DescribeCollider(const Collider& collider, const Transform& transform, ColliderType type,
                               const ColliderShape* previous = nullptr);

// A new Bullet shape for desc. A heightfield keeps pointing into heightStore,
// which the caller keeps alive with the shape.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& desc, const Collider& collider,
                                             ObjectMemory::Vector<float>& heightStore);

}  // namespace prowl
