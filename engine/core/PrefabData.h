#pragma once
// What a Prefab points at. The content loader derives its own description
// of the object tree from it.
#include <string>

namespace prowl {

struct PrefabData {
  virtual ~PrefabData() = default;
  std::string name;
};

}  // namespace prowl
