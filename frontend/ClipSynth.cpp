/*
 * Builds a clip as a mono buffer of doubles and turns it into 16-bit stereo at the end. Compose
 * picks a recipe by name, and its short cues are lists of tones that Render mixes by adding into
 * the buffer, so overlapping tones sum. The wind loop is written sample by sample instead. One
 * noise generator, freshly seeded for each clip, runs through all its tones in order, so
 * reordering tones changes the noise they get.
 */
#include "frontend/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace prowl::frontend {

namespace {

constexpr double kTau = 6.283185307179586;

struct Tone {
  double freq;      // Hz at the start
  double freqEnd;   // Hz at the end (a sweep)
  double seconds;
  double volume;
  double noise;     // 0 pure tone .. 1 pure noise
};

// Deterministic noise: the same clip every run.
struct Noise {
  // The xorshift state must start non-zero, because zero would map to itself and give constant
  // output.
  uint32_t s = 0x9E3779B9u;
  double Next() {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    return (s / 4294967295.0) * 2 - 1;
  }
};

// The phase is summed step by step so that a sweep stays continuous while its frequency moves:
// 1400 to 900 Hz passes 1150 halfway. The buffer grows to fit the tone's end and never shrinks.
void Render(std::vector<double>& out, double startSec, const Tone& t, Noise& noise) {
  const size_t start = static_cast<size_t>(startSec * kSynthRate);
  const size_t n = static_cast<size_t>(t.seconds * kSynthRate);
  if (out.size() < start + n) out.resize(start + n, 0.0);
  double phase = 0, lp = 0;
  for (size_t i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(n);
    const double f = t.freq + (t.freqEnd - t.freq) * u;
    phase += kTau * f / kSynthRate;
    // Quick attack, smooth decay: no clicks at either end.
    const double env = std::min(1.0, u * 40) * std::pow(1 - u, 1.6);
    // A one-pole low-pass dulls the noise and lowers its level, which the factor 2.5 below raises
    // again.
    lp += (noise.Next() - lp) * 0.25;
    const double s = (1 - t.noise) * std::sin(phase) + t.noise * lp * 2.5;
    out[start + i] += s * env * t.volume;
  }
}

std::vector<double> Compose(const std::string& name) {
  std::vector<double> m;
  Noise noise;
  auto at = [&](double sec, Tone t) { Render(m, sec, t, noise); };
  if (name == "click") {
    at(0, {1400, 900, 0.05, 0.5, 0.1});
  } else if (name == "type") {
    at(0, {2400, 2000, 0.03, 0.25, 0.5});
  } else if (name == "coin_count" || name == "star") {
    const double base = name == "star" ? 1320 : 1760;
    at(0, {base, base, 0.09, 0.35, 0});
    // Starts 0.02 s before the first note ends, so the two overlap; for star it is 1980 Hz.
    at(0.07, {base * 1.5, base * 1.5, 0.16, 0.35, 0});
  } else if (name == "level_completed") {
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) at(i * 0.14, {notes[i], notes[i], i == 3 ? 0.7 : 0.2, 0.4, 0});
  } else if (name == "level_failed") {
    const double notes[] = {392.0, 349.23, 311.13, 261.63};
    for (int i = 0; i < 4; ++i) at(i * 0.2, {notes[i], notes[i] * 0.98, i == 3 ? 0.8 : 0.25, 0.4, 0});
  } else if (name == "roar") {
    at(0, {110, 70, 1.2, 0.6, 0.55});
    at(0, {220, 140, 1.1, 0.25, 0.2});
  } else if (name == "attack" || name == "combo") {
    at(0, {300, 120, 0.25, 0.6, 0.7});
    if (name == "combo") at(0.15, {360, 140, 0.3, 0.6, 0.7});
  } else if (name == "hit") {
    at(0, {180, 60, 0.18, 0.7, 0.6});
  } else if (name == "jump_up") {
    at(0, {250, 500, 0.15, 0.35, 0.3});
  } else if (name == "jump_land") {
    at(0, {140, 60, 0.14, 0.5, 0.8});
  } else if (name.find("theme") != std::string::npos || name.find("wind") != std::string::npos) {
    // Eight seconds of wind with a slow swell. One more second is made and
    // cross-faded into the start, so the loop point joins two samples that
    // were neighbours.
    const size_t len = static_cast<size_t>(8.0 * kSynthRate);
    const size_t fade = static_cast<size_t>(kSynthRate);
    std::vector<double> x(len + fade);
    double lp = 0, lp2 = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      const double t = static_cast<double>(i) / kSynthRate;
      lp += (noise.Next() - lp) * 0.02;
      lp2 += (lp - lp2) * 0.05;
      const double swell = 0.55 + 0.45 * std::sin(kTau * t / 8.0);
      x[i] = lp2 * 3 * swell + 0.04 * std::sin(kTau * 110 * t);
    }
    // Keeps eight seconds. The swell and the 110 Hz hum fit whole cycles into that length, so it
    // is the noise that needs the cross-fade.
    m.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(len));
    for (size_t i = 0; i < fade; ++i) {
      const double k = static_cast<double>(i) / static_cast<double>(fade);
      m[i] = x[i] * k + x[i + len] * (1 - k);
    }
  } else {
    // Any other cue: a short blip at a pitch from its name.
    const size_t h = std::hash<std::string>{}(name);
    // Falls in 400 to 1199 Hz: a hash of 1650 leaves 50, giving 450 Hz.
    const double f = 400 + static_cast<double>(h % 800);
    at(0, {f, f * 0.8, 0.12, 0.35, 0.1});
  }
  return m;
}

}  // namespace

std::vector<int16_t> SynthesizeClip(const std::string& name) {
  const std::vector<double> mono = Compose(name);
  std::vector<int16_t> out(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) {
    // Summed tones can pass 1, so they are clamped before the cast: 1.3 becomes 32000, and 0.5
    // becomes 16000.
    const double v = std::clamp(mono[i], -1.0, 1.0) * 32000;
    out[2 * i] = out[2 * i + 1] = static_cast<int16_t>(v);
  }
  return out;
}

}  // namespace prowl::frontend
