#pragma once
// A value curve over time: keyframes joined by cubic Hermite segments,
// flat before the first key and after the last one.
//
// Content writes a curve as a list of keys, each [time, value] or
// [time, value, inTangent, outTangent]; keys are sorted by time on load.
#include <algorithm>
#include <vector>

#include "platform/registry.h"

namespace prowl {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

struct AnimationCurve {
  std::vector<Keyframe> keys;  // sorted by time

  float Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inTangent;
  }
};

inline void ReadContent(ContentReader& r, AnimationCurve& out) {
  r.ReadList([&](size_t n) { out.keys.assign(n, Keyframe{}); },
             [&](size_t i, ContentReader& key) {
               std::vector<float> v;
               key.ReadList([&](size_t n) { v.resize(n); }, [&](size_t j, ContentReader& e) { e.Read(v[j]); });
               if (v.size() != 2 && v.size() != 4) key.Fail("a key [time, value] or [time, value, inTangent, outTangent]");
               out.keys[i] = {v[0], v[1], v.size() == 4 ? v[2] : 0.0f, v.size() == 4 ? v[3] : 0.0f};
             });
  std::stable_sort(out.keys.begin(), out.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace prowl
