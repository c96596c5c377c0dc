#pragma once
// Makes this object's button non-interactive once a stored flag reads 1.
#include <string>

#include "platform/engine.h"

namespace prowl {

class Registry;

class OnEnableDisableButton : public Component {
 public:
  // --- Content ---
  std::string prefVariable;  // a stored-integer key

  void Update() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
