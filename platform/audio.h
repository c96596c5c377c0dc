#pragma once
// Sound: clips played on sources, and the listener's master volume.
//
// Playback runs in real time (a paused game still finishes its click
// sounds). The headless program records every sound it was asked to play;
// the desktop program plays them through its audio device.
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <string>

#include "platform/engine.h"

namespace prowl {

class ContentReader;

// A sound asset by name. The empty name is "no clip": playing it does
// nothing and logs nothing, as an unset slot in content should.
struct AudioClip {
  std::string name;

  bool empty() const { return name.empty(); }
  explicit operator bool() const { return !empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

// Content writes a clip as its name: "buttonclick": "click"; the name must be
// one of the audio clips of assets.json.
void ReadContent(ContentReader& reader, AudioClip& clip);

class AudioSource : public Component {
 public:
  // Content fields.
  float volume = 1.0f;  // 0..1, clamped when a sound starts
  AudioClip clip;       // what Play() plays
  bool loop = false;    // Play() repeats until Stop()
  bool playOnAwake = true;  // Play() each time the source becomes active and enabled

  // Starts `clip` from the beginning (restarts it when already playing).
  void Play();
  // Plays a clip once at volume * volumeScale. One-shots overlap freely:
  // they never interrupt each other nor the clip of Play(). A disabled
  // source, an inactive object or an empty clip plays nothing.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
  // Content and buttons call one-shots by clip name.
  void PlayOneShotNamed(const std::string& clipName) { PlayOneShot(AudioClip{clipName}); }
  // Ends everything this source is playing, one-shots included.
  void Stop();
  // True while Play()'s clip or any one-shot of this source still sounds.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
};

// The ear of the scene. Its master volume scales every sound, and is one
// value for the whole program (not per listener).
class AudioListener : public Component {
 public:
  static float volume();
  // Clamped to 0..1.
  static void SetVolume(float volume);
};

}  // namespace prowl
