#pragma once
// The desktop's sound output: voices on SDL_mixer channels, clips made by
// ClipSynth the first time each name plays.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace prowl::frontend {

class MixerAudioDevice final : public AudioDevice {
 public:
  // nullptr (and a line on stderr) when no audio device opens; the game
  // then keeps the headless recorder. SDL_AUDIODRIVER=dummy gives a device
  // that plays into nothing.
  static std::unique_ptr<MixerAudioDevice> Open();
  ~MixerAudioDevice() override;

  float ClipLength(const std::string& clip) override;
  void StartVoice(VoiceId voice, const PlayedSound& sound) override;
  void StopVoice(VoiceId voice) override;
  void SetMasterVolume(float volume) override;

 private:
  MixerAudioDevice() = default;
  struct Clip {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  struct Channel {
    VoiceId voice = 0;
    float volume = 0;  // without the master volume
  };
  Clip& ClipFor(const std::string& name);

  std::unordered_map<std::string, Clip> clips_;
  std::vector<Channel> channels_;
  float master_ = 1;
};

}  // namespace prowl::frontend
