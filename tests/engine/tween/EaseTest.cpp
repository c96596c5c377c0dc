// Every ease starts and ends exactly; a few known points pin each curve.
#include <gtest/gtest.h>

#include "platform/tween.h"

namespace prowl {
namespace {

// The list is written out by hand, so an ease is held to the endpoint checks below only once it is
// named here.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
                         Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
                         Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuart, Ease::InBack,     Ease::OutBack,
                         Ease::InOutBack, Ease::InExpo,     Ease::OutExpo,    Ease::InOutExpo,  Ease::InBounce,
                         Ease::OutBounce, Ease::InOutBounce, Ease::InElastic, Ease::OutElastic};

TEST(Ease, EveryEaseMapsZeroToZeroAndOneToOneExactly) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    // The ends are compared with EXPECT_EQ, not a tolerance, so a curve built on powers or sines
    // must still give exactly 0 and 1. Tests that expect a finished tween to sit exactly on its
    // end value rely on this.
    EXPECT_EQ(Tweens::Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Tweens::Evaluate(e, 1.0f), 1.0f);
    // Out of range input clamps instead of extrapolating the curve.
    EXPECT_EQ(Tweens::Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Tweens::Evaluate(e, 2.0f), 1.0f);
  }
}

TEST(Ease, KnownPoints) {
  struct Point {
    Ease ease;
    float t, value;
  };
  // Each value can be worked out by hand: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, InSine at
  // 2/3 is 1 - cos(60 degrees) = 0.5, and InExpo at 0.9 is 2^-1 = 0.5. OutBounce first touches 1
  // at 1 / 2.75, and InBounce is its mirror, touching 0.
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.5f, 0.5f},    {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.5f, 0.5f},  {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},  {Ease::InOutQuart, 0.5f, 0.5f},  {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1.0f / 3, 0.5f},  {Ease::InSine, 2.0f / 3, 0.5f},  {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InExpo, 0.9f, 0.5f},       {Ease::OutExpo, 0.1f, 0.5f},     {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutBounce, 1 / 2.75f, 1},  {Ease::InBounce, 1 - 1 / 2.75f, 0}, {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(p.ease) << " at " << p.t);
    EXPECT_NEAR(Tweens::Evaluate(p.ease, p.t), p.value, 1e-5f);
  }
}

// Only the side of the overshoot is checked, not its size. Code that consumes an eased value must
// therefore accept results below 0 and above 1 part-way through.
TEST(Ease, BackAndElasticOvershoot) {
  EXPECT_LT(Tweens::Evaluate(Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(Tweens::Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(Tweens::Evaluate(Ease::InOutBack, 0.15f), 0.0f);
  EXPECT_GT(Tweens::Evaluate(Ease::InOutBack, 0.85f), 1.0f);
  EXPECT_GT(Tweens::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
  EXPECT_LT(Tweens::Evaluate(Ease::InElastic, 0.9f), 0.0f);
}

}  // namespace
}  // namespace prowl
