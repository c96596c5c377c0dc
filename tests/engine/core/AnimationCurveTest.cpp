// Curve evaluation: Hermite segments, the makers, wrap modes and the cases
// that must not turn into NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/curve.h"

namespace prowl {
namespace {

TEST(AnimationCurve, HermiteSegmentsScaleTangentsByTheSegmentLength) {
  // Over a 2 s segment a tangent of 2 per second adds 0.5 at the middle; a
  // tangent taken per unit of s instead would give 0.75.
  AnimationCurve c;
  c.keys = {{0, 0, 0, 2}, {2, 1, 0, 0}};
  EXPECT_FLOAT_EQ(c.Evaluate(0), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 1.0f);

  // Three keys: each segment uses its own two keys.
  c.keys = {{0, 0, 0, 0}, {1, 1, 0, 0}, {3, -1, 0, 0}};
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(2.5f), -0.6875f);  // 1 - 2 * (3s^2 - 2s^3) at s = 0.75
}

TEST(AnimationCurve, MakersGiveLinesEasesAndConstants) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5f) << t;
  AnimationCurve reversed = AnimationCurve::Linear(2, 4, 0, 0);  // ends in either order
  ASSERT_EQ(reversed.keys.size(), 2u);
  EXPECT_FLOAT_EQ(reversed.keys[0].time, 0.0f);
  EXPECT_NEAR(reversed.Evaluate(1.5f), 3.0f, 1e-5f);

  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 0.84375f);

  AnimationCurve flat = AnimationCurve::Constant(0, 1, 7);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.4f), 7.0f);
  EXPECT_FLOAT_EQ(flat.Evaluate(5), 7.0f);

  // A zero-length line is a constant, not a NaN slope.
  AnimationCurve point = AnimationCurve::Linear(1, 3, 1, 3);
  EXPECT_FLOAT_EQ(point.Evaluate(1), 3.0f);
  EXPECT_FLOAT_EQ(point.keys[0].outTangent, 0.0f);
}

struct WrapCase {
  WrapMode pre, post;
  float t, expected;
};

// The line v = t - 1 between keys at t = 1 and t = 3.
const WrapCase kWrapCases[] = {
    {WrapMode::Clamp, WrapMode::Clamp, -10, 0},
    {WrapMode::Clamp, WrapMode::Clamp, 10, 2},
    {WrapMode::Clamp, WrapMode::Clamp, 2.5f, 1.5f},
    {WrapMode::Clamp, WrapMode::Loop, 4, 1},       // 4 -> 2
    {WrapMode::Clamp, WrapMode::Loop, 5, 0},       // a whole period later: the first key
    {WrapMode::Clamp, WrapMode::Loop, 0.5f, 0},    // before the keys the pre mode rules
    {WrapMode::Loop, WrapMode::Clamp, -0.5f, 0.5f},  // -0.5 -> 1.5
    {WrapMode::Loop, WrapMode::Clamp, 10, 2},
    {WrapMode::Clamp, WrapMode::PingPong, 3.5f, 1.5f},  // back down from the end
    {WrapMode::Clamp, WrapMode::PingPong, 4, 1},
    {WrapMode::Clamp, WrapMode::PingPong, 5, 0},   // back at the start
    {WrapMode::Clamp, WrapMode::PingPong, 6, 1},   // forwards again
    {WrapMode::PingPong, WrapMode::Clamp, 0, 1},   // mirrored below the first key
    {WrapMode::PingPong, WrapMode::Clamp, -1, 2},
    {WrapMode::Loop, WrapMode::Loop, 1001, 0},     // far from the keys, still on the line
    {WrapMode::Loop, WrapMode::Loop, -998.5f, 0.5f},
};

TEST(AnimationCurve, WrapModesRepeatOrHoldOutsideTheKeys) {
  for (const WrapCase& c : kWrapCases) {
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
    curve.preWrapMode = c.pre;
    curve.postWrapMode = c.post;
    EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4f)
        << "t " << c.t << " pre " << static_cast<int>(c.pre) << " post " << static_cast<int>(c.post);
  }
}

TEST(AnimationCurve, DegenerateCurvesGiveFiniteValues) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);

  AnimationCurve one;
  one.keys = {{2, 5, 0, 0}};
  one.preWrapMode = one.postWrapMode = WrapMode::Loop;  // nothing to repeat
  for (float t : {-1.0f, 2.0f, 9.0f}) EXPECT_EQ(one.Evaluate(t), 5.0f);

  AnimationCurve loop = AnimationCurve::Linear(0, 0, 1, 1);
  loop.preWrapMode = loop.postWrapMode = WrapMode::Loop;
  EXPECT_EQ(loop.Evaluate(nan), 0.0f);
  EXPECT_EQ(loop.Evaluate(inf), 1.0f);
  EXPECT_EQ(loop.Evaluate(-inf), 0.0f);

  // Keys sharing a time step to the later one.
  AnimationCurve step;
  step.keys = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}};
  EXPECT_NEAR(step.Evaluate(0.999f), 0.0f, 1e-5f);
  EXPECT_EQ(step.Evaluate(1), 5.0f);
  EXPECT_EQ(step.Evaluate(1.5f), 5.0f);

  // An infinite tangent holds the key's value.
  AnimationCurve held;
  held.keys = {{0, 1, 0, inf}, {1, 3, 0, 0}};
  EXPECT_EQ(held.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(held.Evaluate(1), 3.0f);
}

}  // namespace
}  // namespace prowl
