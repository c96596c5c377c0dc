#pragma once
// The scenes of content/build.json by build position.
#include <filesystem>
#include <string>
#include <vector>

namespace prowl {

class BuildOrder {
 public:
  // A fault (no file, bad JSON, no scenes, a name twice, a scene with no
  // file under scenes/) leaves the order empty and
  // keeps the message in error().
  static BuildOrder Read(const std::filesystem::path& contentDir);

  const std::vector<std::string>& scenes() const { return scenes_; }
  // -1 when the scene is not in the order.
  int IndexOf(const std::string& name) const;
  const std::string& error() const { return error_; }

 private:
  std::vector<std::string> scenes_;
  std::string error_;
};

}  // namespace prowl
