#pragma once
// Spins an object about its own up axis in real time, so menu props keep
// turning while the game is paused.
#include "platform/engine.h"

namespace prowl {

class Registry;

class PlaneRotator : public Component {
 public:
  float speed = 10;  // degrees per second

  void Update() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
