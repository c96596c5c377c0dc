#pragma once
// The one table of component types, records and enums: names, content
// fields and public operations. The content loader, buttons, clip events and
// Invoke by name all go through it. Each folder registers its types with an
// explicit call (RegisterLevelplay ...).
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/curve.h"
#include "platform/engine.h"

namespace prowl {

class Registry;
class RecordInfo;
class EnumInfo;

// Assets that content names: each kind has a registry of what exists
// (Registry::SetAssetCheck), and a name content uses that does not exist
// fails the load. Animator controllers are the files animators/<name>.json;
// the other kinds are declared by name in the content's assets.json.
enum class AssetKind { AudioClip, Material, Texture, Sprite, Font, AnimatorController };
// "audio clip", "animator controller", ... for messages.
const char* AssetKindText(AssetKind kind);
// Known to every content folder, assets.json or not: the UI's default font.
inline constexpr const char* kDefaultFontName = "DejaVuSans";

// Reads the content value at one place of a content file. Implemented by the
// content loader; every Read fails with the file, the path and what was
// expected when the value does not fit.
class ContentReader {
 public:
  virtual ~ContentReader() = default;
  virtual void Read(bool& out) = 0;
  virtual void Read(int& out) = 0;
  virtual void Read(unsigned& out) = 0;
  virtual void Read(float& out) = 0;
  virtual void Read(std::string& out) = 0;
  virtual void Read(Vector2& out) = 0;
  virtual void Read(Vector3& out) = 0;
  virtual void Read(Quaternion& out) = 0;
  virtual void Read(Color& out) = 0;
  virtual void Read(Gradient& out) = 0;
  virtual void Read(AnimationCurve& out) = 0;
  virtual void Read(LayerMask& out) = 0;
  virtual void Read(Prefab& out) = 0;
  virtual void Read(Event& out) = 0;
  // A scene object reference ({"ref": "path"}) or null.
  virtual GameObject* ReadObject() = 0;
  // A list: resize(count), then each element read in turn.
  virtual void ReadList(const std::function<void(size_t)>& resize,
                        const std::function<void(size_t, ContentReader&)>& element) = 0;
  virtual void ReadRecord(const RecordInfo& info, void* record) = 0;
  virtual int ReadEnum(const EnumInfo& info) = 0;
  // Fails the load unless an asset of this kind has this name; the empty
  // name (no asset) always passes.
  virtual void CheckAsset(AssetKind kind, const std::string& name) = 0;
  // Stops loading with "<file>: <path>: expected <what>".
  [[noreturn]] virtual void Fail(const std::string& expected) = 0;
  // Stops loading with "<file>: <path>: <what>".
  [[noreturn]] virtual void Error(const std::string& what) const = 0;
};

// The registered name of a type, or its C++ name when unregistered.
std::string RegisteredTypeName(std::type_index type);
const RecordInfo* FindRecordInfo(std::type_index type);
const EnumInfo* FindEnumInfo(std::type_index type);

template <class V>
void ReadValue(ContentReader& r, V& out);

namespace detail {
// A kind may give its own value type a written form with a free function
// ReadContent(ContentReader&, T&) found by argument-dependent lookup.
template <class V>
concept HasReadContent = requires(ContentReader& r, V& v) { ReadContent(r, v); };
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

template <class V>
void ReadValue(ContentReader& r, V& out) {
  if constexpr (detail::HasReadContent<V>) {
    ReadContent(r, out);
  } else if constexpr (detail::IsRef<V>::value) {
    using T = typename detail::IsRef<V>::Target;
    GameObject* go = r.ReadObject();
    if constexpr (std::is_same_v<T, GameObject>) {
      out = go;
    } else {
      if (!go) {
        out = nullptr;
        return;
      }
      T* c = go->GetComponent<T>();
      if (!c) r.Fail("an object with a " + RegisteredTypeName(typeid(T)) + " component (\"" + go->name() + "\" has none)");
      out = c;
    }
  } else if constexpr (detail::IsVector<V>::value) {
    r.ReadList([&](size_t n) { out.resize(n); }, [&](size_t i, ContentReader& e) { ReadValue(e, out[i]); });
  } else if constexpr (std::is_enum_v<V>) {
    const EnumInfo* info = FindEnumInfo(typeid(V));
    if (!info) r.Fail("a registered enum");
    out = static_cast<V>(r.ReadEnum(*info));
  } else if constexpr (std::is_class_v<V> && !std::is_same_v<V, std::string> && !std::is_same_v<V, Vector2> &&
                       !std::is_same_v<V, Vector3> && !std::is_same_v<V, Quaternion> && !std::is_same_v<V, Color> &&
                       !std::is_same_v<V, Gradient> && !std::is_same_v<V, AnimationCurve> &&
                       !std::is_same_v<V, LayerMask> && !std::is_same_v<V, Prefab> &&
                       !std::is_same_v<V, Event>) {
    const RecordInfo* info = FindRecordInfo(typeid(V));
    if (!info) r.Fail("a registered record");
    r.ReadRecord(*info, &out);
  } else {
    r.Read(out);
  }
}

// Argument of an operation called by name.
struct OpArg {
  enum class Kind { None, Bool, Int, Float, String, Object };
  Kind kind = Kind::None;
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
  Ref<GameObject> object;
};

struct FieldInfo {
  std::string name;
  std::function<void(void* owner, ContentReader&)> read;
};

struct OpInfo {
  std::string name;
  OpArg::Kind arg = OpArg::Kind::None;
  std::function<void(Component&, const OpArg&)> call;
  std::optional<AssetKind> argAsset;  // a string argument that names an asset
};

// Bits of the call moments a type overrides.
enum MomentBits : unsigned {
  kMomentFixedUpdate = 1u << 0,
  kMomentUpdate = 1u << 1,
  kMomentLateUpdate = 1u << 2,
  kMomentTriggerEnter = 1u << 3,
  kMomentTriggerStay = 1u << 4,
  kMomentTriggerExit = 1u << 5,
  kMomentCollisionEnter = 1u << 6,
  kMomentsAll = ~0u,
};

class TypeInfo {
 public:
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::map<std::string, OpInfo, std::less<>> ops;
  unsigned moments = 0;
  const TypeInfo* base = nullptr;  // fields and ops are looked up here too
  // Asks for what the type's Update reads through a reference, called by the
  // update passes a few components ahead (see TypeBuilder::ReadAhead).
  void (*readAhead)(const Component&) = nullptr;
  // The type's own FixedUpdate, Update and LateUpdate, called on a component
  // made as exactly this type without a look at its virtual table: the
  // update passes then read no line of a component but its flags' and its
  // fields'.
  void (*fixedUpdate)(Component&) = nullptr;
  void (*update)(Component&) = nullptr;
  void (*lateUpdate)(Component&) = nullptr;

  const FieldInfo* FindField(const std::string& n) const;
  const OpInfo* FindOp(const std::string& n) const;
};

class RecordInfo {
 public:
  std::string name;
  std::map<std::string, FieldInfo, std::less<>> fields;
};

class EnumInfo {
 public:
  std::string name;
  std::vector<std::pair<std::string, int>> values;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // The owner passed to a component field's reader is its Component*. The
  // member may be one of a base class of T (a shared set of fields).
  template <class V, class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& Field(const std::string& name, V B::*member) {
    info_.fields[name] = {name, [member](void* o, ContentReader& r) {
                            ReadValue(r, static_cast<T*>(static_cast<prowl::Component*>(o))->*member);
                          }};
    return *this;
  }
  // A field with a check of its own, run once the value is read (with the
  // reader still at the field, to fail there). Every component of the tree
  // exists by then, fields at their content values or defaults.
  template <class V, class Check>
    requires std::is_invocable_v<Check, T&, ContentReader&>
  TypeBuilder& Field(const std::string& name, V T::*member, Check check) {
    info_.fields[name] = {name, [member, check = std::move(check)](void* o, ContentReader& r) {
                            T& owner = *static_cast<T*>(static_cast<prowl::Component*>(o));
                            ReadValue(r, owner.*member);
                            check(owner, r);
                          }};
    return *this;
  }
  // A field naming an asset (or a list of them), checked at load.
  TypeBuilder& AssetField(const std::string& name, std::string T::*member, AssetKind kind) {
    return Field(name, member, [member, kind](T& owner, ContentReader& r) { r.CheckAsset(kind, owner.*member); });
  }
  TypeBuilder& AssetField(const std::string& name, std::vector<std::string> T::*member, AssetKind kind) {
    return Field(name, member, [member, kind](T& owner, ContentReader& r) {
      // Each element is checked where it is written.
      r.ReadList([](size_t) {}, [&](size_t i, ContentReader& e) { e.CheckAsset(kind, (owner.*member)[i]); });
    });
  }
  // A reference the type's Update follows every frame (a creature's agent):
  // thousands of such components far apart in memory would each wait for
  // their target's lines, so the passes ask for them while earlier ones run.
  template <auto Member>
  TypeBuilder& ReadAhead() {
    info_.readAhead = [](const Component& c) { (static_cast<const T&>(c).*Member).Prefetch(); };
    return *this;
  }
  TypeBuilder& Op(const std::string& name, void (T::*fn)()) {
    return Add(name, OpArg::Kind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
  }
  TypeBuilder& Op(const std::string& name, void (T::*fn)(bool)) {
    return Add(name, OpArg::Kind::Bool, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.b); });
  }
  TypeBuilder& Op(const std::string& name, void (T::*fn)(int)) {
    return Add(name, OpArg::Kind::Int, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.i); });
  }
  TypeBuilder& Op(const std::string& name, void (T::*fn)(float)) {
    return Add(name, OpArg::Kind::Float, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.f); });
  }
  TypeBuilder& Op(const std::string& name, void (T::*fn)(const std::string&)) {
    return Add(name, OpArg::Kind::String, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.s); });
  }
  // An operation whose string argument names an asset: event bindings in
  // content are checked at load.
  TypeBuilder& AssetOp(const std::string& name, void (T::*fn)(const std::string&), AssetKind kind) {
    Op(name, fn);
    info_.ops[name].argAsset = kind;
    return *this;
  }
  TypeBuilder& Op(const std::string& name, void (T::*fn)(GameObject*)) {
    return Add(name, OpArg::Kind::Object,
               [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.object.Get()); });
  }

 private:
  TypeBuilder& Add(const std::string& name, OpArg::Kind kind, std::function<void(Component&, const OpArg&)> call) {
    info_.ops[name] = {name, kind, std::move(call), std::nullopt};
    return *this;
  }
  TypeInfo& info_;
};

template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordInfo& info) : info_(info) {}
  template <class V>
  RecordBuilder& Field(const std::string& name, V R::*member) {
    info_.fields[name] = {name, [member](void* o, ContentReader& r) { ReadValue(r, static_cast<R*>(o)->*member); }};
    return *this;
  }

 private:
  RecordInfo& info_;
};

class Registry {
 public:
  Registry();
  ~Registry();

  // Registers a component type. Base, when given, must be registered first:
  // its fields and operations are inherited.
  template <class T, class Base = void>
  TypeBuilder<T> Component(const std::string& name) {
    static_assert(std::is_base_of_v<prowl::Component, T>);
    TypeInfo& info = Add(name, typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.create = [] { return std::allocate_shared<T>(ObjectMemory::Allocator<T>{}); };
    if constexpr (!std::is_abstract_v<T>) {
      info.fixedUpdate = [](prowl::Component& c) { static_cast<T&>(c).T::FixedUpdate(); };
      info.update = [](prowl::Component& c) { static_cast<T&>(c).T::Update(); };
      info.lateUpdate = [](prowl::Component& c) { static_cast<T&>(c).T::LateUpdate(); };
    }
    if constexpr (!std::is_void_v<Base>) info.base = Find(std::type_index(typeid(Base)));
    info.moments = MomentsOf<T>();
    return TypeBuilder<T>(info);
  }
  template <class R>
  RecordBuilder<R> Record(const std::string& name) {
    return RecordBuilder<R>(AddRecord(name, typeid(R)));
  }
  template <class E>
  void Enum(const std::string& name, std::vector<std::pair<std::string, E>> values) {
    EnumInfo& info = AddEnum(name, typeid(E));
    for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<int>(v));
  }

  // What exists of a kind of asset: the check returns "" for a name that
  // exists, else why it does not ("unknown audio clip \"x\" (...)"). It may
  // throw the content loader's error when its own list is bad. A kind
  // without a check has no assets.
  using AssetCheck = std::function<std::string(const std::string& name)>;
  void SetAssetCheck(AssetKind kind, AssetCheck check);
  // "" when content may name this asset; the empty name always may.
  std::string CheckAsset(AssetKind kind, const std::string& name) const;

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  const RecordInfo* FindRecord(std::type_index type) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  std::vector<const TypeInfo*> Types() const;

  // A process-wide value of the game (a static, an instance handle) resets
  // through this when an engine starts and when it goes, so every run and
  // every test starts fresh.
  void AddStaticReset(std::function<void()> reset) { staticResets_.push_back(std::move(reset)); }
  void RunStaticResets() const {
    for (auto& reset : staticResets_) reset();
  }

  // One value of each type T per registry: where a kind keeps what the game
  // gives it at registration (hooks a package calls), so registering needs
  // only the registry it is handed.
  template <class T>
  T& Slot() {
    std::shared_ptr<void>& p = slots_[std::type_index(typeid(T))];
    if (!p) p = std::make_shared<T>();
    return *static_cast<T*>(p.get());
  }

 private:
  template <class T>
  static constexpr unsigned MomentsOf() {
    using C = prowl::Component;
    unsigned m = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (C::*)()>) m |= kMomentFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), void (C::*)()>) m |= kMomentUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (C::*)()>) m |= kMomentLateUpdate;
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), void (C::*)(Collider&)>) m |= kMomentTriggerEnter;
    if (!std::is_same_v<decltype(&T::OnTriggerStay), void (C::*)(Collider&)>) m |= kMomentTriggerStay;
    if (!std::is_same_v<decltype(&T::OnTriggerExit), void (C::*)(Collider&)>) m |= kMomentTriggerExit;
    if (!std::is_same_v<decltype(&T::OnCollisionEnter), void (C::*)(Collision&)>) m |= kMomentCollisionEnter;
    return m;
  }
  TypeInfo& Add(const std::string& name, std::type_index type);
  RecordInfo& AddRecord(const std::string& name, std::type_index type);
  EnumInfo& AddEnum(const std::string& name, std::type_index type);

  struct Tables;
  std::unique_ptr<Tables> tables_;
  std::vector<std::function<void()>> staticResets_;
  std::map<std::type_index, std::shared_ptr<void>> slots_;
};

// The registry of the running engine.
Registry& GetRegistry();

// Calls a registered operation of a component by name; logs and returns
// false when the type has no such operation or the argument does not fit.
bool CallOperation(Component& component, const std::string& op, const OpArg& arg = {});

}  // namespace prowl
