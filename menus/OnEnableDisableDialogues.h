#pragma once
// Hides this object once a stored flag reads 1.
#include <string>

#include "platform/engine.h"

namespace prowl {

class Registry;

class OnEnableDisableDialogues : public Component {
 public:
  // --- Content ---
  std::string prefVariable;  // a stored-integer key

  void Update() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
