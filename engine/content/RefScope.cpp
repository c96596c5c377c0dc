/*
 * Resolves slash-separated object paths by name, in one of three ways picked when the scope is
 * made: from the roots of a scene being loaded, from the roots of the scene that holds an anchor
 * object, or inside a subtree known by a prefix. Subtree scopes chain to an outer scope for paths
 * outside their prefix. Each failed lookup returns null and puts the reason in why.
 */
#include "engine/content/RefScope.h"

#include "engine/core/Engine.h"

namespace prowl {

namespace {

// Follows rest one name at a time; an empty rest means from itself. For fromPath "Canvas" and rest
// "Card/Icon", the first turn takes "Card" and moves start to 5, the second takes "Icon" and
// returns, as no slash is left.
GameObject* FindBelow(GameObject& from, const std::string& fromPath, const std::string& rest, std::string& why) {
  if (rest.empty()) return &from;
  // Walk step by step so the message can name the missing link.
  Transform* t = &from.transform();
  std::string at = fromPath;
  size_t start = 0;
  for (;;) {
    size_t slash = rest.find('/', start);
    std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Transform* next = nullptr;
    for (int i = 0; i < t->childCount(); ++i) {
      Transform* k = t->GetChild(i);
      // Among siblings of one name the first that is not destroyed wins, and the walk never goes
      // back to try another.
      if (!k->gameObject().destroyed() && k->gameObject().name() == part) {
        next = k;
        break;
      }
    }
    if (!next) {
      why = "\"" + at + "\" has no child \"" + part + "\"";
      return nullptr;
    }
    t = next;
    at += "/" + part;
    if (slash == std::string::npos) return &t->gameObject();
    start = slash + 1;
  }
}

GameObject* FindFromRoots(const std::vector<GameObject*>& roots, const std::string& path, std::string& why) {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  // Only the first live root of that name is searched, even if a later root of the same name has
  // the rest of the path.
  for (GameObject* r : roots)
    if (!r->destroyed() && r->name() == first) return FindBelow(*r, first, rest, why);
  why = "no object \"" + first + "\" at the top of the scene";
  return nullptr;
}

}  // namespace

std::shared_ptr<const RefScope> RefScope::SceneRoots(SceneData* scene) {
  auto s = std::make_shared<RefScope>();
  s->kind_ = Kind::SceneRoots;
  s->scene_ = scene;
  return s;
}

std::shared_ptr<const RefScope> RefScope::SceneOf(GameObject* anchor) {
  auto s = std::make_shared<RefScope>();
  s->kind_ = Kind::SceneOf;
  s->object_ = anchor;
  return s;
}

std::shared_ptr<const RefScope> RefScope::Subtree(std::string prefix, GameObject* root,
                                                  std::shared_ptr<const RefScope> outer) {
  auto s = std::make_shared<RefScope>();
  s->kind_ = Kind::Subtree;
  s->prefix_ = std::move(prefix);
  s->object_ = root;
  // An outer scope of the same prefix only passes every path on: skipped, or
  // copies of copies would stack a scope (and a call of Resolve) per
  // generation.
  while (outer && outer->kind_ == Kind::Subtree && outer->prefix_ == s->prefix_) outer = outer->outer_;
  s->outer_ = std::move(outer);
  return s;
}

GameObject* RefScope::Resolve(const std::string& path, std::string& why) const {
  if (path.empty()) {
    why = "the path is empty";
    return nullptr;
  }
  // Names are never empty, so neither is a step ("Canvas/" would name Canvas).
  if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) {
    why = "a step of the path is empty";
    return nullptr;
  }
  switch (kind_) {
    case Kind::SceneRoots:
      return FindFromRoots(scene_->roots, path, why);
    case Kind::SceneOf: {
      // The scene is looked up anew on each call, so the result follows the anchor when it changes
      // scene.
      GameObject* anchor = object_.Get();
      SceneData* scene = anchor ? ObjectAccess::Scene(*anchor) : nullptr;
      if (!scene) {
        why = "the scene it was written in is no longer loaded";
        return nullptr;
      }
      return FindFromRoots(scene->roots, path, why);
    }
    case Kind::Subtree:
      // The added slash keeps prefix "Canvas/Card" from claiming "Canvas/Cardigan". A path under
      // the prefix is settled here: if it fails, outer_ is not asked.
      if (path == prefix_ || path.starts_with(prefix_ + "/")) {
        GameObject* root = object_.Get();
        if (!root) {
          why = "\"" + prefix_ + "\" is gone";
          return nullptr;
        }
        // Skips the prefix and its slash: "Canvas/Card/Icon" with an 11-character prefix leaves
        // "Icon", and the bare prefix leaves "", which names the root.
        return FindBelow(*root, prefix_, path.size() > prefix_.size() ? path.substr(prefix_.size() + 1) : "", why);
      }
      if (outer_) return outer_->Resolve(path, why);
      why = "a prefab's paths start at its root \"" + prefix_ + "\"";
      return nullptr;
  }
  return nullptr;
}

// self must be the shared pointer that owns this scope, as it is handed back unchanged for the
// kinds that need no anchor.
std::shared_ptr<const RefScope> RefScope::Lasting(GameObject* anchor,
                                                  const std::shared_ptr<const RefScope>& self) const {
  // The scene being loaded is freed with its objects; an anchor follows the
  // object wherever it lives.
  return kind_ == Kind::SceneRoots ? SceneOf(anchor) : self;
}

}  // namespace prowl
