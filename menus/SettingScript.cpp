#include "menus/SettingScript.h"

#include "menus/MenuKeys.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace prowl {

void SettingScript::Awake() {
  // The slider hands its new value over; content events carry fixed arguments only.
  if (Slider* slider = audioSlider)
    slider->onValueChanged.AddListener([self = Ref<SettingScript>(this)] {
      if (SettingScript* s = self; s && s->audioSlider) s->ChangeSound(s->audioSlider->value());
    });
}

void SettingScript::Start() {
  if (Slider* slider = audioSlider) slider->SetValue(PrefsStore::GetFloat(MenuKeys::kSound));
  QualitySettings::SetQualityLevel(PrefsStore::GetInt(MenuKeys::kQuality));
}

void SettingScript::ChangeSound(float vol) {
  AudioListener::SetVolume(vol);
  PrefsStore::SetFloat(MenuKeys::kSound, AudioListener::volume());
}

void SettingScript::SetQuality(int index) {
  QualitySettings::SetQualityLevel(index);
  PrefsStore::SetInt(MenuKeys::kQuality, index);
}

void SettingScript::Register(Registry& registry) {
  registry.Component<SettingScript>("SettingScript")
      .Field("audioSlider", &SettingScript::audioSlider)
      .Op("ChangeSound", &SettingScript::ChangeSound)
      .Op("SetQuality", &SettingScript::SetQuality);
}

}  // namespace prowl
