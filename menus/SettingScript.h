#pragma once
// The settings panel: master volume and graphics quality, both stored.
#include "platform/engine.h"

namespace prowl {

class Slider;
class Registry;

class SettingScript : public Component {
 public:
  // --- Content ---
  Ref<Slider> audioSlider;  // range expected 0..1

  void Awake() override;
  void Start() override;

  void ChangeSound(float vol);
  void SetQuality(int index);

  static void Register(Registry& registry);
};

}  // namespace prowl
