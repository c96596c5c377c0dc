#pragma once
// A smooth follow camera, moved in the physics step so it keeps pace with
// what it follows. CameraFollow1 is the same camera under a second name
// that older scenes use.
#include "platform/engine.h"

namespace prowl {

class Registry;

class CameraFollow : public Component {
 public:
  Ref<GameObject> target;
  Vector3 offset;
  float somoothSpeed = 0.125f;

  void FixedUpdate() override;

  static void Register(Registry& registry);
};

class CameraFollow1 : public CameraFollow {};

}  // namespace prowl
