/*
 * Flattens the scene into a list of things to draw, plus the markers, creatures, player and
 * minimap image that other drawing code asks for. Refresh compares a few cheap values with those
 * of the last build and calls Rebuild when one differs. Rebuild empties the lists and passes the
 * engine's objects one by one to AddObject, which sorts them by their components. Animals become a
 * single item, while other objects give one item per visible collider, or a box for a bare
 * renderer.
 */
#include "frontend/DrawList.h"

#include "engine/core/Engine.h"
#include "engine/rendering/RenderingSystem.h"

namespace prowl::frontend {

namespace {

bool HasComponentNamed(const GameObject& go, const char* typeName) {
  for (const auto& c : go.components())
    if (!c->destroyed() && c->type() && c->typeName() == typeName) return true;
  return false;
}

// A model's renderer sits on the object or on a child of it ("Model").
Renderer* ModelRenderer(const GameObject& go) { return go.GetComponentInChildren<Renderer>(true); }

// Rounds the channels to 0..255, so 0.5 becomes 128 and colours that differ by less than a step
// can share a mesh. Alpha is left out of the key.
std::string ColorKey(Color c) {
  auto q = [](float v) { return std::to_string(static_cast<int>(v * 255 + 0.5f)); };
  return q(c.r) + "," + q(c.g) + "," + q(c.b);
}

}  // namespace

// Asks for the renderer again at the time of the call, so an item without one falls back to white.
Color ItemMaterialColor(const DrawItem& item) {
  Renderer* r = item.renderer.Get();
  if (!r || r->material.empty()) return {1, 1, 1, 1};
  return MaterialColor(r->material);
}

bool DrawList::Refresh(Engine& engine) {
  const auto* rendering = engine.FindSystem<RenderingSystem>();
  // Without a rendering system the serial stays 0, and the scene and object count alone decide.
  const uint64_t serial = rendering ? rendering->changeSerial() : 0;
  // Destroying one object and creating another between two calls leaves the count equal;
  // Invalidate forces a rebuild whatever these values say.
  if (valid_ && scene_ == engine.activeScene() && objectCount_ == engine.objectCount() && serial_ == serial)
    return false;
  Rebuild(engine);
  valid_ = true;
  scene_ = engine.activeScene();
  objectCount_ = engine.objectCount();
  serial_ = serial;
  return true;
}

void DrawList::Rebuild(Engine& engine) {
  ++rebuilds_;
  items_.clear();
  markers_.clear();
  creatures_.clear();
  // Must be cleared before the walk: AddObject keeps the first player and the first minimap image
  // it meets, and reads player_ to skip the player's parts.
  player_.Reset();
  minimap_.Reset();
  hasTerrain_ = false;
  engine.ForEachObject([&](GameObject& go) { AddObject(go); });
}

void DrawList::AddObject(GameObject& go) {
  if (auto* marker = go.GetComponent<MinimapMarker>()) markers_.emplace_back(marker);
  // Searching for "inimap" matches both "Minimap" and "minimap" in a texture name.
  if (auto* raw = go.GetComponent<RawImage>(); raw && !minimap_ &&
                                               (go.name() == "Map" || raw->texture.find("inimap") != std::string::npos))
    minimap_.Reset(raw);

  const bool isTiger = HasComponentNamed(go, "CheetahController") || go.CompareTag("Player");
  // A tiger on show in the tiger selection: drawn as a tiger, not the player.
  const bool shownTiger = !isTiger && HasComponentNamed(go, "TigerInfo");
  auto* creature = go.GetComponent<CreatureAgent>();
  if (isTiger || shownTiger || creature) {
    DrawItem item;
    item.kind = ItemKind::Animal;
    item.object.Reset(&go);
    item.player = isTiger;
    item.animal = isTiger || shownTiger ? AnimalKind::Tiger : AnimalKindFromName(go.name());
    item.renderer.Reset(ModelRenderer(go));
    item.creature.Reset(creature);
    // A skin from the model's material replaces the kind's coat.
    Color coat = item.renderer && !item.renderer->material.empty() ? MaterialColor(item.renderer->material)
                                                                    : DefaultCoat(item.animal);
    item.tint = coat;
    // The coat is part of the key because BuildAnimal bakes it into the vertices. Two deer of one
    // colour share a mesh, while a differently coloured deer gets another.
    item.meshKey = "animal:" + std::to_string(static_cast<int>(item.animal)) + ":" + ColorKey(coat);
    items_.push_back(item);
    if (creature) creatures_.emplace_back(creature);
    if (isTiger && !player_) player_.Reset(&go);
    return;  // its colliders and renderers are the animal's own
  }
  if (go.GetComponentInParent<CreatureAgent>() || (go.transform().parent() && player_ &&
                                                  go.transform().IsChildOf(player_->transform())))
    return;  // parts of an animal drawn above

  // Goes through the components rather than asking for one collider, so an object with two solid
  // boxes yields two items.
  for (const auto& c : go.components()) {
    if (c->destroyed()) continue;
    DrawItem item;
    item.object.Reset(&go);
    // A collider's item borrows the object's own renderer for its material; it may be empty.
    item.renderer.Reset(go.GetComponent<Renderer>());
    if (auto* terrain = dynamic_cast<TerrainCollider*>(c.get())) {
      item.kind = ItemKind::Terrain;
      item.terrain.Reset(terrain);
      item.center = terrain->center;
      item.meshKey = "terrain";
      hasTerrain_ = true;
    } else if (auto* box = dynamic_cast<BoxCollider*>(c.get())) {
      const bool water = go.CompareTag("water") || go.CompareTag("Water");
      if (box->isTrigger && !water) continue;  // zones nobody sees
      item.kind = water ? ItemKind::Water : ItemKind::Box;
      item.center = box->center;
      item.size = box->size;
      item.meshKey = water ? "water" : "box";
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c.get())) {
      if (sphere->isTrigger) continue;
      item.kind = ItemKind::Sphere;
      item.center = sphere->center;
      // The item's size is a full extent, hence the diameter: radius 0.5 gives size 1 on the three
      // axes.
      item.size = Vector3::one() * (sphere->radius * 2);
      item.meshKey = "sphere";
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c.get())) {
      if (capsule->isTrigger) continue;
      item.kind = ItemKind::Capsule;
      item.center = capsule->center;
      item.size = {capsule->radius * 2, capsule->height, capsule->radius * 2};
      item.meshKey = "capsule";
    } else if (auto* renderer = dynamic_cast<Renderer*>(c.get())) {
      // A renderer without a collider: a unit block at its transform.
      if (go.GetComponent<Collider>()) continue;
      item.kind = ItemKind::Box;
      item.renderer.Reset(renderer);
      item.meshKey = "box";
    } else {
      continue;
    }
    items_.push_back(item);
  }
}

}  // namespace prowl::frontend
