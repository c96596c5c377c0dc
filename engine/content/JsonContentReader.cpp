/*
 * Reads typed values out of parsed JSON and reports a bad one with its JSON pointer. A reader is a
 * light view: a value, a context of loader, file and scope, and a link to the parent reader, which
 * must therefore outlive it. Compound reads step into their parts with At and reuse the simpler
 * reads, so a fault names the innermost value. References are resolved through the scope, and
 * prefab values go through the loader, which may read further files. Expected, Error and Fail do
 * not return, and the lines after a check rely on that.
 */
#include "engine/content/JsonContentReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/ContentLoader.h"
#include "engine/content/DescriptionParser.h"
#include "engine/content/ObjectDescription.h"
#include "engine/content/RefScope.h"
#include "engine/core/Engine.h"

namespace prowl {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Leaves out untouched on failure. The two allowed sizes guarantee that each digit has its partner
// at i + 1. "#FF8000" gives 1, 128 / 255 (about 0.502) and 0, with alpha staying 1 because no
// fourth pair is there.
bool ParseHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// The wording that follows "takes" in messages about event arguments.
const char* ArgKindText(OpArg::Kind kind) {
  switch (kind) {
    case OpArg::Kind::None:
      return "no argument";
    case OpArg::Kind::Bool:
      return "a boolean argument";
    case OpArg::Kind::Int:
      return "an integer argument";
    case OpArg::Kind::Float:
      return "a number argument";
    case OpArg::Kind::String:
      return "a string argument";
    case OpArg::Kind::Object:
      return "an object argument ({\"ref\": \"path\"} or null)";
  }
  return "?";
}

// Walks up the base types, so naming a base type also finds components derived from it. A
// component without a type matches nothing.
bool IsOfType(const Component& c, const TypeInfo& type) {
  for (const TypeInfo* t = c.type(); t; t = t->base)
    if (t == &type) return true;
  return false;
}

// Destroyed components are left out because an event cannot be bound to them either.
std::string ComponentList(const GameObject& go) {
  std::string out;
  for (auto& c : go.components()) {
    if (c->destroyed()) continue;
    if (!out.empty()) out += ", ";
    out += c->typeName();
  }
  return out.empty() ? "none" : out;
}

}  // namespace

// Callers outside the reader (a missing component, an unregistered type)
// already say what is wrong with the value.
void JsonContentReader::Fail(const std::string& expected) { context_.file->Fail(Pointer(), "expected " + expected); }

// Adds the kind of value found to the message; Error takes the message as it stands.
void JsonContentReader::Expected(const std::string& what) const {
  context_.file->Fail(Pointer(), "expected " + what + ", got " + JsonKind(value_));
}

void JsonContentReader::Error(const std::string& what) const { context_.file->Fail(Pointer(), what); }

// An empty answer from the registry means the name is fine; otherwise the answer is the message.
void JsonContentReader::CheckAsset(AssetKind kind, const std::string& name) {
  if (std::string why = context_.loader->engine().registry().CheckAsset(kind, name); !why.empty()) Error(why);
}

// Built by walking up the parents when asked for, so reads that succeed do not pay for the text. A
// root at "/objects/2" with the key "position" and then index 1 gives "/objects/2/position/1".
std::string JsonContentReader::Pointer() const {
  if (!parent_) return base_;
  return isIndex_ ? JsonPointer(parent_->Pointer(), index_) : JsonPointer(parent_->Pointer(), key_);
}

// A missing key makes the JSON library throw its own exception, without file or pointer, so
// callers test with contains first.
JsonContentReader JsonContentReader::At(std::string_view key) const {
  return JsonContentReader(*this, value_.at(std::string(key)), key);
}

JsonContentReader JsonContentReader::At(size_t index) const { return JsonContentReader(*this, value_.at(index), index); }

// The value has to be an object already, as list iterators have no keys. The fault points at the
// unknown key, not at the object around it.
void JsonContentReader::OnlyKeys(std::initializer_list<std::string_view> keys, const std::string& what) const {
  for (auto it = value_.begin(); it != value_.end(); ++it)
    if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
      context_.file->Fail(JsonPointer(Pointer(), it.key()), "unknown field \"" + it.key() + "\" in " + what);
}

void JsonContentReader::Read(bool& out) {
  if (!value_.is_boolean()) Expected("a boolean");
  out = value_.get<bool>();
}

void JsonContentReader::Read(int& out) {
  if (!value_.is_number_integer()) Expected("an integer");
  // Large positive numbers are held as unsigned, so each form is compared in its own type. Read as
  // int64_t, 18446744073709551615 would become -1 and pass for a valid int.
  if (value_.is_number_unsigned() ? value_.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                                  : (value_.get<int64_t>() < std::numeric_limits<int>::min() ||
                                     value_.get<int64_t>() > std::numeric_limits<int>::max()))
    Error("the integer " + value_.dump() + " is out of range");
  out = static_cast<int>(value_.get<int64_t>());
}

void JsonContentReader::Read(unsigned& out) {
  if (!value_.is_number_integer()) Expected("a non-negative integer");
  // The JSON parser stores a negative literal as signed, so -1 is refused by the first test before
  // any conversion could wrap it.
  if (!value_.is_number_unsigned() || value_.get<uint64_t>() > std::numeric_limits<unsigned>::max())
    Error("expected a non-negative integer that fits 32 bits, got " + value_.dump());
  out = static_cast<unsigned>(value_.get<uint64_t>());
}

// Goes through At, so a bad entry is reported at its own index.
float JsonContentReader::Number(size_t index) const {
  float out = 0;
  At(index).Read(out);
  return out;
}

void JsonContentReader::Read(float& out) {
  if (!value_.is_number()) Expected("a number");
  // Past FLT_MAX a float is infinite, and positions, speeds and timers go with it.
  const double d = value_.get<double>();
  // The negated form also refuses a NaN, for which every comparison is false. 1e39 fits a double
  // but not a float and fails here.
  if (!(std::abs(d) <= std::numeric_limits<float>::max()))
    Error("expected a number that fits a float, got " + value_.dump());
  out = static_cast<float>(d);
}

void JsonContentReader::Read(std::string& out) {
  if (!value_.is_string()) Expected("a string");
  out = value_.get<std::string>();
}

void JsonContentReader::Read(Vector2& out) {
  if (!value_.is_array() || value_.size() != 2) Expected("a list of 2 numbers [x, y]");
  out = {Number(0), Number(1)};
}

void JsonContentReader::Read(Vector3& out) {
  if (!value_.is_array() || value_.size() != 3) Expected("a list of 3 numbers [x, y, z]");
  out = {Number(0), Number(1), Number(2)};
}

void JsonContentReader::Read(Quaternion& out) {
  // Checked here as well as in the Vector3 read, so that the message speaks of angles in degrees
  // and not of [x, y, z] numbers.
  if (!value_.is_array() || value_.size() != 3) Expected("euler angles in degrees [x, y, z]");
  Vector3 euler;
  Read(euler);
  out = Quaternion::Euler(euler);
}

// Hex channels land in 0..1, but the numbers of a list are taken as written, without clamping.
// Alpha is 1 when left out.
void JsonContentReader::Read(Color& out) {
  if (value_.is_string()) {
    if (!ParseHexColor(value_.get<std::string>(), out))
      Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + value_.get<std::string>() + "\"");
    return;
  }
  if (!value_.is_array() || value_.size() < 3 || value_.size() > 4)
    Expected("a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < value_.size(); ++i) c[i] = Number(i);
  out = {c[0], c[1], c[2], c[3]};
}

void JsonContentReader::Read(Gradient& out) {
  if (!value_.is_array()) Expected("a list of gradient keys [{\"t\": 0, \"color\": [r, g, b]}, ...]");
  // The list replaces whatever keys the gradient had; an empty list leaves it with none.
  out.keys.clear();
  for (size_t i = 0; i < value_.size(); ++i) {
    JsonContentReader key = At(i);
    if (!key.value_.is_object()) key.Expected("a gradient key {\"t\": 0, \"color\": [r, g, b]}");
    key.OnlyKeys({"t", "color"}, "a gradient key");
    if (!key.value_.contains("t") || !key.value_.contains("color"))
      key.Error("a gradient key needs \"t\" and \"color\"");
    Gradient::Key k;
    key.At("t").Read(k.time);
    key.At("color").Read(k.color);
    out.keys.push_back(k);
  }
  // Keys may be written in any order. A stable sort keeps two keys with the same time in file
  // order, so which colour comes first does not change.
  std::stable_sort(out.keys.begin(), out.keys.end(), [](const Gradient::Key& a, const Gradient::Key& b) {
    return a.time < b.time;
  });
}

// Unlike gradient keys, curve keys have to be written in order, and two may not share a time. Both
// wrap modes are optional.
void JsonContentReader::Read(AnimationCurve& out) {
  const std::string kForm = "a curve {\"keys\": [[t, v, in, out], ...], \"preWrap\": \"Clamp\", \"postWrap\": \"Clamp\"}";
  if (!value_.is_object()) Expected(kForm);
  OnlyKeys({"keys", "preWrap", "postWrap"}, "a curve");
  if (!value_.contains("keys")) Error("a curve needs \"keys\"");
  JsonContentReader keys = At("keys");
  if (!keys.value_.is_array()) keys.Expected("a list of curve keys [t, v] or [t, v, in, out]");
  out.keys.clear();
  for (size_t i = 0; i < keys.value_.size(); ++i) {
    JsonContentReader key = keys.At(i);
    if (!key.value_.is_array() || (key.value_.size() != 2 && key.value_.size() != 4))
      key.Expected("a curve key [t, v] or [t, v, in, out]");
    Keyframe k{key.Number(0), key.Number(1)};
    // A key of two numbers keeps the tangents that Keyframe starts with.
    if (key.value_.size() == 4) {
      k.inTangent = key.Number(2);
      k.outTangent = key.Number(3);
    }
    // Compares with the key just before: a time of 1 after 1 fails, as does 0.5 after 1. The index
    // below is spelled size_t{0} because a bare 0 could also mean a null string for the other At.
    if (!out.keys.empty() && !(k.time > out.keys.back().time))
      key.At(size_t{0}).Error("curve key times must increase (" + key.value_[0].dump() + " after " +
                              keys.value_[i - 1][0].dump() + ")");
    out.keys.push_back(k);
  }
  const auto wrap = [&](const char* name, WrapMode& mode) {
    // Set first, so a mode that is left out becomes Clamp and not whatever the curve held before.
    mode = WrapMode::Clamp;
    if (!value_.contains(name)) return;
    JsonContentReader at = At(name);
    std::string text;
    at.Read(text);
    if (text == "Clamp") mode = WrapMode::Clamp;
    else if (text == "Loop") mode = WrapMode::Loop;
    else if (text == "PingPong") mode = WrapMode::PingPong;
    else at.Error("unknown wrap mode \"" + text + "\" (one of: Clamp, Loop, PingPong)");
  };
  wrap("preWrap", out.preWrapMode);
  wrap("postWrap", out.postWrapMode);
}

void JsonContentReader::Read(LayerMask& out) {
  // An integer is taken as the mask itself, with no check that its bits belong to named layers.
  if (value_.is_number_integer()) {
    Read(out.value);
    return;
  }
  if (!value_.is_array()) Expected("a list of layer names or an integer mask");
  out.value = 0;
  for (size_t i = 0; i < value_.size(); ++i) {
    JsonContentReader e = At(i);
    std::string name;
    e.Read(name);
    int layer = LayerNameToLayer(name);
    if (layer < 0) e.Error("unknown layer \"" + name + "\"");
    // One bit per layer: layers 3 and 5 give 8 | 32 = 40. Naming a layer twice changes nothing,
    // and an empty list gives 0.
    out.value |= 1u << layer;
  }
}

// The caller passes what it accepts, so the message can list forms other than a reference. The
// result refers into the file's Json and is valid as long as that is. The contains test has to
// come first, since [] on a const object needs the key to exist.
const std::string& JsonContentReader::RefPath(const std::string& what) const {
  if (!value_.is_object() || !value_.contains("ref")) Expected(what);
  OnlyKeys({"ref"}, "a reference");
  const Json& path = value_["ref"];
  if (!path.is_string()) At("ref").Expected("a path string");
  return path.get_ref<const std::string&>();
}

// Gives a live object or throws, so callers need no null test. The scope is null while a file's
// shape is being parsed.
GameObject* JsonContentReader::Resolve(const std::string& path) const {
  if (!context_.scope) Error("a reference cannot be written here");
  std::string why;
  GameObject* go = context_.scope->Resolve(path, why);
  if (!go) Error("unresolved reference \"" + path + "\": " + why);
  return go;
}

// A null result means that null was written; a path that does not resolve is a fault instead.
GameObject* JsonContentReader::ReadObject() {
  if (value_.is_null()) return nullptr;
  return Resolve(RefPath("{\"ref\": \"path\"} or null"));
}

void JsonContentReader::Read(Prefab& out) {
  if (value_.is_null()) {
    out = Prefab();
    return;
  }
  const std::string kWhat = "{\"prefab\": \"Name\"}, {\"ref\": \"path\"} or null";
  if (!value_.is_object()) Expected(kWhat);
  if (value_.contains("prefab")) {
    OnlyKeys({"prefab"}, "a prefab value");
    JsonContentReader nameAt = At("prefab");
    std::string name;
    nameAt.Read(name);
    // The same limit as for instances, because PrefabNamed may build and read the named prefab on
    // top of this call. A prefab that names itself in a field is found in the loader's cache, as
    // fields are read after it is stored there.
    if (context_.loader->prefabsLoading() >= DescriptionParser::kMaxPrefabNesting)
      nameAt.Error("expected prefabs inside prefabs at most " + std::to_string(DescriptionParser::kMaxPrefabNesting) +
                   " deep");
    auto prefab = context_.loader->PrefabNamed(name);
    if (!prefab) nameAt.Error("unknown prefab \"" + name + "\" (no file prefabs/" + name + ".json)");
    out = Prefab(prefab);
    return;
  }
  GameObject* go = Resolve(RefPath(kWhat));
  // The template points at the description the object was built from, so later changes to its
  // components are not part of it.
  auto copy = context_.loader->TemplateOf(*go);
  if (!copy) Error("\"" + value_["ref"].get<std::string>() + "\" was not built from content and cannot be a template");
  out = Prefab(copy);
}

// Adds bindings to those the event already has; null or an empty list adds none. Each entry is
// resolved to a target, an operation and an argument here, so mistakes show up at load and not
// when the event fires.
void JsonContentReader::Read(Event& out) {
  if (value_.is_null()) return;
  if (!value_.is_array()) Expected("a list of {\"target\": path, \"op\": name, \"arg\": value}");
  for (size_t i = 0; i < value_.size(); ++i) {
    JsonContentReader entry = At(i);
    if (!entry.value_.is_object()) entry.Expected("{\"target\": path, \"op\": name, \"arg\": value}");
    entry.OnlyKeys({"target", "op", "arg"}, "an event binding");
    if (!entry.value_.contains("target")) entry.Error("an event binding needs a \"target\"");
    if (!entry.value_.contains("op")) entry.Error("an event binding needs an \"op\"");
    std::string targetPath, op;
    entry.At("target").Read(targetPath);
    JsonContentReader opAt = entry.At("op");
    opAt.Read(op);
    GameObject* target = entry.At("target").Resolve(targetPath);

    // "GameObject.SetActive" is the one operation of objects themselves.
    OpArg::Kind kind;
    // Both stay null for GameObject.SetActive, and the binding step below tells the two cases
    // apart by component.
    const OpInfo* opInfo = nullptr;
    Component* component = nullptr;
    std::string opName = op;
    // Has to be tested before the split at the dot, which would look for a component type called
    // GameObject.
    if (op == "GameObject.SetActive") {
      kind = OpArg::Kind::Bool;
    } else if (size_t dot = op.find('.'); dot != std::string::npos) {
      std::string typeName = op.substr(0, dot);
      opName = op.substr(dot + 1);
      const TypeInfo* type = Engine::Current().registry().Find(typeName);
      if (!type) opAt.Error("unknown component type \"" + typeName + "\" in operation \"" + op + "\"");
      // The first live component that is of the type, or derived from it, is taken; later ones
      // cannot be reached this way.
      for (auto& c : target->components())
        if (!c->destroyed() && IsOfType(*c, *type)) {
          component = c.get();
          break;
        }
      if (!component)
        opAt.Error("\"" + targetPath + "\" has no " + typeName + " component (it has: " + ComponentList(*target) + ")");
      // Looked up on the component's actual type, so an operation that a derived type adds can be
      // used under the name of its base.
      const OpInfo* info = component->type()->FindOp(opName);
      if (!info) opAt.Error("unknown operation \"" + opName + "\" on " + typeName);
      kind = info->arg;
      opInfo = info;
    } else {
      const OpInfo* info = nullptr;
      // Without a type name, the first live component that has the operation wins. Writing
      // "Type.Op" picks another one.
      for (auto& c : target->components())
        if (!c->destroyed() && c->type() && (info = c->type()->FindOp(op))) {
          component = c.get();
          break;
        }
      if (!info)
        opAt.Error("unknown operation \"" + op + "\": no component of \"" + targetPath +
                   "\" has it (it has: " + ComponentList(*target) + ")");
      kind = info->arg;
      opInfo = info;
    }

    OpArg arg;
    arg.kind = kind;
    // A null argument counts as none. An object operation then gets no object, while a boolean,
    // number or string operation fails.
    const bool hasArg = entry.value_.contains("arg") && !entry.value_["arg"].is_null();
    const std::string takes = "operation \"" + op + "\" takes " + ArgKindText(kind);
    if (kind == OpArg::Kind::None) {
      if (hasArg) entry.At("arg").Error(takes + ", got " + JsonKind(entry.value_["arg"]));
    } else if (kind == OpArg::Kind::Object) {
      if (hasArg) arg.object = entry.At("arg").ReadObject();
    } else {
      if (!hasArg) entry.Error(takes + ", and none is given");
      JsonContentReader a = entry.At("arg");
      const Json& v = a.value_;
      // An integer fits a number argument, so 2 is fine for Float, but 2.5 does not fit Int.
      // Tested before reading so that the message can name the operation.
      bool fits = (kind == OpArg::Kind::Bool && v.is_boolean()) || (kind == OpArg::Kind::Int && v.is_number_integer()) ||
                  (kind == OpArg::Kind::Float && v.is_number()) || (kind == OpArg::Kind::String && v.is_string());
      if (!fits) a.Error(takes + ", got " + JsonKind(v));
      if (kind == OpArg::Kind::Bool) a.Read(arg.b);
      if (kind == OpArg::Kind::Int) a.Read(arg.i);
      if (kind == OpArg::Kind::Float) a.Read(arg.f);
      if (kind == OpArg::Kind::String) a.Read(arg.s);
      // A string that names an asset is checked now, so that a wrong name fails the load.
      if (opInfo && opInfo->argAsset && kind == OpArg::Kind::String) a.CheckAsset(*opInfo->argAsset, arg.s);
    }

    Event::Binding binding;
    if (!component) {
      binding.object = target;
      // Holds a Ref and not a pointer, because the target may be gone by the time the event fires;
      // the call then does nothing.
      binding.call = [object = Ref<GameObject>(target), active = arg.b] {
        if (GameObject* go = object.Get()) go->SetActive(active);
      };
    } else {
      binding.target = component;
      // opName has lost its type prefix here, and the argument is copied into the call, so nothing
      // depends on this reader afterwards.
      binding.call = [target = Ref<Component>(component), opName, arg] {
        if (Component* c = target.Get()) CallOperation(*c, opName, arg);
      };
    }
    out.AddBinding(std::move(binding));
  }
}

void JsonContentReader::ReadList(const std::function<void(size_t)>& resize,
                                 const std::function<void(size_t, ContentReader&)>& element) {
  if (!value_.is_array()) Expected("a list");
  // Sized before the first element is read, since the callback is given just an index to write to.
  resize(value_.size());
  for (size_t i = 0; i < value_.size(); ++i) {
    JsonContentReader e = At(i);
    element(i, e);
  }
}

// Fields that are not written keep the values the record came with. An unknown key is a fault, and
// the member reader is made before that test so the message points at the key.
void JsonContentReader::ReadRecord(const RecordInfo& info, void* record) {
  if (!value_.is_object()) Expected("an object (a " + info.name + ")");
  for (auto it = value_.begin(); it != value_.end(); ++it) {
    auto field = info.fields.find(it.key());
    JsonContentReader member(*this, it.value(), it.key());
    if (field == info.fields.end()) member.Error("unknown field \"" + it.key() + "\" on " + info.name);
    field->second.read(record, member);
  }
}

// Names are matched exactly, including case. The ones passed over are gathered on the way, so on a
// mismatch the message lists all of them.
int JsonContentReader::ReadEnum(const EnumInfo& info) {
  if (!value_.is_string()) Expected("a name of " + info.name);
  const std::string& name = value_.get_ref<const std::string&>();
  std::string names;
  for (auto& [n, v] : info.values) {
    if (n == name) return v;
    names += (names.empty() ? "" : ", ") + n;
  }
  Error("unknown value \"" + name + "\" for " + info.name + " (one of: " + names + ")");
}

}  // namespace prowl
