#pragma once
// Records every sound instead of playing it, for tests and the headless
// program. Clip lengths are whatever the test says (one second otherwise).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace prowl {

class HeadlessAudioDevice final : public AudioDevice {
 public:
  static constexpr float kDefaultClipSeconds = 1.0f;

  float ClipLength(const std::string& clip) override;
  void StartVoice(VoiceId voice, const PlayedSound& sound) override;
  void StopVoice(VoiceId voice) override;
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }

  void SetClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }
  const std::vector<PlayedSound>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  size_t voicesSounding() const { return sounding_.size(); }
  float masterVolume() const { return masterVolume_; }

 private:
  std::unordered_map<std::string, float> lengths_;
  std::vector<PlayedSound> played_;
  std::vector<VoiceId> sounding_;
  float masterVolume_ = 1.0f;
};

}  // namespace prowl
