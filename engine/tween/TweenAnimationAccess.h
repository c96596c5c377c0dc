#pragma once
// Engine-side reach into a TweenAnimation: making its tween and reading
// whether it has made one.
#include "platform/tween.h"

namespace prowl {

class TweenAnimationAccess {
 public:
  static bool Created(const TweenAnimation& a) { return a.created_; }
  // Makes the animation's tween, paused, unless it is alive. False (with a
  // logged error) when the target lacks what the animation drives.
  static bool Ensure(TweenAnimation& a);

 private:
  static Tween Build(TweenAnimation& a, bool firstTime);
};

}  // namespace prowl
