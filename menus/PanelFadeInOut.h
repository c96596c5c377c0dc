#pragma once
// Closes a panel by playing its "scale" and "fade" entry animations
// backwards, then hides it once the animation's full length has passed.
#include "platform/engine.h"
#include "platform/timing.h"

namespace prowl {

class TweenAnimation;
class Registry;

class PanelFadeInOut : public Component {
 public:
  void OnEnable() override;

  void OpenPanel();
  void ClosePanel();

  static void Register(Registry& registry);

 private:
  Sequence ClosePanelbutton();
  float length = 0;
  Ref<TweenAnimation> tween;
};

}  // namespace prowl
