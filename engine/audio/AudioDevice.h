#pragma once
// Where sounds go: the headless recorder here, the SDL_mixer output on
// desktop. The AudioSystem decides what plays and for how long; a device
// only starts and stops voices.
#include <cstdint>
#include <string>

namespace prowl {

// One sound handed to a device.
struct PlayedSound {
  std::string clip;
  std::string source;  // name of the source's object
  int64_t frame = 0;   // Time::frameCount() when it started
  float volume = 0;    // source volume x one-shot scale x master volume
  bool oneShot = false;
  bool loop = false;
};

class AudioDevice {
 public:
  using VoiceId = uint64_t;
  virtual ~AudioDevice() = default;
  // Seconds the clip lasts at normal speed.
  virtual float ClipLength(const std::string& clip) = 0;
  virtual void StartVoice(VoiceId voice, const PlayedSound& sound) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  // Scales every voice, the ones sounding now included.
  virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace prowl
