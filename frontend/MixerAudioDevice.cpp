/*
 * Plays voices through SDL_mixer, with clips synthesized on first use and kept until the device is
 * destroyed. Open brings up SDL audio and hands out a device only once the output format matches
 * the samples. StartVoice lets the mixer pick a free channel and notes the voice in channels_,
 * which StopVoice and SetMasterVolume search, since callers know voices and not channels.
 */
#include "frontend/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "frontend/ClipSynth.h"

namespace prowl::frontend {

namespace {
constexpr int kChannels = 32;
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "prowl: no sound: %s (set SDL_AUDIODRIVER=dummy to silence this)\n", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(kSynthRate, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "prowl: no sound: %s\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The mixer may settle on another format than the one asked for, and raw chunks play without
  // conversion, so a mismatch would distort every clip.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate != kSynthRate || format != AUDIO_S16SYS || channels != 2) {
    std::fprintf(stderr, "prowl: no sound: the audio device does not take 44.1 kHz 16-bit stereo\n");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  auto device = std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
  device->channels_.resize(kChannels);
  return device;
}

MixerAudioDevice::~MixerAudioDevice() {
  Mix_HaltChannel(-1);
  // Channels are halted first so none still reads a chunk. Freeing a quick-loaded chunk leaves the
  // samples alone; the Clip's vector releases them.
  for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudioDevice::Clip& MixerAudioDevice::ClipFor(const std::string& name) {
  Clip& clip = clips_[name];
  if (!clip.chunk) {
    clip.samples = SynthesizeClip(name);
    // QuickLoad keeps pointing at our buffer, which lives as long as the clip.
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                   static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
  }
  return clip;
}

float MixerAudioDevice::ClipLength(const std::string& clip) {
  // Samples are interleaved left and right: 88200 of them make 44100 frames, one second at 44.1
  // kHz.
  return static_cast<float>(ClipFor(clip).samples.size() / 2) / kSynthRate;
}

void MixerAudioDevice::StartVoice(VoiceId voice, const PlayedSound& sound) {
  Clip& clip = ClipFor(sound.clip);
  if (!clip.chunk) return;
  const int channel = Mix_PlayChannel(-1, clip.chunk, sound.loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;  // every channel busy: dropped
  // The volume arrives with the master included. Dividing it out lets SetMasterVolume rescale it:
  // 0.4 at master 0.5 is kept as 0.8, and a master of 0.25 then gives 0.2.
  const float raw = master_ > 0 ? sound.volume / master_ : 0.0f;
  channels_[channel] = {voice, raw};
  Mix_Volume(channel, static_cast<int>(sound.volume * MIX_MAX_VOLUME));
}

void MixerAudioDevice::StopVoice(VoiceId voice) {
  for (size_t c = 0; c < channels_.size(); ++c)
    if (channels_[c].voice == voice) {
      Mix_HaltChannel(static_cast<int>(c));
      channels_[c] = {};
    }
}

void MixerAudioDevice::SetMasterVolume(float volume) {
  master_ = volume;
  for (size_t c = 0; c < channels_.size(); ++c)
    if (channels_[c].voice != 0) Mix_Volume(static_cast<int>(c), static_cast<int>(channels_[c].volume * master_ * MIX_MAX_VOLUME));
}

}  // namespace prowl::frontend
