/*
 * Turns a source's calls into voices of the current engine's AudioSystem, which alone knows what
 * is playing.
 */
#include "engine/audio/AudioSystem.h"

namespace prowl {

namespace {
AudioSystem& Audio() { return Engine::Current().GetSystem<AudioSystem>(); }
}  // namespace

void AudioSource::Play() {
  if (clip.empty() || !isActiveAndEnabled()) return;
  // Started as the main voice, so a second Play() cuts off the first but leaves one-shots
  // sounding.
  Audio().StartVoice(*this, clip, 1.0f, true, loop);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (oneShot.empty() || !isActiveAndEnabled()) return;
  Audio().StartVoice(*this, oneShot, volumeScale, false, false);
}

// Ends the source's one-shots as well as its main voice.
void AudioSource::Stop() { Audio().StopSource(*this); }

bool AudioSource::isPlaying() const { return Audio().IsPlaying(*this); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// A silenced source does not keep sounding behind the game's back.
void AudioSource::OnDisable() { Stop(); }

}  // namespace prowl
