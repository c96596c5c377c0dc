/*
 * Keeps the descriptions of component types, records and enums, along with the checks for asset
 * names, and answers lookups from them. The Add methods and SetAssetCheck fill the tables; the
 * Find methods give null for what was not registered. Operations and fields are searched up the
 * chain of base types, which is how CallOperation finds what to run. The free functions work on
 * the registry of the current Engine.
 */
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/PrefabData.h"
#include "platform/app.h"

namespace prowl {

// byName owns each TypeInfo and byType only points at it. The infos sit behind unique_ptr, so
// their addresses hold while the tables grow.
struct Registry::Tables {
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
  std::unordered_map<std::type_index, std::unique_ptr<RecordInfo>> records;
  std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums;
  std::map<AssetKind, AssetCheck> assetChecks;
};

Registry::Registry() : tables_(std::make_unique<Tables>()) {}
// Defined here because destroying the unique_ptr needs Tables to be a complete type.
Registry::~Registry() = default;

TypeInfo& Registry::Add(const std::string& name, std::type_index type) {
  auto& slot = tables_->byName[name];
  // Adding a name again reuses its TypeInfo, so pointers handed out earlier stay valid.
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = name;
  slot->type = type;
  tables_->byType[type] = slot.get();
  return *slot;
}

RecordInfo& Registry::AddRecord(const std::string& name, std::type_index type) {
  auto& slot = tables_->records[type];
  if (!slot) slot = std::make_unique<RecordInfo>();
  slot->name = name;
  return *slot;
}

EnumInfo& Registry::AddEnum(const std::string& name, std::type_index type) {
  auto& slot = tables_->enums[type];
  if (!slot) slot = std::make_unique<EnumInfo>();
  slot->name = name;
  // A repeated registration starts from an empty list instead of adding to the old values.
  slot->values.clear();
  return *slot;
}

void Registry::SetAssetCheck(AssetKind kind, AssetCheck check) { tables_->assetChecks[kind] = std::move(check); }

// Returns the complaint as text, empty when there is none. An empty name passes as no asset at
// all, but a name of a kind without a check is reported as unknown.
std::string Registry::CheckAsset(AssetKind kind, const std::string& name) const {
  if (name.empty()) return {};
  auto it = tables_->assetChecks.find(kind);
  if (it == tables_->assetChecks.end() || !it->second)
    return std::string("unknown ") + AssetKindText(kind) + " \"" + name + "\" (this program knows no " +
           AssetKindText(kind) + "s)";
  return it->second(name);
}

const char* AssetKindText(AssetKind kind) {
  switch (kind) {
    case AssetKind::AudioClip:
      return "audio clip";
    case AssetKind::Material:
      return "material";
    case AssetKind::Texture:
      return "texture";
    case AssetKind::Sprite:
      return "sprite";
    case AssetKind::Font:
      return "font";
    case AssetKind::AnimatorController:
      return "animator controller";
  }
  // Reached for a value outside the cases above, so callers get text and not null.
  return "asset";
}

const TypeInfo* Registry::Find(const std::string& name) const {
  auto it = tables_->byName.find(name);
  return it == tables_->byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) const {
  // Matches the exact type; an unregistered class is not found through its base.
  auto it = tables_->byType.find(type);
  return it == tables_->byType.end() ? nullptr : it->second;
}

const RecordInfo* Registry::FindRecord(std::type_index type) const {
  auto it = tables_->records.find(type);
  return it == tables_->records.end() ? nullptr : it->second.get();
}

const EnumInfo* Registry::FindEnum(std::type_index type) const {
  auto it = tables_->enums.find(type);
  return it == tables_->enums.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> Registry::Types() const {
  std::vector<const TypeInfo*> out;
  // The map is ordered, so the types come out sorted by name.
  for (auto& [n, t] : tables_->byName) out.push_back(t.get());
  return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  // Starts at the type itself, so its own field hides a base's field of the same name.
  for (const TypeInfo* t = this; t; t = t->base)
    if (auto it = t->fields.find(n); it != t->fields.end()) return &it->second;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (auto it = t->ops.find(n); it != t->ops.end()) return &it->second;
  return nullptr;
}

Registry& GetRegistry() { return Engine::Current().registry(); }

std::string RegisteredTypeName(std::type_index type) {
  // Works without an engine too, falling back on the compiler's own name for the type, which may
  // be hard to read.
  Engine* e = Engine::TryCurrent();
  if (e)
    if (const TypeInfo* t = e->registry().Find(type)) return t->name;
  return type.name();
}

const RecordInfo* FindRecordInfo(std::type_index type) { return GetRegistry().FindRecord(type); }
const EnumInfo* FindEnumInfo(std::type_index type) { return GetRegistry().FindEnum(type); }

bool CallOperation(Component& component, const std::string& op, const OpArg& arg) {
  const TypeInfo* type = component.type();
  // A component without type information ends in the same error as an unknown operation.
  const OpInfo* info = type ? type->FindOp(op) : nullptr;
  if (!info) {
    Log::Error("no operation \"" + op + "\" on " + component.typeName() + " of \"" + component.gameObject().name() +
               "\"");
    return false;
  }
  // The kinds must be equal, as no conversion is tried; a mismatch is logged and nothing is
  // called.
  if (info->arg != arg.kind) {
    Log::Error("operation \"" + op + "\" on " + component.typeName() + " called with the wrong argument");
    return false;
  }
  info->call(component, arg);
  return true;
}

const std::string& Prefab::name() const {
  // Static, so the reference returned for a Prefab without data outlives the call.
  static const std::string kEmpty;
  return data_ ? data_->name : kEmpty;
}

}  // namespace prowl
