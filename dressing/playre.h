#pragma once
// Test component: logs the name of every object it collides with.
#include "platform/engine.h"

namespace prowl {

class Registry;

class playre : public Component {
 public:
  void OnCollisionEnter(Collision& collision) override;

  static void Register(Registry& registry);
};

}  // namespace prowl
