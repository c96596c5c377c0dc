#pragma once
// Raises content-bound events when its object is enabled or disabled: how a
// panel shows and hides an ad with itself.
#include "platform/engine.h"

namespace prowl {

class Registry;

class OnEnableDisableScript : public Component {
 public:
  Event onEnableEvent;
  Event onDisableEvent;

  void OnEnable() override;
  void OnDisable() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
