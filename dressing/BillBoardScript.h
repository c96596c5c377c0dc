#pragma once
// Turns an object (a label, a health bar) to face the same way as the main
// camera, after every frame's updates.
#include "platform/engine.h"

namespace prowl {

class Registry;

class BillBoardScript : public Component {
 public:
  // The main camera's transform, taken before the first frame; empty when
  // the scene has no camera then.
  Ref<GameObject> cam;

  void Start() override;
  void LateUpdate() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
