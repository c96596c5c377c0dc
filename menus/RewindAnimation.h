#pragma once
// An OK button's closer: plays the first child's entry animation backwards,
// then hides this object after the animation's full length.
#include "platform/engine.h"
#include "platform/timing.h"

namespace prowl {

class TweenAnimation;
class Registry;

class RewindAnimation : public Component {
 public:
  // --- Content ---
  bool playSound = false;  // kept for the content; nothing reads it

  void Start() override;

  void OkButtonFun();

  static void Register(Registry& registry);

 private:
  Sequence waitforDisable();
  float length = 0;
  Ref<TweenAnimation> rewindTween;
};

}  // namespace prowl
