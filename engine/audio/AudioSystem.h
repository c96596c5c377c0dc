#pragma once
// Decides what sounds: voices of the sources, how long each lasts, the
// master volume. Talks to one AudioDevice (headless unless replaced).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "platform/audio.h"

namespace prowl {

class HeadlessAudioDevice;

class AudioSystem final : public System {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // Replaces the device; voices sounding on the old one are dropped.
  void SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }
  // The recorder when the device is the headless one, else nullptr.
  HeadlessAudioDevice* headless() const { return headless_; }
  // Every sound started on the headless device (empty on another device).
  const std::vector<PlayedSound>& played() const;

  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

  // Starts a voice for the source. `main` is the voice of Play(): a new one
  // replaces the old; one-shots only add.
  void StartVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool main, bool loop);
  void StopSource(AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  size_t voiceCount() const { return voices_.size(); }

  void Animate(float dt, float unscaledDt) override;
  void OnComponentDestroyed(Component& c) override;

 private:
  struct Voice {
    AudioDevice::VoiceId id;
    const AudioSource* source;
    bool main;
    bool loop;
    float remaining;
    int64_t startFrame;
  };
  void StopWhere(const AudioSource& source, bool mainOnly);

  std::unique_ptr<AudioDevice> device_;
  HeadlessAudioDevice* headless_ = nullptr;
  std::vector<Voice> voices_;
  AudioDevice::VoiceId nextVoice_ = 1;
  float masterVolume_ = 1.0f;
};

}  // namespace prowl
