#include "engine/content/ContentLoader.h"

#include <algorithm>

#include "engine/content/ContentFile.h"
#include "engine/content/DescriptionParser.h"
#include "engine/content/ObjectDescription.h"
#include "engine/content/RefScope.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneLoadJob.h"
#include "platform/app.h"

namespace prowl {

namespace {

// A prefab file and its parsed root, owned together.
struct PrefabFile {
  std::shared_ptr<const ContentFile> file;
  ObjectDesc root;
};

bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name != "." && name != "..";
}

}  // namespace

ContentLoader::ContentLoader(Engine& engine) : engine_(engine), assets_(engine.options().contentDir) {}
ContentLoader::~ContentLoader() = default;

ContentLoader& ContentLoader::Current() { return Engine::Current().GetSystem<ContentLoader>(); }

const BuildOrder& ContentLoader::buildOrder() {
  if (!buildOrder_) buildOrder_ = BuildOrder::Read(contentDir());
  return *buildOrder_;
}

std::unique_ptr<SceneLoadJob> ContentLoader::BeginLoad(const std::string& name) {
  return std::make_unique<SceneLoadJob>(*this, name, buildOrder().IndexOf(name));
}

LoadResult ContentLoader::LoadScene(const std::string& name) {
  if (loading_) {
    queuedLoad_ = name;  // each load would replace the one before
    return {true, {}};
  }
  // A load still waiting for the frame's end would be replaced by this one.
  queuedLoad_.reset();
  LoadResult result = LoadNow(name);
  RunQueuedLoad();
  return result;
}

LoadResult ContentLoader::LoadNow(const std::string& name) {
  loading_ = true;
  auto job = BeginLoad(name);
  job->Finish();
  if (!job->failed()) job->Activate();
  loading_ = false;
  return {!job->failed(), job->error()};
}

void ContentLoader::RunQueuedLoad() {
  if (!queuedLoad_) return;
  // A load this scene asks for as it wakes waits for EndFrame.
  std::string next = std::move(*queuedLoad_);
  queuedLoad_.reset();
  LoadNow(next);
}

void ContentLoader::EndFrame() {
  if (queuedLoad_) engine_.Defer([this] { RunQueuedLoad(); });
}

std::shared_ptr<const ContentPrefab> ContentLoader::PrefabNamed(const std::string& name) {
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
  const std::string rel = "prefabs/" + name + ".json";
  std::error_code ec;
  if (!IsPlainName(name) || contentDir().empty() || !std::filesystem::is_regular_file(contentDir() / rel, ec))
    return nullptr;

  ++prefabsLoading_;
  struct Done {
    int& count;
    ~Done() { --count; }
  } done{prefabsLoading_};
  auto owned = std::make_shared<PrefabFile>();
  parsing_.insert(name);
  try {
    owned->file = ContentFile::Read(contentDir(), rel);
    owned->root = DescriptionParser(*this, *owned->file).ParsePrefabRoot(name);
  } catch (...) {
    parsing_.erase(name);
    throw;
  }
  parsing_.erase(name);

  auto prefab = std::make_shared<ContentPrefab>();
  prefab->name = name;
  prefab->keep = owned;
  prefab->root = &owned->root;
  prefab->file = owned->file.get();
  prefab->prefix = owned->root.name;
  // Cached before the check below, so a prefab may name itself in a field
  // (a spawner of its own kind).
  prefabs_[name] = prefab;

  // Field values can only be read into real objects: build it once in a
  // scene that never goes live.
  SceneData* trial = engine_.CreateStagedScene("(prefab " + name + ")", -1);
  try {
    SceneBuilder builder(*this, prefab->keep);
    builder.AddTemplate(*prefab, nullptr, trial);
    builder.BuildAll();
    builder.ReadAll();
  } catch (...) {
    engine_.DiscardStagedScene(trial);
    prefabs_.erase(name);
    throw;
  }
  engine_.DiscardStagedScene(trial);
  return prefab;
}

std::shared_ptr<const ContentPrefab> ContentLoader::TemplateOf(GameObject& go) const {
  auto it = origins_.find(&go);
  if (it == origins_.end()) return nullptr;
  const Origin& o = it->second;
  auto t = std::make_shared<ContentPrefab>();
  t->name = go.name();
  t->keep = o.keep;
  t->root = o.desc;
  t->file = o.file;
  t->prefix = o.path;
  t->outer = o.scope->Lasting(&go, o.scope);
  return t;
}

void ContentLoader::NoteOrigin(GameObject& go, Origin origin) { origins_[&go] = std::move(origin); }

void ContentLoader::OnObjectDestroyed(GameObject& go) { origins_.erase(&go); }

GameObject* ContentLoader::Instantiate(const PrefabData& data, Transform* parent) {
  auto* prefab = dynamic_cast<const ContentPrefab*>(&data);
  if (!prefab) {
    Log::Error("Instantiate: \"" + data.name + "\" is not a content template");
    return nullptr;
  }
  if (parent && parent->gameObject().destroyed()) {
    Log::Error("Instantiate \"" + data.name + "\": the parent is destroyed");
    return nullptr;
  }
  // A copy that asks, as it wakes, for a copy of the template it is made
  // from would never stop.
  if (std::find(waking_.begin(), waking_.end(), prefab->root) != waking_.end()) {
    Log::Error("Instantiate \"" + data.name + "\": a copy of this template is waking and asks for another");
    return nullptr;
  }
  SceneBuilder builder(*this, prefab->keep);
  GameObject* root = nullptr;
  try {
    root = builder.AddTemplate(*prefab, parent, engine_.activeScene());
    builder.BuildAll();
    builder.ReadAll();
  } catch (const std::exception& e) {
    // Only a copy of a scene object can get here (its references outside
    // itself may be gone); it never woke, so it goes without call moments.
    Log::Error("Instantiate \"" + data.name + "\": " + e.what());
    if (root) {
      root->SetActive(false);
      engine_.RequestDestroy(root);
    }
    return nullptr;
  }
  waking_.push_back(prefab->root);
  struct Woken {
    std::vector<const ObjectDesc*>& waking;
    ~Woken() { waking.pop_back(); }
  } woken{waking_};
  engine_.RefreshActivation(*root);
  return root;
}

}  // namespace prowl
