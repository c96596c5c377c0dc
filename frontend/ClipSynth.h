#pragma once
// The game's sound clips, made in code: short tones, noise bursts and a
// wind loop, so no sound file from elsewhere ships with the game. Pure
// functions of the clip name, tested without an audio device.
#include <cstdint>
#include <string>
#include <vector>

namespace prowl::frontend {

inline constexpr int kSynthRate = 44100;

// Interleaved stereo 16-bit samples at kSynthRate. Every name gives a clip:
// the known cue names their own sound, any other a short blip whose pitch
// follows the name.
std::vector<int16_t> SynthesizeClip(const std::string& name);

}  // namespace prowl::frontend
