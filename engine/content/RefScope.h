#pragma once
// Where the "ref" paths of one piece of content resolve. A scene's paths
// start at the scene's roots; a prefab's start at its root's name, so a
// prefab instance resolves them inside itself whatever the instance is
// called. A copy of a scene object resolves paths inside the copied subtree
// to the copy, and every other path where the original would.
#include <memory>
#include <string>

#include "platform/engine.h"

namespace prowl {

struct SceneData;

class RefScope {
 public:
  // The roots of a scene being loaded.
  static std::shared_ptr<const RefScope> SceneRoots(SceneData* scene);
  // The roots of whichever scene holds anchor now (it may have moved to the
  // kept objects); nothing once anchor is gone.
  static std::shared_ptr<const RefScope> SceneOf(GameObject* anchor);
  // prefix names root; paths outside it go to outer (none when null).
  static std::shared_ptr<const RefScope> Subtree(std::string prefix, GameObject* root,
                                                 std::shared_ptr<const RefScope> outer);

  // nullptr with the reason when the path leads nowhere.
  GameObject* Resolve(const std::string& path, std::string& why) const;
  // A scope that stays valid after the load (scene roots become an anchor).
  std::shared_ptr<const RefScope> Lasting(GameObject* anchor, const std::shared_ptr<const RefScope>& self) const;

 private:
  enum class Kind { SceneRoots, SceneOf, Subtree };
  Kind kind_ = Kind::SceneRoots;
  SceneData* scene_ = nullptr;
  Ref<GameObject> object_;  // the anchor, or the subtree's root
  std::string prefix_;
  std::shared_ptr<const RefScope> outer_;
};

}  // namespace prowl
