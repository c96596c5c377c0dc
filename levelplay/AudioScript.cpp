/*
 * Plays the scene's sound cues through a single AudioSource. Awake publishes the component as the
 * shared instance and finds or adds the source; after that each cue method passes its own clip to
 * Play, which fires it as a one-shot. Register exposes the clips and cue methods by name and
 * arranges for the shared instance to be cleared.
 */
#include "levelplay/AudioScript.h"

#include "platform/app.h"
#include "platform/registry.h"

namespace prowl {

Ref<AudioScript> AudioScript::instance;

// If several of these components wake, the last one becomes the instance.
void AudioScript::Awake() {
  instance = this;
  AudioSource* source = GetComponent<AudioSource>();
  // An existing source is reused with its settings, and one is added only when the object has
  // none, so audiosource is filled before cues are needed.
  if (!source) source = gameObject().AddComponent<AudioSource>();
  audiosource = source;
}

// All cues pass through here. When the source reference is empty, the cue is dropped without an
// error.
void AudioScript::Play(const AudioClip& clip) {
  // Empty clips and a disabled source are the source's to silence.
  if (AudioSource* source = audiosource.Get()) source->PlayOneShot(clip);
}

void AudioScript::PlayClickSound() { Play(buttonclick); }
void AudioScript::PlayRoarSound() { Play(RoarSound); }
void AudioScript::PlayLevelCompletedSound() { Play(levelCompletedSound); }
void AudioScript::PlayLevelFailedSound() { Play(levelFailedSound); }
void AudioScript::PlayCoinCaluclationSound() { Play(coincalculationSound); }
void AudioScript::playHitSound() { Play(hitSound); }
void AudioScript::PlayTypeSound() { Play(TextTypeSound); }
void AudioScript::PlaystarCoinSound() { Play(starCoinSound); }
void AudioScript::PlayAttackSound() { Play(AttackSound); }
void AudioScript::PlayComboAttackSound() { Play(ComboattackSound); }
void AudioScript::PlayJumpUpSound() { Play(jumpupsound); }
void AudioScript::PlayJumpLandSound() { Play(jumplandsound); }

// Switches the component's source itself, so it affects all cues at once; like Play, it does
// nothing without a source.
void AudioScript::EnableAudioSource() {
  if (AudioSource* source = audiosource.Get()) source->SetEnabled(true);
}

void AudioScript::DisableAudioSource() {
  if (AudioSource* source = audiosource.Get()) source->SetEnabled(false);
}

// The strings are the names the registry knows these members by, separate from the C++ names.
// Renaming a member does not change its string, and changing a string breaks whatever looks it up.
void AudioScript::Register(Registry& registry) {
  registry.Component<AudioScript>("AudioScript")
      .Field("buttonclick", &AudioScript::buttonclick)
      .Field("levelCompletedSound", &AudioScript::levelCompletedSound)
      .Field("levelFailedSound", &AudioScript::levelFailedSound)
      .Field("TextTypeSound", &AudioScript::TextTypeSound)
      .Field("coincalculationSound", &AudioScript::coincalculationSound)
      .Field("RoarSound", &AudioScript::RoarSound)
      .Field("starCoinSound", &AudioScript::starCoinSound)
      .Field("AttackSound", &AudioScript::AttackSound)
      .Field("ComboattackSound", &AudioScript::ComboattackSound)
      .Field("hitSound", &AudioScript::hitSound)
      .Field("jumpupsound", &AudioScript::jumpupsound)
      .Field("jumplandsound", &AudioScript::jumplandsound)
      .Op("PlayClickSound", &AudioScript::PlayClickSound)
      .Op("PlayRoarSound", &AudioScript::PlayRoarSound)
      .Op("PlayLevelCompletedSound", &AudioScript::PlayLevelCompletedSound)
      .Op("PlayLevelFailedSound", &AudioScript::PlayLevelFailedSound)
      .Op("PlayCoinCaluclationSound", &AudioScript::PlayCoinCaluclationSound)
      .Op("playHitSound", &AudioScript::playHitSound)
      .Op("PlayTypeSound", &AudioScript::PlayTypeSound)
      .Op("PlaystarCoinSound", &AudioScript::PlaystarCoinSound)
      .Op("PlayAttackSound", &AudioScript::PlayAttackSound)
      .Op("PlayComboAttackSound", &AudioScript::PlayComboAttackSound)
      .Op("PlayJumpUpSound", &AudioScript::PlayJumpUpSound)
      .Op("PlayJumpLandSound", &AudioScript::PlayJumpLandSound)
      .Op("EnableAudioSource", &AudioScript::EnableAudioSource)
      .Op("DisableAudioSource", &AudioScript::DisableAudioSource);
  // The instance is static and outlives any one component, so the registry gets a hook to empty
  // it.
  registry.AddStaticReset([] { instance.Reset(); });
}

}  // namespace prowl
