#pragma once
// Test component: moves an object towards a target by a tween, by
// interpolation or at constant speed (chosen by its switches), and counts
// up to 8 in a label, once a second.
#include "platform/engine.h"

namespace prowl {

class Registry;
class Text;

class testcollision : public Component {
 public:
  Ref<GameObject> target;
  bool useTween = false;
  bool useLerp = false;
  bool useMoveTowards = false;
  float speed = 20;          // units per second (constant speed), rate (interpolation)
  float tweenDuration = 1;   // seconds
  Ref<Text> label;
  int count = 0;

  static constexpr int kMaxCount = 8;

  void Start() override;
  void Update() override;
  void CountUp();

  static void Register(Registry& registry);
};

}  // namespace prowl
