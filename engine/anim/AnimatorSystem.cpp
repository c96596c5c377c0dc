/*
 * Plays the clip events of animator controllers against the components beside each Animator, and
 * checks at content load that those events can be received. Controller files go through one cache
 * keyed by name, which playback, the asset check and the content check share. Each frame Animate
 * walks the registered Animators, gets the playback state of each from Runtime, and steps it; the
 * step calls back into FireEvent for the clip events crossed. FitArg decides whether an argument
 * suits an operation both at load and in play, so the two agree.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <system_error>

#include "engine/core/NearestName.h"

namespace prowl {

AnimatorSystem* AnimatorSystem::Current() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindSystem<AnimatorSystem>() : nullptr;
}

// A failed load is cached as well, with its error, so the file is read once per name. The
// reference stays good while other names are added, because unordered_map does not move its
// elements. Nothing is logged here: Controller logs, while CheckAsset hands the error back to its
// caller.
AnimatorSystem::Cached& AnimatorSystem::Load(const std::string& name) {
  auto [it, added] = cache_.try_emplace(name);
  if (added) {
    AnimatorControllerLoad load = LoadAnimatorController(name, contentDir_);
    it->second.controller = std::move(load.controller);
    it->second.error = std::move(load.error);
  }
  return it->second;
}

std::shared_ptr<const AnimatorController> AnimatorSystem::Controller(const std::string& name) {
  Cached& c = Load(name);
  if (!c.controller && !c.logged) {
    c.logged = true;
    Log::Error(c.error);
  }
  return c.controller;
}

std::string AnimatorSystem::CheckAsset(const std::string& name) {
  const std::filesystem::path dir = contentDir_ / "animators";
  std::error_code ec;
  // A name with a separator, or "." or "..", is refused before the disk is touched, which keeps
  // the lookup inside the animators folder.
  const bool plain = name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
  if (!plain || !std::filesystem::exists(dir / (name + ".json"), ec)) {
    std::set<std::string, std::less<>> names;
    // The error_code forms do not throw on a filesystem error: if the folder cannot be opened, ec
    // is set, the loop is skipped and the names gathered stay empty.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
      if (it->path().extension() == ".json") names.insert(it->path().stem().string());
    std::string why = "unknown animator controller \"" + name + "\" (no file animators/" + name + ".json";
    if (std::string near = NearestName(name, names); !near.empty()) why += "; did you mean \"" + near + "\"?";
    return why + ")";
  }
  const Cached& c = Load(name);
  return c.controller ? std::string() : "animator controller \"" + name + "\" does not load: " + c.error;
}

namespace {

std::string ComponentNames(const GameObject& go) {
  std::string out;
  for (const auto& c : go.components()) {
    if (c->destroyed()) continue;
    out += (out.empty() ? "" : ", ") + c->typeName();
  }
  return out.empty() ? "none" : out;
}

const char* ArgText(OpArg::Kind kind) {
  switch (kind) {
    case OpArg::Kind::None: return "no argument";
    case OpArg::Kind::Bool: return "a boolean";
    case OpArg::Kind::Int: return "an integer";
    case OpArg::Kind::Float: return "a number";
    case OpArg::Kind::String: return "a string";
    case OpArg::Kind::Object: return "an object";
  }
  return "?";
}

}  // namespace

// Sound rule for clip events: the receivers are the components of the
// Animator's own object, as in play; an event that none of them answers
// would do nothing, which is a fault of the content, not of play.
void AnimatorSystem::CheckForContent(Animator& animator, ContentReader& reader) {
  if (animator.controller.empty()) return;
  reader.CheckAsset(AssetKind::AnimatorController, animator.controller);
  AnimatorSystem* sys = Current();
  if (!sys) return;
  // Load rather than Controller, so that a bad file is not also written to the log from here.
  const std::shared_ptr<const AnimatorController> c = sys->Load(animator.controller).controller;
  if (!c) return;  // CheckAsset has failed already
  GameObject& go = animator.gameObject();
  const Registry& registry = Engine::Current().registry();
  for (const AnimatorStateDef& state : c->states) {
    for (const AnimatorClipEvent& e : state.events) {
      const std::string where = "clip event \"" + e.op + "\" of state \"" + state.name + "\" (" + c->file + ": " +
                                e.pointer + ")";
      bool received = false;
      for (const auto& comp : go.components()) {
        const TypeInfo* type = comp->destroyed() ? nullptr : comp->type();
        const OpInfo* op = type ? type->FindOp(e.op) : nullptr;
        if (!op) continue;
        received = true;
        OpArg arg;
        if (!FitArg(e.arg, op->arg, arg))
          reader.Error(where + ": " + type->name + "." + e.op + " takes " + ArgText(op->arg) + ", the event gives " +
                       ArgText(e.arg.kind));
        if (op->argAsset && arg.kind == OpArg::Kind::String)
          if (std::string why = registry.CheckAsset(*op->argAsset, arg.s); !why.empty())
            reader.Error(where + ": " + why);
      }
      if (!received)
        reader.Error(where + ": no component of \"" + go.name() + "\" has this operation (it has: " +
                     ComponentNames(go) + ")");
    }
  }
}

AnimatorRuntime& AnimatorSystem::Runtime(const Animator& a) {
  AnimatorRuntime& r = *a.runtime_;
  // The loaded flag is needed besides the name: a fresh runtime with an empty loadedName would
  // otherwise match an empty controller field and never be Reset. Changing the field restarts
  // playback, with parameters back at the new controller's defaults.
  if (!r.loaded || r.loadedName != a.controller) {
    r.loaded = true;
    r.loadedName = a.controller;
    AnimatorSystem* sys = Current();
    r.Reset(a.controller.empty() || !sys ? nullptr : sys->Controller(a.controller));
  }
  return r;
}

void AnimatorSystem::Add(Animator& a) {
  // A second Add of the same Animator is ignored; two entries would advance it twice a frame.
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
  auto it = std::find(animators_.begin(), animators_.end(), &a);
  if (it == animators_.end()) return;
  // During a pass the slot is only nulled. Erasing would shift later Animators down, so one would
  // be skipped and the count taken at the start of Animate would run past the end.
  if (animating_)
    *it = nullptr;
  else
    animators_.erase(it);
}

void AnimatorSystem::OnComponentDestroyed(Component& c) {
  if (auto* a = dynamic_cast<Animator*>(&c)) Remove(*a);
}

void AnimatorSystem::LogOnce(LogLevel level, const std::string& key, const std::string& text) {
  // insert reports false for a key already present. Keys made in FireEvent leave out the state and
  // the object, so the same problem in two states of one controller gives one line.
  if (!warned_.insert(key).second) return;
  if (level == LogLevel::Error)
    Log::Error(text);
  else if (level == LogLevel::Warning)
    Log::Warning(text);
  else
    Log::Info(text);
}

void AnimatorSystem::Animate(float dt, float unscaledDt) {
  animating_ = true;
  // Animators woken by a clip event join from the next frame.
  const size_t n = animators_.size();
  // Walks by index because an Add from a clip event may reallocate the vector, which would
  // invalidate iterators.
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (!a || a->destroyed() || !a->isActiveAndEnabled()) continue;
    AnimatorRuntime& r = Runtime(*a);
    // A negative speed counts as 0: dt 0.02 at speed 1.5 steps 0.03, at speed -1 it steps 0. A
    // zero step still runs, so a state just entered fires its events at time 0 and transitions are
    // still tested.
    float step = (a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt) * std::max(a->speed, 0.0f);
    r.Step(step, [&](const AnimatorClipEvent& e) {
      FireEvent(*a, e);
      // An event may silence the Animator (deactivate, disable, destroy).
      return !a->destroyed() && a->isActiveAndEnabled();
    });
  }
  animating_ = false;
  std::erase(animators_, nullptr);
}

// Converts only where little is lost: Int 3 becomes true for a Bool, Float 2.0 becomes 2 for an
// Int, but Float 2.5 is refused. An event without an argument is accepted for every kind but
// Object and leaves the default value in out. An operation that takes nothing accepts any argument
// and drops it.
bool AnimatorSystem::FitArg(const OpArg& given, OpArg::Kind want, OpArg& out) {
  out = OpArg{};
  out.kind = want;
  using K = OpArg::Kind;
  switch (want) {
    case K::None: return true;
    case K::Bool:
      if (given.kind == K::Bool) out.b = given.b;
      else if (given.kind == K::Int) out.b = given.i != 0;
      else return given.kind == K::None;
      return true;
    case K::Int:
      if (given.kind == K::Int) out.i = given.i;
      // A whole float in int's range: past it the cast is undefined.
      else if (given.kind == K::Float && std::floor(given.f) == given.f && std::abs(given.f) < 2147483648.0f)
        out.i = static_cast<int>(given.f);
      else return given.kind == K::None;
      return true;
    case K::Float:
      if (given.kind == K::Float || given.kind == K::Int) out.f = given.f;
      else return given.kind == K::None;
      return true;
    case K::String:
      if (given.kind == K::String) out.s = given.s;
      else return given.kind == K::None;
      return true;
    case K::Object: return false;  // a controller cannot name scene objects
  }
  return false;
}

void AnimatorSystem::FireEvent(Animator& a, const AnimatorClipEvent& e) {
  const AnimatorRuntime& r = *a.runtime_;
  const std::string& controllerName = r.loadedName;
  const AnimatorStateDef* state = r.current();
  // Built before any receiver runs, since a receiver may change the state and the message must
  // name the one the event came from.
  const std::string where = "clip event \"" + e.op + "\" of state \"" + (state ? state->name : "") +
                            "\" in controller \"" + controllerName + "\"";
  // A receiver may add or remove components; walk a copy that keeps them alive.
  std::vector<std::shared_ptr<Component>> comps = a.gameObject().components();
  bool received = false;
  for (const auto& c : comps) {
    // The copy can still hold a component that an earlier receiver destroyed during this same
    // event.
    if (c->destroyed()) continue;
    const TypeInfo* type = c->type();
    const OpInfo* op = type ? type->FindOp(e.op) : nullptr;
    if (!op) continue;
    // Set before the argument is fitted, so a mismatch logs its own error without the
    // missing-receiver warning as well. The other components still get the event.
    received = true;
    OpArg arg;
    if (!FitArg(e.arg, op->arg, arg)) {
      LogOnce(LogLevel::Error, "arg/" + controllerName + "/" + e.op + "/" + type->name,
              where + ": " + type->name + "." + e.op + " cannot take its argument");
      continue;
    }
    op->call(*c, arg);
  }
  if (!received)
    LogOnce(LogLevel::Warning, "receiver/" + controllerName + "/" + e.op,
            where + ": no component of \"" + a.gameObject().name() + "\" has this operation");
}

}  // namespace prowl
