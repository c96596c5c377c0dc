/*
 * Keeps the list of sounding voices and tells the audio device when each starts and stops.
 * StartVoice asks the device for the clip's length, Animate counts that time down frame by frame,
 * and StopWhere ends voices early. Every voice points at its source, so the voices have to go
 * before the source does.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/HeadlessAudioDevice.h"

namespace prowl {

namespace {
// NaN reads as silence rather than poisoning the mix.
float Clamp01(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }
}  // namespace

AudioSystem::AudioSystem() { SetDevice(std::make_unique<HeadlessAudioDevice>()); }
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  // Dropped without StopVoice calls: the ids belong to the old device, which the next line
  // destroys.
  voices_.clear();
  device_ = std::move(device);
  // A non-owning view of device_, null for another kind of device; it has to be refreshed with
  // every replacement.
  headless_ = dynamic_cast<HeadlessAudioDevice*>(device_.get());
  device_->SetMasterVolume(masterVolume_);
}

const std::vector<PlayedSound>& AudioSystem::played() const {
  static const std::vector<PlayedSound> kNone;
  return headless_ ? headless_->played() : kNone;
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = Clamp01(volume);
  device_->SetMasterVolume(masterVolume_);
}

void AudioSystem::StartVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool main, bool loop) {
  if (main) StopWhere(source, true);
  PlayedSound sound;
  sound.clip = clip.name;
  sound.source = source.gameObject().name();
  sound.frame = Engine::Current().frameCount();
  // Each source factor is clamped on its own: volume 0.5 with scale 2 and master 0.5 gives 0.5 x 1
  // x 0.5 = 0.25.
  sound.volume = Clamp01(source.volume) * Clamp01(volumeScale) * masterVolume_;
  sound.oneShot = !main;
  sound.loop = loop;
  Voice v{nextVoice_++, &source, main, loop, device_->ClipLength(clip.name), sound.frame};
  voices_.push_back(v);
  device_->StartVoice(v.id, sound);
}

void AudioSystem::StopWhere(const AudioSource& source, bool mainOnly) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.source != &source || (mainOnly && !v.main)) return false;
    device_->StopVoice(v.id);
    return true;
  });
}

void AudioSystem::StopSource(AudioSource& source) { StopWhere(source, false); }

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == &source; });
}

void AudioSystem::Animate(float, float unscaledDt) {
  // A voice starts sounding when its frame is mixed, so it ages from the
  // next frame on.
  const int64_t frame = Engine::Current().frameCount();
  std::erase_if(voices_, [&](Voice& v) {
    // A one-second clip started in frame 10 with steps of 0.25 s is untouched in frame 10, loses
    // 0.25 in each of frames 11 to 14 and stops in 14. Loops never run out here.
    if (v.loop || v.startFrame >= frame) return false;
    v.remaining -= unscaledDt;
    // The small tolerance absorbs rounding from repeated subtraction, which could otherwise keep a
    // finished voice for one more frame.
    if (v.remaining > 1e-6f) return false;
    device_->StopVoice(v.id);
    return true;
  });
}

void AudioSystem::OnComponentDestroyed(Component& c) {
  // Without this, a voice would keep a dangling pointer, and a new source at the same address
  // would seem to be playing.
  if (auto* source = dynamic_cast<AudioSource*>(&c)) StopWhere(*source, false);
}

}  // namespace prowl
