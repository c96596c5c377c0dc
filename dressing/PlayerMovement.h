#pragma once
// Test component: walks an object with W, A, S, D along its own forward and
// left directions and turns it by "Mouse X" about the world up axis.
#include "platform/engine.h"

namespace prowl {

class Registry;

class PlayerMovement : public Component {
 public:
  float movementSpeed = 10;  // units per second
  float lookatspeed = 5;     // degrees per unit of "Mouse X", per frame

  void Update() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
