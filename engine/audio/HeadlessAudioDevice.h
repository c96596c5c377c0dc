#pragma once
// Records every sound instead of playing it (the newest kPlayedCap), for
// tests and the headless program. Clip lengths are whatever the test says (one second otherwise).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/BoundedRecords.h"
#include "engine/audio/AudioDevice.h"

namespace prowl {

class HeadlessAudioDevice final : public AudioDevice {
 public:
  static constexpr float kDefaultClipSeconds = 1.0f;
  static constexpr size_t kPlayedCap = 4096;

  float ClipLength(const std::string& clip) override;
  void StartVoice(VoiceId voice, const PlayedSound& sound) override;
  void StopVoice(VoiceId voice) override;
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }

  void SetClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }
  const std::vector<PlayedSound>& played() const { return played_.items(); }
  uint64_t droppedPlayed() const { return played_.dropped(); }
  void ClearPlayed() { played_.Clear(); }
  size_t voicesSounding() const { return sounding_.size(); }
  float masterVolume() const { return masterVolume_; }

 private:
  std::unordered_map<std::string, float> lengths_;
  BoundedRecords<PlayedSound> played_{kPlayedCap};
  std::vector<VoiceId> sounding_;
  float masterVolume_ = 1.0f;
};

}  // namespace prowl
