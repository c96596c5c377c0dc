#pragma once
// Scene objects and their components: the object model every game
// component lives in.
//
// Lifetime: the engine owns every object. Anything that may outlive its
// target (a singleton, a content reference, a stored pointer) is a Ref<T>,
// which reads as empty once the target is destroyed. Destroy is deferred to
// the end of the frame.
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/math.h"
#include "platform/memory.h"
#include "platform/timing.h"

namespace prowl {

class GameObject;
class Component;
class Transform;
class TypeInfo;
class Collider;
struct Collision;
struct PrefabData;
struct SceneData;

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True once the engine has destroyed this object (end of the frame of the
  // Destroy call, or its scene's unload).
  bool destroyed() const { return destroyed_; }

 protected:
  Object() = default;

 private:
  friend class Engine;
  friend class ObjectAccess;
  bool destroyed_ = false;
};

// Weak handle: empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }

  T* Get() const {
    if (ptr_ == nullptr || life_.expired()) return nullptr;
    return static_cast<const Object*>(ptr_)->destroyed() ? nullptr : ptr_;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }
  // Asks the memory for the target's first two lines (its life, flags and
  // first fields) ahead of a Get. Harmless on a gone target.
  void Prefetch() const {
    if (!ptr_) return;
    __builtin_prefetch(ptr_);
    __builtin_prefetch(reinterpret_cast<const char*>(ptr_) + 64);
  }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? static_cast<Object*>(target)->weak_from_this() : std::weak_ptr<Object>();
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<Object> life_;
};

// A template to create objects from: a prefab of content/prefabs, or a
// scene object named as a template in content.
class Prefab {
 public:
  Prefab() = default;
  explicit Prefab(std::shared_ptr<const PrefabData> data) : data_(std::move(data)) {}
  bool valid() const { return data_ != nullptr; }
  explicit operator bool() const { return valid(); }
  const std::string& name() const;
  const std::shared_ptr<const PrefabData>& data() const { return data_; }

 private:
  std::shared_ptr<const PrefabData> data_;
};

class Transform {
 public:
  GameObject& gameObject() const { return *owner_; }

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);

  // World space.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }
  void LookAt(Vector3 worldTarget);

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, as a re-parented effect should.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // nullptr when out of range.
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  // A descendant by a path of child names ("Panel/Button"); nullptr if none.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class ObjectAccess;
  explicit Transform(GameObject* owner) : owner_(owner) {}
  // The change mark: this transform and its subtree join the engine's list
  // of changed transforms (once, until the list is next taken).
  void MarkChanged();
  // What a frame reads of a moving transform fills one 64-byte line, and
  // GameObject places it on a line of its own.
  GameObject* owner_;
  int changeSlot_ = -1;     // place in the engine's change list; -1 when not listed
  uint32_t watchTag_ = 0;   // set by the engine kind that mirrors this transform
  Transform* parent_ = nullptr;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  std::vector<Transform*> children_;
};

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  // Activation: a deactivated parent silences its whole subtree.
  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth first, this object first. Inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  // Adds a component; Awake/OnEnable run at once when the object is active.
  template <class T>
  T* AddComponent();
  // By registered type name; nullptr (and a logged error) when unknown.
  Component* AddComponent(const std::string& typeName);

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Name of the scene that owns this object ("DontDestroyOnLoad" when kept).
  const std::string& sceneName() const;

 private:
  friend class Engine;
  friend class ObjectAccess;
  struct Private {};

 public:
  GameObject(Private, std::string name);

 private:
  void Attach(std::shared_ptr<Component> c, std::type_index type);
  void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

  // Laid out by use: the flags every frame reads first, then the
  // transform's moving part, which starts 64 bytes into the object's block
  // (after the shared count's 16 bytes and these 48), the names last.
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  // The call moments its components override, together: physics skips the
  // callbacks of an object that hears none.
  unsigned moments_ = 0;
  SceneData* scene_ = nullptr;
  Transform transform_{this};
  std::vector<std::shared_ptr<Component>> components_;
  std::string name_;
  std::string tag_ = "Untagged";
};

// Base of every component. Each call moment is a virtual with an empty
// default; the engine calls only the moments a type overrides.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return gameObject_->transform(); }
  const TypeInfo* type() const { return type_; }
  const std::string& typeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

  template <class T>
  T* GetComponent() const {
    return gameObject_->GetComponent<T>();
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
  }

  // Timed sequences owned by this component (see timing.h).
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  // Delayed calls of a registered operation by name, in scaled time. They
  // survive deactivation; destruction or CancelInvoke ends them.
  void Invoke(const std::string& operation, float delay);
  void InvokeRepeating(const std::string& operation, float delay, float period);
  void CancelInvoke();
  void CancelInvoke(const std::string& operation);
  bool IsInvoking(const std::string& operation) const;

  // Call moments.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class Engine;
  friend class GameObject;
  friend class ObjectAccess;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  // OnEnable ran without a matching OnDisable: enabled on an active object,
  // which the update passes read here rather than on the object's line.
  bool enabledCalled_ = false;
  bool startQueued_ = false;
};

// --- GameObject templates (need the whole Component) ---

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
  return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
  return out;
}
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitSubtree(includeInactive, [&](const GameObject& go) {
    found = go.GetComponent<T>();
    return found != nullptr;
  });
  return found;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitSubtree(includeInactive, [&](const GameObject& go) {
    for (T* t : go.GetComponents<T>()) out.push_back(t);
    return false;
  });
  return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().template GetComponent<T>()) return c;
  return nullptr;
}
template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::allocate_shared<T>(ObjectMemory::Allocator<T>{});
  T* raw = c.get();
  Attach(std::move(c), std::type_index(typeid(T)));
  return raw;
}

// A list of listeners added in code plus the bindings set in content
// (target object, operation, argument). Invoke runs each once.
class Event {
 public:
  using ListenerId = uint64_t;
  ListenerId AddListener(std::function<void()> listener);
  // A listener that belongs to a component: once that component is
  // destroyed it is never called again, even if it was not removed.
  ListenerId AddListener(Component& owner, std::function<void()> listener);
  void RemoveListener(ListenerId id);
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke() const;

  struct Binding {
    Ref<Component> target;  // empty for a GameObject operation
    Ref<GameObject> object;
    std::function<void()> call;
  };
  void AddBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
  size_t bindingCount() const { return bindings_.size(); }
  size_t listenerCount() const { return listeners_.size(); }

 private:
  struct Listener {
    ListenerId id = 0;
    std::function<void()> fn;
    bool owned = false;
    Ref<Component> owner;
  };
  std::vector<Listener> listeners_;
  std::vector<Binding> bindings_;
  ListenerId nextId_ = 1;
};

// --- Object services of the running engine. ---

// A new empty object in the active scene, active, under parent if given.
GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
// Creates the template's objects (active as the template says) in the active
// scene. Returns nullptr and logs when the template is empty.
GameObject* Instantiate(const Prefab& original, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Deferred to the end of the frame; OnDisable/OnDestroy run then.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a root object (and its subtree) across scene loads.
void DontDestroyOnLoad(GameObject* object);
// First active object with the tag, nullptr when none.
GameObject* FindWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
// An active object by path from a scene root ("Canvas/Panel"); nullptr if none.
GameObject* Find(const std::string& path);
// Every live object of all loaded scenes (roots first, then depth first).
std::vector<GameObject*> AllGameObjects();

template <class T>
T* FindObjectOfType() {
  for (GameObject* go : AllGameObjects())
    if (go->activeInHierarchy())
      if (T* c = go->GetComponent<T>(); c && c->enabled()) return c;
  return nullptr;
}

// Layers by name, as content/layers.json numbers them ("Default" is 0);
// -1 for a name no layer has.
int LayerNameToLayer(const std::string& name);

}  // namespace prowl
