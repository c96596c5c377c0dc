#pragma once
// Scrolls the main texture of the water's material along v, a step of
// speed x 0.1 every 0.01 s of game time, wrapping to 0 at 100000 so the
// offset never loses float precision.
#include "platform/engine.h"

namespace prowl {

class Registry;
class Renderer;

class WaterMover : public Component {
 public:
  // The renderer whose material scrolls; when empty, the renderer on this
  // object.
  Ref<Renderer> mat;
  float speed = 1;

  static constexpr float kPeriod = 0.01f;
  static constexpr float kWrap = 100000.0f;

  void Start() override;
  void Animate();

  static void Register(Registry& registry);
};

}  // namespace prowl
