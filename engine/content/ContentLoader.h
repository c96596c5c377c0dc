#pragma once
// Loads scenes and prefabs from the content folder (scenes/<Name>.json,
// prefabs/<Name>.json, build.json) and makes objects from them; backs the
// engine's Instantiate. A fault in content fails the whole load with
// "<file>: <JSON pointer>: <what>", logged as an error; the previous scene
// stays active and nothing of the bad scene survives.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/AssetManifest.h"
#include "engine/content/BuildOrder.h"
#include "engine/core/Engine.h"

namespace prowl {

class ContentFile;
class RefScope;
class SceneLoadJob;
struct ContentPrefab;
struct ObjectDesc;

struct LoadResult {
  bool ok = false;
  std::string error;  // empty when ok
  explicit operator bool() const { return ok; }
};

class ContentLoader final : public System {
 public:
  explicit ContentLoader(Engine& engine);
  ~ContentLoader() override;
  static ContentLoader& Current();

  Engine& engine() const { return engine_; }
  const std::filesystem::path& contentDir() const { return engine_.options().contentDir; }
  // Read once per engine, when first asked for.
  const BuildOrder& buildOrder();
  // The names of assets.json, read when first asked for.
  AssetManifest& assets() { return assets_; }

  // Loads scenes/<name>.json and makes it the active scene at once. Asked
  // for again while a load activates (an Awake of the new scene), the second
  // load waits for the first to end and then runs (the last one asked for,
  // when several are); a load that the second scene asks for in turn waits
  // for the end of the frame, so scenes that keep asking for each other cost
  // a load per frame, not a runaway.
  LoadResult LoadScene(const std::string& name);
  // True while LoadScene builds or wakes a scene.
  bool loading() const { return loading_; }
  // The same load, in steps (see SceneLoadJob).
  std::unique_ptr<SceneLoadJob> BeginLoad(const std::string& name);

  // Builds a template's objects in the active scene (or under parent) and
  // wakes the active ones. nullptr, logged, when it cannot be built.
  GameObject* Instantiate(const PrefabData& data, Transform* parent);

  // --- For the loader's own parts ---

  // content/prefabs/<name>.json, parsed and checked once per engine (by
  // building it once off-scene). nullptr when there is no such file; throws
  // ContentError when the file is bad.
  std::shared_ptr<const ContentPrefab> PrefabNamed(const std::string& name);
  // True while the prefab is being parsed: an instance of it inside itself
  // would never end.
  bool PrefabBeingParsed(const std::string& name) const { return parsing_.count(name) != 0; }
  // Prefabs being read inside one another (an instance or a field of one
  // names the next): each reads the next on the stack.
  int prefabsLoading() const { return prefabsLoading_; }
  // Levels of objects being parsed now, over every file being parsed.
  int parseLevel() const { return parseLevels_; }
  int EnterParseLevel() { return ++parseLevels_; }
  void LeaveParseLevel() { --parseLevels_; }
  // A template that copies the description go was built from; nullptr when
  // go was not made from content.
  std::shared_ptr<const ContentPrefab> TemplateOf(GameObject& go) const;

  // What each content-made object was built from, for templates of scene
  // objects.
  struct Origin {
    const ObjectDesc* desc = nullptr;
    const ContentFile* file = nullptr;
    std::shared_ptr<const RefScope> scope;  // where path names the object
    std::string path;
    std::shared_ptr<const void> keep;  // owns desc and file
  };
  void NoteOrigin(GameObject& go, Origin origin);
  void OnObjectDestroyed(GameObject& go) override;
  void EndFrame() override;

 private:
  LoadResult LoadNow(const std::string& name);
  void RunQueuedLoad();

  Engine& engine_;
  std::optional<BuildOrder> buildOrder_;
  AssetManifest assets_;
  bool loading_ = false;
  std::optional<std::string> queuedLoad_;
  std::unordered_map<std::string, std::shared_ptr<const ContentPrefab>> prefabs_;
  std::set<std::string> parsing_;
  int prefabsLoading_ = 0;
  std::vector<const ObjectDesc*> waking_;  // roots of templates whose copies wake now
  int parseLevels_ = 0;
  std::unordered_map<const GameObject*, Origin> origins_;
};

}  // namespace prowl
