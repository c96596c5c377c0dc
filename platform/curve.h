#pragma once
// Value curves: keys of (time, value, tangents), evaluated as a cubic Hermite
// spline between keys, with wrap modes before the first key and after the
// last.
//
// Content writes a curve as
//   {"keys": [[t, v, in, out], ...], "preWrap": "Clamp", "postWrap": "Loop"}
// where a key may also be [t, v] (flat tangents), key times strictly
// increase, and both wraps are optional (Clamp).
#include <vector>

namespace prowl {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;  // tangents in value per second
};

// Clamp holds the end key's value; Loop repeats the key range; PingPong
// repeats it forwards then backwards.
enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  // Sorted by time. Keys sharing a time make a step: the later one wins.
  std::vector<Keyframe> keys;
  WrapMode preWrapMode = WrapMode::Clamp, postWrapMode = WrapMode::Clamp;

  // 0 without keys; the key's value with one. A NaN time reads the first key.
  float Evaluate(float t) const;

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // The same ends with flat tangents: slow at both ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // One value everywhere in [timeStart, timeEnd] (and beyond, clamped).
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
};

}  // namespace prowl
