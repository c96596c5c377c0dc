#include <algorithm>
#include <cmath>

#include "platform/curve.h"

namespace prowl {

namespace {

// x mod m in [0, m), for m > 0 and finite x.
float PositiveMod(float x, float m) {
  float r = std::fmod(x, m);
  if (r < 0) r += m;
  return r >= m ? 0.0f : r;  // r + m can round up to m
}

// The two-key makers accept their ends in either order.
void SortEnds(AnimationCurve& c) {
  if (c.keys[1].time < c.keys[0].time) std::swap(c.keys[0], c.keys[1]);
}

}  // namespace

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  const Keyframe& front = keys.front();
  const Keyframe& back = keys.back();
  if (std::isnan(t)) return front.value;
  const float length = back.time - front.time;

  if (t < front.time || t > back.time) {
    const WrapMode mode = t < front.time ? preWrapMode : postWrapMode;
    // Wrapping needs a range to repeat, and an infinite time has no place in it.
    if (mode == WrapMode::Clamp || !(length > 0) || !std::isfinite(t)) return t < front.time ? front.value : back.value;
    if (mode == WrapMode::Loop) {
      t = front.time + PositiveMod(t - front.time, length);
    } else {
      float r = PositiveMod(t - front.time, 2 * length);
      t = front.time + (r > length ? 2 * length - r : r);
    }
  }

  // The first key after t; keys at equal times make a step to the later one.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  if (next == keys.end()) return back.value;
  if (next == keys.begin()) return front.value;
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  // An infinite tangent holds the value until the next key, as a stepped key does.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float dt = timeEnd - timeStart;
  const float slope = dt != 0 ? (valueEnd - valueStart) / dt : 0.0f;
  AnimationCurve c;
  c.keys = {{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}};
  SortEnds(c);
  return c;
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  AnimationCurve c;
  c.keys = {{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}};
  SortEnds(c);
  return c;
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  AnimationCurve c;
  c.keys = {{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}};
  SortEnds(c);
  return c;
}

}  // namespace prowl
