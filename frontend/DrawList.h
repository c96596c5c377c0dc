#pragma once
// What the window draws, kept as lists instead of a walk of the scene each
// frame. The lists are rebuilt only when the scene's make-up changes (a
// scene switch, objects created or destroyed, a renderer, camera or effect
// joining or leaving); in a steady frame only the poses of the listed items
// are read.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/MeshBuilder.h"
#include "platform/creature_ai.h"
#include "platform/engine.h"
#include "platform/minimap.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace prowl {
class Engine;
}

namespace prowl::frontend {

enum class ItemKind {
  Animal,    // the tiger or a creature: a generated low-poly body
  Terrain,   // a terrain collider's heightfield
  Water,     // a water trigger's surface, its texture scrolled
  Box,       // obstacles and plain renderers
  Sphere,
  Capsule,
};

struct DrawItem {
  ItemKind kind = ItemKind::Box;
  Ref<GameObject> object;
  std::string meshKey;        // which mesh of the cache it draws
  Vector3 center;             // local offset of the shape
  Vector3 size{1, 1, 1};      // local extents of the shape
  AnimalKind animal = AnimalKind::Generic;
  bool player = false;        // the tiger the player steers
  Color tint{1, 1, 1, 1};     // multiplies the mesh's colours
  Ref<Renderer> renderer;     // materials and texture offset, when any
  Ref<CreatureAgent> creature;
  Ref<TerrainCollider> terrain;
};

class DrawList {
 public:
  // Rebuilds the lists when the scene's make-up changed since the last
  // call; returns whether it did.
  bool Refresh(Engine& engine);
  void Invalidate() { valid_ = false; }

  const std::vector<DrawItem>& items() const { return items_; }
  const std::vector<Ref<MinimapMarker>>& markers() const { return markers_; }
  const std::vector<Ref<CreatureAgent>>& creatures() const { return creatures_; }
  bool hasTerrain() const { return hasTerrain_; }
  // The raw image the minimap is drawn into ("Map", or a texture named
  // "minimap"), when the scene has one.
  RawImage* minimap() const { return minimap_.Get(); }
  // The tiger the player steers, when the scene has one.
  GameObject* player() const { return player_.Get(); }
  int rebuildCount() const { return rebuilds_; }

 private:
  void Rebuild(Engine& engine);
  void AddObject(GameObject& go);

  std::vector<DrawItem> items_;
  std::vector<Ref<MinimapMarker>> markers_;
  std::vector<Ref<CreatureAgent>> creatures_;
  Ref<GameObject> player_;
  Ref<RawImage> minimap_;
  bool hasTerrain_ = false;
  bool valid_ = false;
  const void* scene_ = nullptr;
  size_t objectCount_ = 0;
  uint64_t serial_ = 0;
  int rebuilds_ = 0;
};

// The colour of an item's first material (white when it has none).
Color ItemMaterialColor(const DrawItem& item);

}  // namespace prowl::frontend
