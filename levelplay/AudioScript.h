#pragma once
// The game's short sound cues. Every cue is a one-shot on the one source of
// this object, so cues overlap and never cut each other off. Loudness is the
// listener's master volume; this component has none of its own.
#include "platform/audio.h"
#include "platform/engine.h"

namespace prowl {

class Registry;

class AudioScript : public Component {
 public:
  // The cue player of the current scene; empty once that scene is gone.
  static Ref<AudioScript> instance;

  // --- Content: one clip per cue (an empty clip plays nothing) ---
  AudioClip buttonclick;
  AudioClip levelCompletedSound;
  AudioClip levelFailedSound;
  AudioClip TextTypeSound;
  AudioClip coincalculationSound;
  AudioClip RoarSound;
  AudioClip starCoinSound;
  AudioClip AttackSound;
  AudioClip ComboattackSound;
  AudioClip hitSound;
  AudioClip jumpupsound;
  AudioClip jumplandsound;

  // The source on this object (added at creation when there is none).
  Ref<AudioSource> audiosource;

  void PlayClickSound();
  void PlayRoarSound();
  void PlayLevelCompletedSound();
  void PlayLevelFailedSound();
  void PlayCoinCaluclationSound();
  void playHitSound();
  void PlayTypeSound();
  void PlaystarCoinSound();
  void PlayAttackSound();
  void PlayComboAttackSound();
  void PlayJumpUpSound();
  void PlayJumpLandSound();
  // A disabled source keeps every cue silent.
  void EnableAudioSource();
  void DisableAudioSource();

  void Awake() override;

  static void Register(Registry& registry);

 private:
  void Play(const AudioClip& clip);
};

}  // namespace prowl
