#pragma once
// A health bar: a slider whose fill colour follows a gradient. Used by the
// tiger's two health components and by creatures.
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace prowl {

class Image;
class Registry;
class Slider;

class HealthBarScript : public Component {
 public:
  // --- Content ---
  Ref<Slider> slider;
  Ref<Image> filler;  // the slider's fill
  Gradient colorGradient;  // over the bar's 0..1

  // Maximum and value = max; fill = gradient at 1.
  void SetMaxHealth(int max);
  // Eases the value to `health` over kBarTweenSeconds (not rounded on the
  // way). The fill takes the gradient at the value the bar shows now, before
  // the tween moves it: the colour trails the bar by one call.
  void SetHealth(int health);

  static constexpr float kBarTweenSeconds = 0.5f;

  static void Register(Registry& registry);

 private:
  Tween tween_;  // the running ease, replaced by the next SetHealth
};

}  // namespace prowl
