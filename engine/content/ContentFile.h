#pragma once
// One parsed content file (a scene, a prefab, the build order) and the error
// type of the loader. Internal to engine/content: JSON stays in here.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace prowl {

// Plain (sorted) objects: faster to parse than the ordered kind, and scenes
// are large. Keys are met in name order.
using Json = nlohmann::json;

// Thrown inside a load and caught at its edge; the text is the whole message
// ("<file>: <JSON pointer>: <what>").
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ContentFile {
 public:
  // Reads and parses contentDir/relativeName. Throws ContentError when the
  // file is missing or is not JSON.
  static std::shared_ptr<const ContentFile> Read(const std::filesystem::path& contentDir,
                                                 const std::string& relativeName);
  static std::shared_ptr<const ContentFile> Parse(const std::string& relativeName, const std::string& text);

  // Relative to the content folder, as messages name it: "scenes/Start.json".
  const std::string& name() const { return name_; }
  const Json& root() const { return root_; }

  // Throws "<file>: <pointer>: <what>" as one line: a very long pointer is
  // shortened in the middle, control characters are escaped.
  [[noreturn]] void Fail(const std::string& pointer, const std::string& what) const;

 private:
  ContentFile(std::string name, Json root) : name_(std::move(name)), root_(std::move(root)) {}
  std::string name_;
  Json root_;
};

// Reads all of path into text when it is a regular file of at most
// kMaxContentFileBytes. A directory, a FIFO or a device fails with reason set
// ("a directory, not a regular file"): never blocks, never throws.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t{64} << 20;
bool ReadRegularFile(const std::filesystem::path& path, std::string& text, std::string& reason);

// A pointer of at most a few steps at each end, "/...(<n> more)/" between,
// when it is longer than messages can show on one line.
std::string ShortPointer(const std::string& pointer);

// JSON pointer of a member or an element under base.
std::string JsonPointer(const std::string& base, std::string_view key);
std::string JsonPointer(const std::string& base, size_t index);
// "a string", "an integer", "null"...: what a value is, for messages.
std::string JsonKind(const Json& value);

}  // namespace prowl
