#pragma once
// The engine: owns scenes, objects, the frame loop, time, the registry, the
// sequence scheduler and the engine kinds (systems) that take part in the
// frame. One engine is current at a time; tests make a fresh one per test.
//
// Main thread only, like everything in the engine but MainThreadQueue. Frame
// order of Tick: BeginFrame hooks; time; the main-thread queue's actions;
// fixed steps (FixedUpdate, physics); Update; due sequences; due invokes;
// Animate hooks; LateUpdate; Render hooks; end-of-frame sequences; destroys;
// EndFrame hooks; deferred work.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/LayerTable.h"
#include "engine/core/Scheduler.h"
#include "platform/engine.h"
#include "platform/registry.h"

namespace prowl {

class PrefsDatabase;
class Engine;

// An engine kind that takes part in the frame. Hooks run in the frame order:
// BeginFrame, FixedStep (after FixedUpdate), PreUpdate (after the fixed
// steps, before the Starts and Update: UI events), Animate (after Update
// and the sequences), Render (after LateUpdate), EndFrame.
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void PreUpdate() {}
  virtual void Animate(float /*dt*/, float /*unscaledDt*/) {}
  virtual void Render() {}
  virtual void EndFrame() {}
  // Before the objects are freed; drop every pointer to them.
  virtual void OnComponentDestroyed(Component&) {}
  virtual void OnObjectDestroyed(GameObject&) {}
};

struct SceneData {
  std::string name;
  int buildIndex = -1;
  bool live = false;  // staged scenes are built but not yet active
  std::vector<GameObject*> roots;
};

struct EngineOptions {
  // Folder with build.json, scenes/, prefabs/ (empty: no content).
  std::filesystem::path contentDir;
  // Folder of the saved keys (empty: the user's data folder).
  std::filesystem::path dataDir;
  uint64_t seed = 1;
  // Adds the engine's own kinds (RegisterEngineKinds of prowl::engine). Core
  // does not link the modules above it, so whoever builds an engine passes it;
  // empty gives a bare core with no systems.
  std::function<void(Engine&)> registerKinds;
  // Registers the game's types (RegisterGame).
  std::function<void(Registry&)> registerGame;
  bool echoLog = false;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  // One frame of realDt seconds of real time.
  void Tick(float realDt);
  // n frames of dt each.
  void Run(int frames, float dt);
  // Frames of dt until at least `seconds` of real time have passed.
  void RunFor(float seconds, float dt);

  const EngineOptions& options() const { return options_; }
  Registry& registry() { return registry_; }
  Scheduler& scheduler() { return scheduler_; }
  // Layer names and the layer matrix (filled from content at start).
  LayerTable& layers() { return layers_; }
  const LayerTable& layers() const { return layers_; }

  // --- Time ---
  float deltaTime() const { return inFixed_ ? Time::kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  // Inside a delayed call, the call's due time (see Scheduler::Invoke).
  double time() const { return callTime_ >= 0 ? callTime_ : time_; }
  void SetCallTime(double t) { callTime_ = t; }
  void ClearCallTime() { callTime_ = -1; }
  double unscaledTime() const { return unscaledTime_; }
  int64_t frameCount() const { return frameCount_; }
  bool inTick() const { return inTick_; }
  // A paused app (a full-screen ad covering it) runs only the main-thread
  // queue and the systems' BeginFrame/EndFrame: no game time passes, no
  // component moment runs.
  void SetAppPaused(bool paused) { appPaused_ = paused; }
  bool appPaused() const { return appPaused_; }
  // The engine is being destroyed: nothing that runs now can be heard later.
  bool shuttingDown() const { return shuttingDown_; }

  // --- Systems ---
  template <class S>
  S& AddSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systemsByType_[std::type_index(typeid(S))] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class S>
  S* FindSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(S)));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
  }
  template <class S>
  S& GetSystem() const {
    S* s = FindSystem<S>();
    if (!s) FatalMissingSystem(typeid(S).name());
    return *s;
  }

  // --- Scenes ---
  SceneData* activeScene() const { return activeScene_; }
  SceneData* persistentScene() const { return persistentScene_.get(); }
  // A new scene, built but not live: its objects stay inactive, with no
  // call moments, until ActivateScene.
  SceneData* CreateStagedScene(const std::string& name, int buildIndex);
  // Replaces the active scene by a staged one: the old scene's objects are
  // destroyed (OnDisable, OnDestroy, sequences ended), then the new one's
  // objects wake (Awake/OnEnable now, Start before their first Update).
  void ActivateScene(SceneData* staged);
  // Throws away a staged scene that failed to load.
  void DiscardStagedScene(SceneData* staged);
  void MoveToPersistent(GameObject* root);
  // Runs fn at the end of the current frame (now, when outside a frame).
  void Defer(std::function<void()> fn);

  // --- Objects ---
  GameObject* NewObject(const std::string& name, Transform* parent, SceneData* scene);
  // Adds a component without call moments (the loader sets fields first).
  Component* NewComponent(GameObject& go, const TypeInfo& type);
  void Attach(GameObject& go, std::shared_ptr<Component> c, std::type_index type, bool runMoments);
  // Recomputes activeInHierarchy for go's subtree and runs the moments.
  void RefreshActivation(GameObject& go);
  void SetComponentEnabled(Component& c, bool enabled);
  void RequestDestroy(GameObject* go);
  void RequestDestroy(Component* c);
  // Depth-first visit of every live object: persistent first, then the
  // active scene, roots in order.
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;
  size_t objectCount() const { return objects_.size(); }
  // Counts re-parentings, so systems that keep hierarchy orders know when
  // to redo them.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void NoteHierarchyChanged() { ++hierarchyVersion_; }

  // --- Change marks ---
  // Transforms whose world placement (position, rotation, scale, parent),
  // active state, layer or heard callbacks (components came or went)
  // changed, each once, since the list was last taken. One
  // engine kind takes it (physics); what it does not watch it skips.
  void NoteChanged(Transform& t);
  void ForgetChanged(Transform& t);
  template <class Fn>
  void TakeChanges(Fn fn) {
    // Thousands of moved transforms spread over the heap: ask for the next
    // ones' memory while this one is handled.
    constexpr size_t kAhead = 16;
    const size_t n = changed_.size();
    for (size_t i = 0; i < n; ++i) {
      if (i + kAhead < n && changed_[i + kAhead]) __builtin_prefetch(changed_[i + kAhead], 1);
      Transform* t = changed_[i];
      if (!t) continue;
      t->changeSlot_ = -1;
      fn(*t);
    }
    changed_.clear();
  }
  bool anyChanged() const { return !changed_.empty(); }

  // Static resets of the game (kept by the registry).
  void AddStaticReset(std::function<void()> reset) { registry_.AddStaticReset(std::move(reset)); }

  // A content-free prefab built by the loader has this hook so Instantiate
  // can live in the core without knowing JSON.
  using Instantiator = std::function<GameObject*(const PrefabData&, Transform* parent)>;
  void SetInstantiator(Instantiator fn) { instantiator_ = std::move(fn); }
  GameObject* InstantiatePrefab(const PrefabData& data, Transform* parent);

  PrefsDatabase* prefs() const { return prefs_.get(); }

 private:
  [[noreturn]] static void FatalMissingSystem(const char* name);
  void UpdateActive(GameObject& go, bool parentActive);
  void WakeComponent(Component& c);
  void SleepComponent(Component& c);
  void RunPendingStarts();
  // A component in an update pass, with its type: the pass calls the type's
  // own function, or the virtual one for a type not registered.
  struct Listed {
    Component* component;
    const TypeInfo* type;
  };
  template <class Fn>
  void Dispatch(std::vector<Listed>& list, void (*TypeInfo::*own)(Component&), Fn fn);
  void ProcessDestroys();
  void DestroyNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void RemoveRoot(GameObject& go);
  void Compact();
  void RunDeferred();

  EngineOptions options_;
  Registry registry_;
  Scheduler scheduler_;
  LayerTable layers_;
  std::unique_ptr<PrefsDatabase> prefs_;

  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  double time_ = 0;
  double callTime_ = -1;
  double unscaledTime_ = 0;
  double fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  uint64_t hierarchyVersion_ = 0;
  bool inTick_ = false;
  bool shuttingDown_ = false;
  bool inFixed_ = false;
  bool appPaused_ = false;

  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;

  std::vector<std::unique_ptr<SceneData>> scenes_;
  SceneData* activeScene_ = nullptr;
  std::unique_ptr<SceneData> persistentScene_;

  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Listed> fixedList_, updateList_, lateList_;
  std::vector<Component*> pendingStarts_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::shared_ptr<Component>> graveyard_;
  bool needsCompact_ = false;
  std::vector<std::function<void()>> deferred_;
  Instantiator instantiator_;
  std::vector<Transform*> changed_;
};

// Engine-side access to the private parts of the object model.
class ObjectAccess {
 public:
  static void MarkDestroyed(Object& o) { o.destroyed_ = true; }
  // And a component is no longer live, whatever its OnDestroy did: the
  // passes test that flag alone.
  static void MarkDestroyed(Component& c) {
    c.destroyed_ = true;
    c.enabledCalled_ = false;
  }
  static SceneData*& Scene(GameObject& go) { return go.scene_; }
  static std::vector<Transform*>& Children(Transform& t) { return t.children_; }
  static Transform*& Parent(Transform& t) { return t.parent_; }
  static uint32_t& WatchTag(Transform& t) { return t.watchTag_; }
  // The call moments (MomentBits) some component of go overrides.
  static unsigned Moments(const GameObject& go) { return go.moments_; }
  // isActiveAndEnabled as its OnEnable and OnDisable left it, read on the
  // component's own line rather than its object's.
  static bool Live(const Component& c) { return c.enabledCalled_; }
};

// Registers the engine's own component types and systems (ui, tween, ...).
// Defined in prowl::engine (engine/EngineKinds.cpp), which links every module.
void RegisterEngineKinds(Engine& engine);

}  // namespace prowl
