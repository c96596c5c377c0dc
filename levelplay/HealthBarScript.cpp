/*
 * Turns whole-number health into a slider position and a fill colour. SetMaxHealth sets the range
 * and fills the bar at once, and SetHealth then eases it to each new value. Both work through one
 * tween handle, so an earlier ease is stopped before the bar is moved again.
 */
#include "levelplay/HealthBarScript.h"

#include "platform/app.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace prowl {

void HealthBarScript::SetMaxHealth(int max) {
  Slider* s = slider.Get();
  if (!s) {
    Log::Warning("HealthBarScript on \"" + gameObject().name() + "\": no slider");
    return;
  }
  // An ease still running would pull the bar away from the full value set below.
  tween_.Kill();
  s->SetMaxValue(static_cast<float>(max));
  s->SetValue(static_cast<float>(max));
  if (Image* fill = filler.Get()) fill->color = colorGradient.Evaluate(1.0f);
}

void HealthBarScript::SetHealth(int health) {
  Slider* s = slider.Get();
  if (!s) {
    Log::Warning("HealthBarScript on \"" + gameObject().name() + "\": no slider");
    return;
  }
  // Colour first: it is read from the value shown now.
  if (Image* fill = filler.Get()) fill->color = colorGradient.Evaluate(s->normalizedValue());
  // A newer value takes over from an ease still running.
  tween_.Kill();
  tween_ = Tweens::Value(*s, static_cast<float>(health), kBarTweenSeconds, false);
}

void HealthBarScript::Register(Registry& registry) {
  registry.Component<HealthBarScript>("HealthBarScript")
      .Field("slider", &HealthBarScript::slider)
      .Field("filler", &HealthBarScript::filler)
      .Field("colorGradient", &HealthBarScript::colorGradient)
      .Op("SetMaxHealth", &HealthBarScript::SetMaxHealth)
      .Op("SetHealth", &HealthBarScript::SetHealth);
}

}  // namespace prowl
