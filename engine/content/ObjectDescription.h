#pragma once
// What content says about an object tree, checked and parsed once: names,
// poses, component types, children, prefab instances. Field values stay
// JSON until the objects exist, so their references can resolve.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentFile.h"
#include "engine/core/PrefabData.h"
#include "platform/math.h"

namespace prowl {

class TypeInfo;
class RefScope;
struct ContentPrefab;

struct ComponentDesc {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  const Json* fields = nullptr;  // null when the component sets none
  std::string pointer;           // of the component, in its file
};

struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
  std::string pointer;

  // A prefab instance is built from the prefab, then these override it.
  std::shared_ptr<const ContentPrefab> prefab;
  bool setsActive = false, setsPosition = false, setsRotation = false, setsScale = false;

  // Objects, components and levels of the whole tree, prefab instances
  // expanded.
  size_t objectCount = 1;
  size_t componentCount = 0;
  int levels = 1;
};

// A template: a prefab of content/prefabs, or a scene object named as one.
struct ContentPrefab final : PrefabData {
  std::shared_ptr<const void> keep;  // owns root (the prefab, or the scene's description)
  const ObjectDesc* root = nullptr;
  const ContentFile* file = nullptr;  // the file root was written in
  // The path that names root in its own content ("Coin"; "Canvas/Card" for a
  // scene object), and where other paths resolve (none for a prefab file).
  std::string prefix;
  std::shared_ptr<const RefScope> outer;
};

// A parsed scene file.
struct SceneDescription {
  std::shared_ptr<const ContentFile> file;
  std::vector<ObjectDesc> roots;
  size_t objectCount = 0;
  size_t componentCount = 0;
};

}  // namespace prowl
