#pragma once
// Checks the shape of scene and prefab files and turns them into object
// descriptions. Prefabs named by instances are loaded (and checked) through
// the loader as they are met.
#include <memory>
#include <string>

#include "engine/content/ObjectDescription.h"

namespace prowl {

class ContentLoader;

class DescriptionParser {
 public:
  // Levels of objects a tree may have, prefab instances expanded: the parse
  // (and the engine's walks of the tree) recurse once per level. A prefab
  // parsed where it is first met counts from there.
  static constexpr int kMaxDepth = 100;
  // Prefabs read inside one another (by an instance or a field): each parse
  // sits on the stack above the one that named it.
  static constexpr int kMaxPrefabNesting = 16;

  DescriptionParser(ContentLoader& loader, const ContentFile& file) : loader_(loader), file_(file) {}

  // {"name": ..., "objects": [...]}
  void ParseScene(const std::string& sceneName, SceneDescription& out);
  // The root object of a prefab file; its name defaults to the prefab's.
  ObjectDesc ParsePrefabRoot(const std::string& prefabName);

 private:
  ObjectDesc ParseObject(const Json& value, const std::string& pointer, const std::string& parentPath,
                         const std::string* defaultName);
  void ParseChildren(const Json& list, const std::string& pointer, const std::string& path,
                     std::vector<ObjectDesc>& out, size_t& objects, size_t& components);

  ContentLoader& loader_;
  const ContentFile& file_;
};

}  // namespace prowl
