/*
 * Applies the stored volume and quality at start, then applies and stores each later change. The
 * slider's listener is attached in Awake so that it is already in place when Start sets the
 * slider.
 */
#include "menus/SettingScript.h"

#include "levelplay/PrefsKeys.h"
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
      // Both Refs are tested on each event, since the listener may be called after this component
      // or its slider has gone.
      if (SettingScript* s = self; s && s->audioSlider) s->ChangeSound(s->audioSlider->value());
    });
}

void SettingScript::Start() {
  if (Slider* slider = audioSlider) slider->SetValue(PrefsStore::GetFloat(PrefsKeys::kSound));
  QualitySettings::SetQualityLevel(PrefsStore::GetInt(PrefsKeys::kQuality));
}

void SettingScript::ChangeSound(float vol) {
  AudioListener::SetVolume(vol);
  // The volume is read back, so the store holds what the listener reports rather than the raw
  // argument.
  PrefsStore::SetFloat(PrefsKeys::kSound, AudioListener::volume());
}

void SettingScript::SetQuality(int index) {
  QualitySettings::SetQualityLevel(index);
  PrefsStore::SetInt(PrefsKeys::kQuality, index);
}

void SettingScript::Register(Registry& registry) {
  registry.Component<SettingScript>("SettingScript")
      .Field("audioSlider", &SettingScript::audioSlider)
      .Op("ChangeSound", &SettingScript::ChangeSound)
      .Op("SetQuality", &SettingScript::SetQuality);
}

}  // namespace prowl
