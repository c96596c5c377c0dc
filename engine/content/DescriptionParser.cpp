/*
 * Turns the JSON of a scene or prefab file into a tree of ObjectDesc, checking keys, names,
 * component types and depth on the way. ParseChildren and ParseObject call each other down the
 * tree and hand object and component totals back up. A prefab instance goes back to the loader,
 * which may run another parser on another file, so depth is counted on the loader and not here.
 * Component fields stay as pointers to the file's Json, so the file has to outlive the
 * descriptions.
 */
#include "engine/content/DescriptionParser.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "engine/content/ContentLoader.h"
#include "engine/content/JsonContentReader.h"
#include "engine/core/Engine.h"

namespace prowl {

namespace {

// One level of objects being parsed, counted on the loader across the
// prefab files parsed inside one another.
class Level {
 public:
  explicit Level(ContentLoader& loader) : loader_(loader), depth_(loader.EnterParseLevel()) {}
  // Tied to scope, so the loader's count also comes back down when a fault throws out of the
  // parse.
  ~Level() { loader_.LeaveParseLevel(); }
  // A copy would leave the same level twice and put the shared count too low.
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;
  int depth() const { return depth_; }

 private:
  ContentLoader& loader_;
  int depth_;
};

}  // namespace

void DescriptionParser::ParseScene(const std::string& sceneName, SceneDescription& out) {
  const Json& root = file_.root();
  if (!root.is_object()) file_.Fail("", "expected a scene {\"name\": ..., \"objects\": [...]}, got " + JsonKind(root));
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "name" && it.key() != "objects")
      file_.Fail(JsonPointer("", it.key()), "unknown field \"" + it.key() + "\" in a scene (it has name, objects)");
  // The name may be left out, but one that is written has to match the file's, since scenes are
  // looked up by file name.
  if (auto it = root.find("name"); it != root.end()) {
    if (!it->is_string()) file_.Fail("/name", "expected a string, got " + JsonKind(*it));
    if (it->get<std::string>() != sceneName)
      file_.Fail("/name", "the scene is named \"" + it->get<std::string>() + "\" but its file is " + sceneName + ".json");
  }
  auto objects = root.find("objects");
  if (objects == root.end()) return;  // an empty scene
  ParseChildren(*objects, "/objects", "", out.roots, out.objectCount, out.componentCount);
}

ObjectDesc DescriptionParser::ParsePrefabRoot(const std::string& prefabName) {
  // Met as an instance, the root stands at the instance's level.
  std::optional<Level> root;
  // Read on its own, the root takes level 1 and its children level 2. Met in a list at level 5, it
  // stays at 5 and its children get 6.
  if (loader_.parseLevel() == 0) root.emplace(loader_);
  return ParseObject(file_.root(), "", "", &prefabName);
}

// Adds to objects and components instead of setting them, so a caller can pass its own running
// totals. The path holds the parent's names joined by '/' and serves the message about duplicates.
void DescriptionParser::ParseChildren(const Json& list, const std::string& pointer, const std::string& path,
                                      std::vector<ObjectDesc>& out, size_t& objects, size_t& components) {
  if (!list.is_array()) file_.Fail(pointer, "expected a list of objects, got " + JsonKind(list));
  // Held for the whole list: siblings share one level, and lists nested in them go one deeper.
  Level level(loader_);
  if (level.depth() > kMaxDepth)
    file_.Fail(pointer, "expected at most " + std::to_string(kMaxDepth) + " levels of objects");
  // Covers one push per entry as long as out comes in empty. A short name can be stored inside its
  // string object, so a reallocation would leave the views below dangling.
  out.reserve(list.size());
  std::unordered_set<std::string_view> names;  // views of out's names: out never reallocates here
  for (size_t i = 0; i < list.size(); ++i) {
    std::string at = JsonPointer(pointer, i);
    out.push_back(ParseObject(list[i], at, path, nullptr));
    const ObjectDesc& child = out.back();
    // A prefab that is already cached is not parsed again, so its inner levels were not counted at
    // this place. With a limit of 100, an instance at level 98 whose prefab has 4 levels reaches
    // 98 + 4 - 1 = 101 and fails.
    if (child.prefab && level.depth() + child.levels - 1 > kMaxDepth)
      file_.Fail(at + "/prefab", "expected at most " + std::to_string(kMaxDepth) + " levels of objects, prefab \"" +
                                     child.prefab->name + "\" makes " +
                                     std::to_string(level.depth() + child.levels - 1) + " here");
    // References are paths of names, so a path must name one object.
    if (!names.insert(child.name).second)
      file_.Fail(at + "/name", "duplicate object path \"" + (path.empty() ? "" : path + "/") + child.name +
                                   "\": two siblings are named \"" + child.name + "\"");
    objects += child.objectCount;
    components += child.componentCount;
  }
}

// A null defaultName means the object has to name itself, unless it is a prefab instance, which
// can take the name of the prefab's root.
ObjectDesc DescriptionParser::ParseObject(const Json& value, const std::string& pointer, const std::string& parentPath,
                                          const std::string* defaultName) {
  if (!value.is_object()) file_.Fail(pointer, "expected an object description, got " + JsonKind(value));
  // There is no scope yet, because no objects exist for a reference to point at; Resolve refuses
  // one read through this context.
  ReadContext context{&loader_, &file_, nullptr};
  JsonContentReader reader(context, value, pointer);
  ObjectDesc d;
  d.pointer = pointer;

  // One pass over the keys; scenes have thousands of objects.
  const Json *name = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *position = nullptr,
             *rotation = nullptr, *scale = nullptr, *comps = nullptr, *kids = nullptr, *prefab = nullptr;
  const std::string* objectOnly = nullptr;  // first key a prefab instance may not set
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    const Json* v = &it.value();
    bool ownKey = false;
    if (key == "name") name = v;
    else if (key == "active") active = v;
    else if (key == "position") position = v;
    else if (key == "rotation") rotation = v;
    else if (key == "scale") scale = v;
    else if (key == "prefab") prefab = v;
    else if ((ownKey = key == "tag")) tag = v;
    else if ((ownKey = key == "layer")) layer = v;
    else if ((ownKey = key == "components")) comps = v;
    else if ((ownKey = key == "children")) kids = v;
    else file_.Fail(JsonPointer(pointer, key), "unknown field \"" + key + "\" on an object");
    // Remembered and not refused at once, because "prefab" may come later in the same object.
    if (ownKey && !objectOnly) objectOnly = &key;
  }
  if (prefab && objectOnly)
    file_.Fail(JsonPointer(pointer, *objectOnly),
               "unknown field \"" + *objectOnly +
                   "\" on a prefab instance (it may set name, position, rotation, scale, active)");

  if (prefab) {
    JsonContentReader at(reader, *prefab, "prefab");
    std::string prefabName;
    at.Read(prefabName);
    // Has to come before PrefabNamed: a prefab still being parsed is not in the cache, so its file
    // would be read again, and again inside that.
    if (loader_.PrefabBeingParsed(prefabName)) at.Error("prefab \"" + prefabName + "\" contains an instance of itself");
    // Tested before the lookup, so at the limit even a cached prefab is refused.
    if (loader_.prefabsLoading() >= kMaxPrefabNesting)
      at.Error("expected prefabs inside prefabs at most " + std::to_string(kMaxPrefabNesting) + " deep");
    d.prefab = loader_.PrefabNamed(prefabName);
    if (!d.prefab) at.Error("unknown prefab \"" + prefabName + "\" (no file prefabs/" + prefabName + ".json)");
    // The instance takes over the root's name and totals but none of its children; d.children
    // stays empty, and the expanded size is known through these numbers alone. A "name" of its own
    // replaces the name below.
    d.name = d.prefab->root->name;
    d.objectCount = d.prefab->root->objectCount;
    d.componentCount = d.prefab->root->componentCount;
    d.levels = d.prefab->root->levels;
  }

  if (name) {
    JsonContentReader at(reader, *name, "name");
    at.Read(d.name);
    // '/' separates the names in a path, so a name containing one could not be referred to.
    if (d.name.empty() || d.name.find('/') != std::string::npos)
      at.Error("expected a name without '/', got \"" + d.name + "\"");
  } else if (!prefab) {
    if (!defaultName) file_.Fail(pointer, "an object needs a \"name\"");
    d.name = *defaultName;
  }

  if (active) {
    JsonContentReader(reader, *active, "active").Read(d.active);
    // The sets flags tell a written value from an absent one, even where it equals the default.
    d.setsActive = true;
  }
  if (position) {
    JsonContentReader(reader, *position, "position").Read(d.position);
    d.setsPosition = true;
  }
  if (rotation) {
    JsonContentReader(reader, *rotation, "rotation").Read(d.rotation);
    d.setsRotation = true;
  }
  if (scale) {
    JsonContentReader(reader, *scale, "scale").Read(d.scale);
    d.setsScale = true;
  }
  // An instance is complete here; the keys handled below were refused for it above.
  if (prefab) return d;

  if (tag) JsonContentReader(reader, *tag, "tag").Read(d.tag);
  if (layer) {
    JsonContentReader at(reader, *layer, "layer");
    if (layer->is_string()) {
      d.layer = LayerNameToLayer(layer->get<std::string>());
      if (d.layer < 0) at.Error("unknown layer \"" + layer->get<std::string>() + "\"");
    } else if (layer->is_number_integer()) {
      at.Read(d.layer);
      // A number needs to be in range but, unlike a string, is not checked against the layer
      // names.
      if (d.layer < 0 || d.layer > 31) at.Error("a layer number is 0..31, got " + layer->dump());
    } else {
      at.Fail("a layer name or number");
    }
  }

  if (comps) {
    const std::string listAt = JsonPointer(pointer, "components");
    if (!comps->is_array()) file_.Fail(listAt, "expected a list of components, got " + JsonKind(*comps));
    const Registry& registry = Engine::Current().registry();
    d.components.reserve(comps->size());
    for (size_t i = 0; i < comps->size(); ++i) {
      const Json& cv = (*comps)[i];
      ComponentDesc c;
      c.pointer = JsonPointer(listAt, i);
      if (!cv.is_object())
        file_.Fail(c.pointer, "expected a component {\"type\": ..., \"fields\": {...}}, got " + JsonKind(cv));
      const Json *type = nullptr, *enabled = nullptr, *fields = nullptr;
      for (auto it = cv.begin(); it != cv.end(); ++it) {
        if (it.key() == "type") type = &it.value();
        else if (it.key() == "enabled") enabled = &it.value();
        else if (it.key() == "fields") fields = &it.value();
        else file_.Fail(JsonPointer(c.pointer, it.key()),
                        "unknown field \"" + it.key() + "\" on a component (it has type, enabled, fields)");
      }
      if (!type) file_.Fail(c.pointer, "a component needs a \"type\"");
      JsonContentReader component(context, cv, c.pointer);
      JsonContentReader typeAt(component, *type, "type");
      std::string typeName;
      typeAt.Read(typeName);
      c.type = registry.Find(typeName);
      if (!c.type) typeAt.Error("unknown component type \"" + typeName + "\"");
      // A type can be registered without a create function, so finding it is not enough.
      if (!c.type->create) typeAt.Error("component type \"" + typeName + "\" cannot be created (it is abstract)");
      if (enabled) JsonContentReader(component, *enabled, "enabled").Read(c.enabled);
      if (fields) {
        if (!fields->is_object())
          file_.Fail(JsonPointer(c.pointer, "fields"), "expected an object of fields, got " + JsonKind(*fields));
        // Just the shape is checked here. The values are read later into real components, where
        // references can be resolved.
        c.fields = fields;
      }
      d.components.push_back(std::move(c));
    }
    d.componentCount += d.components.size();
  }

  // Under the path "Robot", an object "Arm" passes "Robot/Arm" on. The children's totals go
  // straight into this object's own.
  if (kids)
    ParseChildren(*kids, JsonPointer(pointer, "children"), parentPath.empty() ? d.name : parentPath + "/" + d.name,
                  d.children, d.objectCount, d.componentCount);
  // Children of 1 and 3 levels raise this to 4, which is what the depth check on instances relies
  // on.
  for (const ObjectDesc& child : d.children) d.levels = std::max(d.levels, child.levels + 1);
  return d;
}

}  // namespace prowl
