#include "platform/animation.h"

#include <cstdint>

#include "engine/anim/AnimatorRuntime.h"
#include "engine/anim/AnimatorSystem.h"
#include "platform/app.h"

namespace prowl {

namespace {

const char* TypeWord(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "a bool";
    case AnimatorParameterType::Int: return "an int";
    case AnimatorParameterType::Float: return "a float";
    case AnimatorParameterType::Trigger: return "a trigger";
  }
  return "?";
}

// Bools and triggers share their setters and getters, as content written
// for one is often driven as the other.
bool Fits(AnimatorParameterType have, AnimatorParameterType want) {
  auto flag = [](AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
  };
  return have == want || (flag(have) && flag(want));
}

// A parameter looked up by name or by id.
struct Key {
  int id;
  const std::string* name;  // null when looked up by id
  std::string Label() const {
    return name ? "parameter \"" + *name + "\"" : "parameter id " + std::to_string(id);
  }
};

AnimatorParameter* Lookup(const Animator& a, Key key, AnimatorParameterType want) {
  AnimatorRuntime& r = AnimatorSystem::Runtime(a);
  int index = r.controller ? r.controller->FindParameter(key.id) : -1;
  AnimatorParameter* p = index < 0 ? nullptr : &r.values[static_cast<size_t>(index)];
  if (p && Fits(p->type, want)) return p;

  AnimatorSystem* sys = AnimatorSystem::Current();
  if (!sys) return nullptr;
  const std::string who = "Animator of \"" + a.gameObject().name() + "\": ";
  const std::string keyText = r.loadedName + "/" + std::to_string(key.id);
  if (!p)
    sys->LogOnce(LogLevel::Warning, "missing/" + keyText,
                 who + key.Label() + " does not exist in controller \"" + r.loadedName + "\"");
  else
    sys->LogOnce(LogLevel::Warning, "type/" + keyText + "/" + TypeWord(want),
                 who + key.Label() + " is " + TypeWord(p->type) + ", not " + TypeWord(want));
  return nullptr;
}

}  // namespace

Animator::Animator() : runtime_(std::make_unique<AnimatorRuntime>()) {}
Animator::~Animator() = default;

int Animator::StringToHash(const std::string& name) {
  // FNV-1a: stable across runs and builds.
  uint32_t h = 2166136261u;
  for (unsigned char ch : name) {
    h ^= ch;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::Awake() {
  AnimatorSystem::Runtime(*this);  // a bad controller is reported as the object wakes
  if (AnimatorSystem* sys = AnimatorSystem::Current()) sys->Add(*this);
}

void Animator::OnDestroy() {
  if (AnimatorSystem* sys = AnimatorSystem::Current()) sys->Remove(*this);
}

// --- Parameters ---

void Animator::SetBool(const std::string& name, bool value) {
  if (auto* p = Lookup(*this, {StringToHash(name), &name}, AnimatorParameterType::Bool)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
  if (auto* p = Lookup(*this, {id, nullptr}, AnimatorParameterType::Bool)) p->b = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (auto* p = Lookup(*this, {StringToHash(name), &name}, AnimatorParameterType::Int)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
  if (auto* p = Lookup(*this, {id, nullptr}, AnimatorParameterType::Int)) p->i = value;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (auto* p = Lookup(*this, {StringToHash(name), &name}, AnimatorParameterType::Float)) p->f = value;
}
void Animator::SetFloat(int id, float value) {
  if (auto* p = Lookup(*this, {id, nullptr}, AnimatorParameterType::Float)) p->f = value;
}
void Animator::SetTrigger(const std::string& name) {
  if (auto* p = Lookup(*this, {StringToHash(name), &name}, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::SetTrigger(int id) {
  if (auto* p = Lookup(*this, {id, nullptr}, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (auto* p = Lookup(*this, {StringToHash(name), &name}, AnimatorParameterType::Trigger)) p->b = false;
}
void Animator::ResetTrigger(int id) {
  if (auto* p = Lookup(*this, {id, nullptr}, AnimatorParameterType::Trigger)) p->b = false;
}
bool Animator::GetBool(const std::string& name) const {
  auto* p = Lookup(*this, {StringToHash(name), &name}, AnimatorParameterType::Bool);
  return p && p->b;
}
bool Animator::GetBool(int id) const {
  auto* p = Lookup(*this, {id, nullptr}, AnimatorParameterType::Bool);
  return p && p->b;
}
int Animator::GetInteger(const std::string& name) const {
  auto* p = Lookup(*this, {StringToHash(name), &name}, AnimatorParameterType::Int);
  return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
  auto* p = Lookup(*this, {id, nullptr}, AnimatorParameterType::Int);
  return p ? p->i : 0;
}
float Animator::GetFloat(const std::string& name) const {
  auto* p = Lookup(*this, {StringToHash(name), &name}, AnimatorParameterType::Float);
  return p ? p->f : 0.0f;
}
float Animator::GetFloat(int id) const {
  auto* p = Lookup(*this, {id, nullptr}, AnimatorParameterType::Float);
  return p ? p->f : 0.0f;
}
bool Animator::HasParameter(const std::string& name) const { return HasParameter(StringToHash(name)); }
bool Animator::HasParameter(int id) const {
  const AnimatorRuntime& r = AnimatorSystem::Runtime(*this);
  return r.controller && r.controller->FindParameter(id) >= 0;
}

// --- States ---

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer != 0) return info;
  const AnimatorRuntime& r = AnimatorSystem::Runtime(*this);
  const AnimatorStateDef* s = r.current();
  if (!s) return info;
  info.name = s->name;
  info.nameHash = s->id;
  info.normalizedTime = r.normalizedTime();
  info.length = s->length;
  info.speed = s->speed;
  info.loop = s->loop;
  return info;
}

std::string Animator::GetCurrentStateName() const {
  const AnimatorStateDef* s = AnimatorSystem::Runtime(*this).current();
  return s ? s->name : std::string();
}

bool Animator::IsName(const std::string& stateName) const {
  const AnimatorStateDef* s = AnimatorSystem::Runtime(*this).current();
  return s && s->name == stateName;
}

float Animator::currentClipLength() const {
  const AnimatorStateDef* s = AnimatorSystem::Runtime(*this).current();
  return s ? s->length : 0.0f;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  AnimatorRuntime& r = AnimatorSystem::Runtime(*this);
  int index = r.controller ? r.controller->FindState(stateName) : -1;
  if (index < 0) {
    if (AnimatorSystem* sys = AnimatorSystem::Current())
      sys->LogOnce(LogLevel::Warning, "state/" + r.loadedName + "/" + stateName,
                   "Animator of \"" + gameObject().name() + "\": state \"" + stateName +
                       "\" does not exist in controller \"" + r.loadedName + "\"");
    return;
  }
  r.Enter(index, normalizedTime);
}

void Animator::SetController(const std::string& name) {
  controller = name;
  runtime_->loaded = false;  // the same name starts over too
  AnimatorSystem::Runtime(*this);
}

bool Animator::hasController() const { return AnimatorSystem::Runtime(*this).controller != nullptr; }

}  // namespace prowl
