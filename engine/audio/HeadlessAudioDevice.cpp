/*
 * Stands in for real output by logging each started sound in a capped history and tracking the ids
 * of voices not yet stopped.
 */
#include "engine/audio/HeadlessAudioDevice.h"

#include <algorithm>

namespace prowl {

float HeadlessAudioDevice::ClipLength(const std::string& clip) {
  auto it = lengths_.find(clip);
  return it == lengths_.end() ? kDefaultClipSeconds : it->second;
}

void HeadlessAudioDevice::StartVoice(VoiceId voice, const PlayedSound& sound) {
  played_.Add(sound);
  sounding_.push_back(voice);
}

void HeadlessAudioDevice::StopVoice(VoiceId voice) { std::erase(sounding_, voice); }

}  // namespace prowl
