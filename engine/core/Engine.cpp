/*
 * Runs the game frame by frame and decides when objects wake, start, sleep and die. Attach puts
 * components into one list per update moment, and Dispatch walks those lists; WakeComponent queues
 * the Starts that RunPendingStarts runs ahead of the fixed and Update walks. Activation flows down
 * the hierarchy through UpdateActive. Destruction has two steps: DestroyNow and
 * DestroyComponentNow mark things dead and tell the systems, then Compact drops the pointers and
 * frees the memory, so a walk never meets a freed component. The free functions at the end go
 * through the current engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/app/LogSink.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/prefs/PrefsDatabase.h"
#include "platform/app.h"

namespace prowl {

namespace {
Engine* gCurrent = nullptr;
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
// The call moments a component overrides; unregistered types (test
// helpers) take part in every moment.
unsigned MomentsOf(const Component& c) { return c.type() ? c.type()->moments : kMomentsAll; }
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (gCurrent) {
    std::fprintf(stderr, "prowl: a second engine was created while one is running\n");
    std::abort();
  }
  // Set before the registration callbacks below, which may already reach for Engine::Current().
  gCurrent = this;
  MainThreadQueue::Get().Clear();  // left over from an engine that is gone
  LogSink::Get().Clear();
  LogSink::Get().SetEcho(options_.echoLog);
  Random::Seed(options_.seed);

  // The persistent scene is kept outside scenes_, so replacing or discarding a scene cannot erase
  // it. Both first scenes are live at once, which lets objects wake without an ActivateScene call.
  persistentScene_ = std::make_unique<SceneData>();
  persistentScene_->name = kPersistentSceneName;
  persistentScene_->live = true;
  auto untitled = std::make_unique<SceneData>();
  untitled->name = "Untitled";
  untitled->live = true;
  activeScene_ = untitled.get();
  scenes_.push_back(std::move(untitled));

  std::filesystem::path dataDir = options_.dataDir.empty() ? PrefsDatabase::DefaultDirectory() : options_.dataDir;
  prefs_ = PrefsDatabase::Open(dataDir);
  PrefsDatabase::SetCurrent(prefs_.get());

  // The systems come first, then the game's types; the static resets run last because the game's
  // registration is what may add them.
  if (options_.registerKinds) options_.registerKinds(*this);
  if (options_.registerGame) options_.registerGame(registry_);
  registry_.RunStaticResets();
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Tear down as a scene unload would, so OnDisable/OnDestroy see a whole
  // engine.
  // Roots are taken out first: each destroyed root would otherwise search
  // its scene's list, and a scene of many roots would go in square time.
  std::vector<GameObject*> roots;
  for (auto& s : scenes_) {
    for (GameObject* r : s->roots) roots.push_back(r);
    s->roots.clear();
  }
  for (GameObject* r : persistentScene_->roots) roots.push_back(r);
  persistentScene_->roots.clear();
  for (GameObject* r : roots)
    if (!r->destroyed()) DestroyNow(*r);
  // The order matters from here on. The systems go while the objects still exist, so pointers they
  // hold do not dangle; the objects go next, and the preferences stay open until both are gone.
  // gCurrent is cleared last, so destructors can still call Engine::Current().
  scheduler_.Clear();
  registry_.RunStaticResets();
  systems_.clear();
  systemsByType_.clear();
  objects_.clear();
  graveyard_.clear();
  PrefsDatabase::SetCurrent(nullptr);
  prefs_.reset();
  MainThreadQueue::Get().Clear();
  gCurrent = nullptr;
}

// Aborts without an engine; code that can run before or after one uses TryCurrent and tests for
// null.
Engine& Engine::Current() {
  if (!gCurrent) {
    std::fprintf(stderr, "prowl: engine used before one was created\n");
    std::abort();
  }
  return *gCurrent;
}

Engine* Engine::TryCurrent() { return gCurrent; }

void Engine::FatalMissingSystem(const char* name) {
  std::fprintf(stderr, "prowl: engine kind %s is not registered (EngineOptions.registerKinds)\n", name);
  std::abort();
}

// --- Frame ---

template <class Fn>
void Engine::Dispatch(std::vector<Listed>& list, void (*TypeInfo::*own)(Component&), Fn fn) {
  // Components added during the pass wait for the next frame.
  const size_t n = list.size();
  // Thousands of creatures' components lie in the order they were made, a
  // few hundred bytes apart: ask for the next ones' flags while this one
  // runs, and once they are in, for what their Update reads through a
  // reference (the type's ReadAhead). The flags share a line with the first
  // fields; the component's first line (its count, virtual table, object)
  // is not read: the type's own function is called, and a destroyed
  // component is never live.
  constexpr size_t kAhead = 32;
  // With i at 10, this asks for the flags of entry 42 and the fields of entry 26, whose flags were
  // asked for 16 entries earlier. The list can grow during the walk but does not shrink, since
  // Compact waits for the end of the frame.
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n && list[i + kAhead].component)
      __builtin_prefetch(&list[i + kAhead].component->enabledCalled_);
    if (i + kAhead / 2 < n)
      if (const Listed& soon = list[i + kAhead / 2]; soon.component && soon.type && soon.type->readAhead)
        soon.type->readAhead(*soon.component);
    // This reference is not used after the call below: an Update that adds a component can make
    // the list reallocate.
    const Listed& e = list[i];
    Component* c = e.component;
    // enabledCalled_ stands for enabled, active and not destroyed in one flag. A component woken
    // during this walk has not started yet, so it is passed over until its Start has run.
    if (!c || !c->started_ || !c->enabledCalled_) continue;
    // own picks one of the TypeInfo function pointers. When the type is not exact or has no such
    // function, fn makes the ordinary virtual call.
    if (e.type && e.type->*own)
      (e.type->*own)(*c);
    else
      fn(c);
  }
}

void Engine::Tick(float realDt) {
  if (!(realDt >= 0)) realDt = 0;  // also catches NaN
  inTick_ = true;
  ++frameCount_;
  for (auto& s : systems_) s->BeginFrame();

  // Game time and the fixed accumulator stand still here, so no fixed steps pile up to be caught
  // up on after the pause. Destroy requests stay queued until the next frame that is not paused.
  if (appPaused_) {
    unscaledDeltaTime_ = realDt;  // the systems' own clocks still move
    deltaTime_ = 0;
    MainThreadQueue::Get().RunPending();
    for (auto& s : systems_) s->EndFrame();
    RunDeferred();
    inTick_ = false;
    return;
  }

  unscaledDeltaTime_ = realDt;
  // The cap comes before the scale: a long stall counts as at most kMaxDeltaTime, and a time scale
  // of 2 can still give twice that. unscaledTime_ takes the whole real step.
  deltaTime_ = std::min(realDt, Time::kMaxDeltaTime) * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += realDt;

  // Work handed over by other threads (platform/mainthread.h states this moment).
  MainThreadQueue::Get().RunPending();

  // Left-over time carries into the next frame. Were the fixed step 0.02, a frame of 0.05 would
  // run two steps and keep 0.01. The small tolerance lets a sum that rounding left just short of a
  // step still count, so the remainder can dip slightly below zero.
  fixedAccumulator_ += deltaTime_;
  while (fixedAccumulator_ + 1e-7 >= Time::kFixedDeltaTime) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    // While this is set, deltaTime() reports the fixed step, so code shared by Update and
    // FixedUpdate reads the right value in both.
    inFixed_ = true;
    // A component must have started before its first FixedUpdate, and an earlier step of this loop
    // may have made new ones.
    RunPendingStarts();
    Dispatch(fixedList_, &TypeInfo::fixedUpdate, [](Component* c) { c->FixedUpdate(); });
    for (auto& s : systems_) s->FixedStep(Time::kFixedDeltaTime);
    inFixed_ = false;
  }

  for (auto& s : systems_) s->PreUpdate();
  // Needed again after the loop: a short frame may run no fixed step at all, and the last step or
  // PreUpdate may have woken components.
  RunPendingStarts();
  Dispatch(updateList_, &TypeInfo::update, [](Component* c) { c->Update(); });
  scheduler_.RunDue(time_, unscaledTime_);
  scheduler_.RunDueInvokes(time_);

  for (auto& s : systems_) s->Animate(deltaTime_, unscaledDeltaTime_);
  Dispatch(lateList_, &TypeInfo::lateUpdate, [](Component* c) { c->LateUpdate(); });
  for (auto& s : systems_) s->Render();
  scheduler_.RunEndOfFrame();

  // Destroys come before EndFrame, so the systems finish the frame without the dead objects. The
  // second call below picks up what EndFrame or the deferred work asked to destroy, which would
  // otherwise live one more frame.
  ProcessDestroys();
  for (auto& s : systems_) s->EndFrame();
  RunDeferred();
  ProcessDestroys();
  inTick_ = false;
}

void Engine::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Tick(dt);
}

void Engine::RunFor(float seconds, float dt) {
  // The slack keeps rounding from adding a frame. A hundred frames of 0.01f sum to about
  // 0.99999998, which passes for 1 second here; an exact test would run a 101st.
  const double end = unscaledTime_ + seconds - 1e-6;
  while (unscaledTime_ < end) Tick(dt);
}

void Engine::RunPendingStarts() {
  // A Start may wake more objects; theirs run in the same pass.
  while (!pendingStarts_.empty()) {
    // The batch is taken out first because Start may push onto pendingStarts_ and invalidate an
    // iterator. The clear is there because a moved-from vector has no promised content.
    std::vector<Component*> batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (Component* c : batch) {
      if (!c) continue;
      // Cleared before the checks: a component that is inactive by now is dropped from the queue,
      // and its next wake must be able to queue it again.
      c->startQueued_ = false;
      if (c->destroyed() || c->started_ || !c->isActiveAndEnabled()) continue;
      // Set before the call, so a Start that switches its own component off and on does not queue
      // a second Start.
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::Defer(std::function<void()> fn) {
  if (inTick_)
    deferred_.push_back(std::move(fn));
  else
    fn();
}

void Engine::RunDeferred() {
  // inTick_ is still true here, so work that defers more work adds to deferred_ and runs in a
  // further round of the same frame.
  while (!deferred_.empty()) {
    auto batch = std::move(deferred_);
    deferred_.clear();
    for (auto& fn : batch) fn();
  }
}

// --- Objects ---

GameObject* Engine::NewObject(const std::string& name, Transform* parent, SceneData* scene) {
  auto go = std::allocate_shared<GameObject>(ObjectMemory::Allocator<GameObject>{}, GameObject::Private{}, name);
  GameObject* raw = go.get();
  objects_.push_back(std::move(go));
  // A child takes its parent's scene and the scene argument is ignored; for a root, null means the
  // active scene. The object is left inactive: the caller runs RefreshActivation, or ActivateScene
  // does the job later for a staged scene.
  if (parent) {
    ObjectAccess::Scene(*raw) = ObjectAccess::Scene(parent->gameObject());
    ObjectAccess::Parent(raw->transform()) = parent;
    ObjectAccess::Children(*parent).push_back(&raw->transform());
  } else {
    if (!scene) scene = activeScene_;
    ObjectAccess::Scene(*raw) = scene;
    scene->roots.push_back(raw);
  }
  raw->transform().MarkChanged();
  return raw;
}

void Engine::NoteChanged(Transform& t) {
  // The transform remembers its index, so ForgetChanged can find the entry without a search.
  t.changeSlot_ = static_cast<int>(changed_.size());
  changed_.push_back(&t);
}

void Engine::ForgetChanged(Transform& t) {
  // The entry is set to null rather than erased, because erasing would shift the others and make
  // their stored slots wrong. TakeChanges skips the nulls. The pointer comparison protects an
  // entry that belongs to another transform.
  if (t.changeSlot_ >= 0 && t.changeSlot_ < static_cast<int>(changed_.size()) && changed_[t.changeSlot_] == &t)
    changed_[t.changeSlot_] = nullptr;
  t.changeSlot_ = -1;
}

Component* Engine::NewComponent(GameObject& go, const TypeInfo& type) {
  if (!type.create) return nullptr;
  std::shared_ptr<Component> c = type.create();
  Component* raw = c.get();
  // With runMoments false nothing is called yet, so the loader can fill in the fields before Awake
  // sees them.
  Attach(go, std::move(c), type.type, false);
  return raw;
}

void Engine::Attach(GameObject& go, std::shared_ptr<Component> c, std::type_index type, bool runMoments) {
  Component* raw = c.get();
  raw->gameObject_ = &go;
  raw->type_ = registry_.Find(type);
  const unsigned moments = MomentsOf(*raw);
  if ((go.moments_ | moments) != go.moments_) {
    go.moments_ |= moments;
    go.transform().MarkChanged();  // physics re-reads which callbacks it hears
  }
  // The type's own calls only for a component made as exactly that type.
  const TypeInfo* exact = raw->type_ && raw->type_->type == std::type_index(typeid(*raw)) ? raw->type_ : nullptr;
  // A component joins only the lists of the moments it overrides, so the walks cost nothing for
  // the rest. The entry stays until Compact, even while the component is disabled.
  if (moments & kMomentFixedUpdate) fixedList_.push_back({raw, exact});
  if (moments & kMomentUpdate) updateList_.push_back({raw, exact});
  if (moments & kMomentLateUpdate) lateList_.push_back({raw, exact});
  go.components_.push_back(std::move(c));
  if (runMoments && go.activeInHierarchy()) WakeComponent(*raw);
}

void Engine::WakeComponent(Component& c) {
  // Awake runs once in a component's life and does not depend on enabled_: a disabled component on
  // an active object still gets it, but no OnEnable or Start.
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Checked again because Awake may have destroyed the component or deactivated its object.
  if (c.destroyed() || !c.gameObject_->activeInHierarchy()) return;
  if (c.enabled_ && !c.enabledCalled_) {
    // Set before OnEnable, so a nested wake does not call it twice, and an OnEnable that disables
    // its own component gets the matching OnDisable.
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStarts_.push_back(&c);
    }
  }
}

void Engine::SleepComponent(Component& c) {
  // OnDisable pairs with an OnEnable that ran; a component that was never enabled stays silent.
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void Engine::RefreshActivation(GameObject& go) {
  Transform* parent = go.transform().parent();
  bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
  UpdateActive(go, parentActive);
}

void Engine::UpdateActive(GameObject& go, bool parentActive) {
  if (go.destroyed()) return;
  SceneData* scene = ObjectAccess::Scene(go);
  // Four things can hold an object inactive: its own switch, its parent, a scene that is still
  // staged, and a pending destroy. A staged object can thus have activeSelf_ true and still get no
  // moments.
  bool now = go.activeSelf_ && parentActive && scene && scene->live && !go.pendingDestroy_;
  // No change here means the children's parent state is the same as before, so the subtree needs
  // no visit.
  if (now == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = now;
  go.transform().MarkChanged();
  // Index loop: a callback may add components to this object.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    if (go.activeInHierarchy_ != now) break;  // a callback flipped it back
    Component& c = *go.components_[i];
    if (c.destroyed()) continue;
    if (now) {
      WakeComponent(c);
    } else {
      SleepComponent(c);
      // Deactivating the object ends its sequences, also those of disabled components. Disabling a
      // single component through SetComponentEnabled does not, and delayed calls are cancelled
      // only on destruction.
      scheduler_.StopAllOf(c);
    }
  }
  // Copied, and each child's parent checked again below, because a callback may move children
  // elsewhere. The children get the state as it is now, which a callback may have flipped.
  std::vector<Transform*> kids = go.transform().children_;
  for (Transform* k : kids)
    if (k->parent() == &go.transform()) UpdateActive(k->gameObject(), go.activeInHierarchy_);
}

void Engine::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // On an inactive object the switch is only recorded; WakeComponent reads it when the object
  // becomes active.
  if (!c.gameObject_->activeInHierarchy() || c.destroyed()) return;
  if (enabled)
    WakeComponent(c);
  else
    SleepComponent(c);
}

void Engine::RequestDestroy(GameObject* go) {
  if (!go || go->destroyed() || go->pendingDestroy_) return;
  // Marks the object so a second request is ignored. It stays active until ProcessDestroys reaches
  // it, unless its activation is recomputed before then.
  go->pendingDestroy_ = true;
  destroyQueue_.push_back(go);
}

void Engine::RequestDestroy(Component* c) {
  if (!c || c->destroyed()) return;
  // A component has no pending flag, so it can be queued twice; the destroyed() test in
  // ProcessDestroys drops the repeat.
  componentDestroyQueue_.push_back(c);
}

void Engine::ProcessDestroys() {
  // Repeats until both queues are empty, since an OnDisable or OnDestroy may ask for more. Compact
  // must wait until after the loop: the batches hold raw pointers to objects that may already be
  // dead.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps)
      if (!c->destroyed()) DestroyComponentNow(*c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* go : objs)
      if (!go->destroyed()) DestroyNow(*go);
  }
  if (needsCompact_) Compact();
}

void Engine::RemoveRoot(GameObject& go) {
  SceneData* scene = ObjectAccess::Scene(go);
  if (scene) std::erase(scene->roots, &go);
}

void Engine::DestroyComponentNow(Component& c) {
  GameObject& go = *c.gameObject_;
  SleepComponent(c);
  scheduler_.StopAllOf(c);
  scheduler_.CancelInvoke(c, nullptr);
  // A component that never woke gets no OnDestroy, so the calls stay paired.
  if (c.awoken_) c.OnDestroy();
  ObjectAccess::MarkDestroyed(c);
  for (auto& s : systems_) s->OnComponentDestroyed(c);
  auto it = std::find_if(go.components_.begin(), go.components_.end(),
                         [&](const std::shared_ptr<Component>& p) { return p.get() == &c; });
  if (it != go.components_.end()) {
    // Moved, not freed: the update lists still point at it, and one of its own methods may be on
    // the call stack. Compact frees it.
    graveyard_.push_back(std::move(*it));
    go.components_.erase(it);
    // Rebuilt from the components that remain, because a moment's bit may be shared: with two
    // components overriding Update, removing one must leave the bit set.
    unsigned moments = 0;
    for (const auto& k : go.components_) moments |= MomentsOf(*k);
    if (moments != go.moments_) {
      go.moments_ = moments;
      go.transform().MarkChanged();
    }
  }
  needsCompact_ = true;
}

void Engine::DestroyNow(GameObject& root) {
  // Detach first so the subtree deactivates as one.
  Transform& t = root.transform();
  if (Transform* p = t.parent()) {
    std::erase(ObjectAccess::Children(*p), &t);
    ObjectAccess::Parent(t) = nullptr;
  } else {
    RemoveRoot(root);
  }
  root.pendingDestroy_ = true;
  // Every active component in the subtree gets its OnDisable here, before the first OnDestroy
  // below.
  UpdateActive(root, false);

  // Gathered after the OnDisable calls, so children they added or moved away are counted
  // correctly. Parents come before their children.
  std::vector<GameObject*> order;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    order.push_back(&g);
    for (Transform* k : g.transform().children_) collect(k->gameObject());
  };
  collect(root);
  for (GameObject* g : order) {
    // An index loop, since an OnDestroy may add a component and reallocate the vector. Components
    // are all finished before any object is marked, so an OnDestroy still finds the objects of its
    // subtree undestroyed.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (c.destroyed()) continue;
      scheduler_.StopAllOf(c);
      scheduler_.CancelInvoke(c, nullptr);
      if (c.awoken_) c.OnDestroy();
      ObjectAccess::MarkDestroyed(c);
      for (auto& s : systems_) s->OnComponentDestroyed(c);
    }
  }
  for (GameObject* g : order) {
    ObjectAccess::MarkDestroyed(*g);
    for (auto& s : systems_) s->OnObjectDestroyed(*g);
  }
  needsCompact_ = true;
}

void Engine::Compact() {
  needsCompact_ = false;
  auto dead = [](Component* c) { return c == nullptr || c->destroyed(); };
  auto deadListed = [&](const Listed& e) { return dead(e.component); };
  std::erase_if(fixedList_, deadListed);
  std::erase_if(updateList_, deadListed);
  std::erase_if(lateList_, deadListed);
  std::erase_if(pendingStarts_, dead);
  // Freed last: nothing above may still point into them.
  std::vector<std::shared_ptr<GameObject>> freed;
  // Dead objects are moved out rather than freed inside the erase, so no destructor runs while
  // objects_ is half rearranged.
  std::erase_if(objects_, [&](std::shared_ptr<GameObject>& g) {
    if (!g->destroyed()) return false;
    freed.push_back(std::move(g));
    return true;
  });
  graveyard_.clear();
  freed.clear();
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> visit = [&](GameObject& g) {
    if (g.destroyed()) return;
    fn(g);
    // Children and roots are copied, so fn may create or move objects during the visit. Inactive
    // objects are visited too, staged scenes are not.
    std::vector<Transform*> kids = g.transform().children_;
    for (Transform* k : kids) visit(k->gameObject());
  };
  std::vector<GameObject*> roots = persistentScene_->roots;
  if (activeScene_) roots.insert(roots.end(), activeScene_->roots.begin(), activeScene_->roots.end());
  for (GameObject* r : roots) visit(*r);
}

GameObject* Engine::InstantiatePrefab(const PrefabData& data, Transform* parent) {
  if (!instantiator_) {
    Log::Error("Instantiate: no content loader is running");
    return nullptr;
  }
  return instantiator_(data, parent);
}

// --- Scenes ---

SceneData* Engine::CreateStagedScene(const std::string& name, int buildIndex) {
  auto s = std::make_unique<SceneData>();
  s->name = name;
  s->buildIndex = buildIndex;
  s->live = false;
  SceneData* raw = s.get();
  // Owned by scenes_ from the start, so the engine's destructor also tears down a scene that was
  // never activated.
  scenes_.push_back(std::move(s));
  return raw;
}

void Engine::ActivateScene(SceneData* staged) {
  // The old scene is destroyed while it is still the active one, so its OnDisable and OnDestroy
  // calls see it as such.
  SceneData* old = activeScene_;
  if (old && old != staged) {
    std::vector<GameObject*> roots = std::move(old->roots);
    old->roots.clear();
    for (GameObject* r : roots)
      if (!r->destroyed()) DestroyNow(*r);
  }
  activeScene_ = staged;
  // Must come before UpdateActive, which keeps the objects of a scene that is not live inactive.
  // The roots are copied because an Awake may create new ones.
  staged->live = true;
  std::vector<GameObject*> roots = staged->roots;
  for (GameObject* r : roots) UpdateActive(*r, true);
  if (old && old != staged) std::erase_if(scenes_, [&](const std::unique_ptr<SceneData>& s) { return s.get() == old; });
  // Inside a frame the freeing is left to ProcessDestroys, since an update walk may be using the
  // lists.
  if (needsCompact_ && !inTick_) Compact();
}

void Engine::DiscardStagedScene(SceneData* staged) {
  // Copied because DestroyNow erases each root from the scene's own list. These objects never
  // woke, so they get no OnDestroy.
  std::vector<GameObject*> roots = staged->roots;
  for (GameObject* r : roots)
    if (!r->destroyed()) DestroyNow(*r);
  std::erase_if(scenes_, [&](const std::unique_ptr<SceneData>& s) { return s.get() == staged; });
  if (!inTick_) Compact();
}

void Engine::MoveToPersistent(GameObject* root) {
  if (!root || root->destroyed()) return;
  // Only roots move; a child is kept with its root, as the engine promises.
  Transform* t = &root->transform();
  while (t->parent()) t = t->parent();
  GameObject& r = t->gameObject();
  // A repeated call ends here, so a root is not listed twice.
  if (ObjectAccess::Scene(r) == persistentScene_.get()) return;
  RemoveRoot(r);
  persistentScene_->roots.push_back(&r);
  // Every object carries its own scene pointer, so the whole subtree is changed, not just the
  // root.
  std::function<void(GameObject&)> setScene = [&](GameObject& g) {
    ObjectAccess::Scene(g) = persistentScene_.get();
    for (Transform* k : g.transform().children_) setScene(k->gameObject());
  };
  setScene(r);
}

// --- Platform services backed by the current engine ---

namespace Time {
float deltaTime() { return Engine::Current().deltaTime(); }
float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
float fixedDeltaTime() { return kFixedDeltaTime; }
float timeScale() { return Engine::Current().timeScale(); }
void SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
double time() { return Engine::Current().time(); }
double unscaledTime() { return Engine::Current().unscaledTime(); }
int64_t frameCount() { return Engine::Current().frameCount(); }
}  // namespace Time

GameObject* CreateGameObject(const std::string& name, Transform* parent) {
  Engine& e = Engine::Current();
  GameObject* go = e.NewObject(name, parent, nullptr);
  // NewObject leaves the object inactive; this turns it on if its parent and scene allow.
  e.RefreshActivation(*go);
  return go;
}

GameObject* Instantiate(const Prefab& original, Transform* parent) {
  if (!original.valid()) {
    Log::Error("Instantiate: the template is empty");
    return nullptr;
  }
  return Engine::Current().InstantiatePrefab(*original.data(), parent);
}

GameObject* Instantiate(const Prefab& original, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* go = Instantiate(original, parent);
  if (go) go->transform().SetPositionAndRotation(position, rotation);
  return go;
}

// The object lives on until the destroy step of the frame; a request made between frames waits for
// the next one.
void Destroy(GameObject* object) {
  if (object) Engine::Current().RequestDestroy(object);
}
void Destroy(Component* component) {
  if (component) Engine::Current().RequestDestroy(component);
}
void DontDestroyOnLoad(GameObject* object) { Engine::Current().MoveToPersistent(object); }

GameObject* FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  Engine::Current().ForEachObject([&](GameObject& g) {
    // The visit cannot be stopped early, so the test on found keeps the first match. Persistent
    // objects come first and win over the active scene's.
    if (!found && g.activeInHierarchy() && g.CompareTag(tag)) found = &g;
  });
  return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  Engine::Current().ForEachObject([&](GameObject& g) {
    if (g.activeInHierarchy() && g.CompareTag(tag)) out.push_back(&g);
  });
  return out;
}

GameObject* Find(const std::string& path) {
  // "A/B/C" splits into "A" and "B/C". Without a slash, find gives npos, substr takes the whole
  // path, and rest stays empty, meaning the root itself.
  std::string first = path.substr(0, path.find('/'));
  std::string rest = path.size() > first.size() ? path.substr(first.size() + 1) : "";
  Engine& e = Engine::Current();
  std::vector<GameObject*> roots = e.persistentScene()->roots;
  if (e.activeScene()) roots.insert(roots.end(), e.activeScene()->roots.begin(), e.activeScene()->roots.end());
  for (GameObject* r : roots) {
    if (r->destroyed() || r->name() != first) continue;
    Transform* t = rest.empty() ? &r->transform() : r->transform().Find(rest);
    // An inactive or missing match does not end the search: another root of the same name may hold
    // an active one.
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> AllGameObjects() {
  std::vector<GameObject*> out;
  Engine::Current().ForEachObject([&](GameObject& g) { out.push_back(&g); });
  return out;
}

int LayerNameToLayer(const std::string& name) {
  // Uses TryCurrent so a lookup with no engine gives -1 instead of aborting.
  Engine* e = Engine::TryCurrent();
  return e ? e->layers().Find(name) : -1;
}

}  // namespace prowl
