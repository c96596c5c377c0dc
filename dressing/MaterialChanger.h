#pragma once
// Dresses the tiger model in the skin of the tiger chosen on the tiger
// selection screen.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace prowl {

class Registry;

// One tiger's skin: the materials of its renderer, slot by slot.
struct MaterialData {
  std::vector<std::string> mats;
};

class MaterialChanger : public Component {
 public:
  // One entry per tiger, in the order of the tiger selection.
  std::vector<MaterialData> mats;

  // Logs "tIGERSelection<index>". An empty entry, or an index the table
  // does not reach, leaves the model as the content dressed it.
  void Start() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
