#pragma once
// ContentReader over one JSON value of a content file. Every fault throws a
// ContentError naming the file, the value's JSON pointer and what was wrong.
#include <memory>
#include <string>

#include "engine/content/ContentFile.h"
#include "platform/registry.h"

namespace prowl {

class ContentLoader;
class RefScope;

struct ReadContext {
  ContentLoader* loader = nullptr;  // for prefabs and templates
  const ContentFile* file = nullptr;
  std::shared_ptr<const RefScope> scope;  // null where references cannot be written
};

class JsonContentReader final : public ContentReader {
 public:
  // The value at pointer.
  JsonContentReader(const ReadContext& context, const Json& value, std::string pointer)
      : context_(context), value_(value), base_(std::move(pointer)) {}
  // A member or an element of parent's value, read while parent lives. Its
  // pointer is only spelled out for a message: most reads never need it.
  JsonContentReader(const JsonContentReader& parent, const Json& value, std::string_view key)
      : context_(parent.context_), value_(value), parent_(&parent), key_(key) {}
  JsonContentReader(const JsonContentReader& parent, const Json& value, size_t index)
      : context_(parent.context_), value_(value), parent_(&parent), index_(index), isIndex_(true) {}
  JsonContentReader(const JsonContentReader&) = delete;

  void Read(bool& out) override;
  void Read(int& out) override;
  void Read(unsigned& out) override;
  void Read(float& out) override;
  void Read(std::string& out) override;
  void Read(Vector2& out) override;
  void Read(Vector3& out) override;
  void Read(Quaternion& out) override;
  void Read(Color& out) override;
  void Read(Gradient& out) override;
  void Read(AnimationCurve& out) override;
  void Read(LayerMask& out) override;
  void Read(Prefab& out) override;
  void Read(Event& out) override;
  GameObject* ReadObject() override;
  void ReadList(const std::function<void(size_t)>& resize,
                const std::function<void(size_t, ContentReader&)>& element) override;
  void ReadRecord(const RecordInfo& info, void* record) override;
  int ReadEnum(const EnumInfo& info) override;
  void CheckAsset(AssetKind kind, const std::string& name) override;
  [[noreturn]] void Fail(const std::string& expected) override;

  // A fault that is not a wrong value type ("unknown field ...").
  [[noreturn]] void Error(const std::string& what) const override;
  // The object named by {"ref": path} at this value; fails when unresolved.
  GameObject* Resolve(const std::string& path) const;
  std::string Pointer() const;
  JsonContentReader At(std::string_view key) const;
  JsonContentReader At(size_t index) const;

 private:
  [[noreturn]] void Expected(const std::string& what) const;
  float Number(size_t index) const;
  // Checks that an object has only the given keys.
  void OnlyKeys(std::initializer_list<std::string_view> keys, const std::string& what) const;
  const std::string& RefPath(const std::string& what) const;

  const ReadContext& context_;
  const Json& value_;
  const JsonContentReader* parent_ = nullptr;
  std::string base_;  // without a parent
  std::string_view key_;
  size_t index_ = 0;
  bool isIndex_ = false;
};

}  // namespace prowl
