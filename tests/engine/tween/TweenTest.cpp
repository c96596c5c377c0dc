// Tweens driven by chosen frame steps: values, callbacks, loops, delay, time
// sources, text reveal and the end of tweens whose target goes away.
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/timing.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

constexpr float kStep = 0.1f;

class Tweening : public test::EngineTest {
 protected:
  // A float the tween reads and writes.
  float value = 0;
  Tween FloatTo(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }
  void Frames(int n) { engine().Run(n, kStep); }
};

TEST_F(Tweening, SnappedSliderTweenStepsThroughWholeValuesOnly) {
  Slider* s = CreateGameObject("bar")->AddComponent<Slider>();
  s->SetMaxValue(10);
  std::vector<float> seen;
  s->onValueChanged.AddListener([&] { seen.push_back(s->value()); });
  Tweens::Value(*s, 10, 1, /*snapping=*/true).SetEase(Ease::Linear);
  Frames(12);
  ASSERT_GE(seen.size(), 5u);  // it moved through the range, not in one jump
  for (float v : seen) EXPECT_EQ(v, std::round(v));
  EXPECT_EQ(s->value(), 10);
}

TEST_F(Tweening, CompletesOnceAfterTheFinalValue) {
  int completions = 0;
  float valueAtCompletion = -1;
  Tween t = FloatTo(5, 1).SetEase(Ease::OutBack).OnComplete([&] {
    ++completions;
    valueAtCompletion = value;
  });
  Frames(5);
  EXPECT_GT(value, 0);
  EXPECT_LT(value, 5.5f);
  EXPECT_EQ(completions, 0);
  Frames(5);  // ten steps of 0.1 make the second
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(valueAtCompletion, 5);
  EXPECT_FALSE(t.isActive());  // auto-killed
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, KillCompleteAndCallbacksThatEndTheirOwnTween) {
  int completions = 0;
  Tween a = FloatTo(4, 1).OnComplete([&] { ++completions; });
  Frames(2);
  a.Kill();  // no completion
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(a.isActive());

  Tween b = FloatTo(8, 1).OnComplete([&] { ++completions; });
  b.Kill(/*complete=*/true);
  EXPECT_EQ(value, 8);
  EXPECT_EQ(completions, 1);

  // Forever-looping tweens have no end to complete to.
  Tween forever = FloatTo(1, 1).SetLoops(-1);
  Frames(3);
  forever.Complete();
  EXPECT_TRUE(forever.isPlaying());

  int updates = 0;
  Tween self;
  self = FloatTo(2, 1).OnUpdate([&] {
    ++updates;
    self.Kill();
    self.OnUpdate(nullptr);  // replaces the running callback
  });
  Frames(3);
  EXPECT_EQ(updates, 1);
}

struct LoopCase {
  LoopType type;
  int loops;
  float atOneAndAQuarter;  // value at 1.25 s
  float final;
  int stepCompletions;
};

TEST_F(Tweening, LoopsRestartYoyoAndIncrement) {
  const LoopCase cases[] = {
      {LoopType::Restart, 2, 0.25f, 1, 2},
      {LoopType::Yoyo, 2, 0.75f, 0, 2},  // the second loop runs back
      {LoopType::Yoyo, 3, 0.75f, 1, 3},
      {LoopType::Incremental, 3, 1.25f, 3, 3},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops);
    value = 0;
    int steps = 0, completions = 0;
    Tween t = FloatTo(1, 1)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completions; });
    engine().Run(5, 0.25f);
    EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-4f);
    EXPECT_EQ(t.completedLoops(), 1);
    engine().Run(20, 0.25f);
    EXPECT_NEAR(value, c.final, 1e-4f);
    EXPECT_EQ(steps, c.stepCompletions);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(Tweening, DelayWaitsAndReadsTheStartWhenItBegins) {
  int completions = 0, calls = 0;
  Tween t = FloatTo(10, 1).SetDelay(0.5f).OnComplete([&] { ++completions; });
  Tweens::DelayedCall(0.5f, [&] { ++calls; });
  Frames(4);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(t.elapsed(), 0);
  value = 6;  // changed before the tween begins: it starts from here
  Frames(2);  // 0.6 s: 0.1 s into the tween
  EXPECT_NEAR(value, 6.4f, 1e-4f);
  EXPECT_EQ(calls, 1);
  Frames(8);  // 1.4 s
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 10);
}

TEST_F(Tweening, TimeScaleZeroFreezesScaledTweensOnly) {
  float real = 0;
  Tween scaled = FloatTo(1, 1);
  Tween unscaled = Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1, 1).SetUpdate(true);
  Frames(2);
  const float frozenAt = value;
  Time::SetTimeScale(0);
  Frames(15);
  EXPECT_EQ(value, frozenAt);
  EXPECT_TRUE(scaled.isPlaying());
  EXPECT_EQ(real, 1);
  EXPECT_FALSE(unscaled.isActive());
  Time::SetTimeScale(1);
  Frames(10);
  EXPECT_EQ(value, 1);
}

TEST_F(Tweening, PlayBackwardsRewindsWithoutCompleting) {
  int completions = 0, rewinds = 0;
  Tween t = FloatTo(10, 1).SetAutoKill(false).OnComplete([&] { ++completions; }).OnRewind([&] { ++rewinds; });
  Frames(6);
  t.PlayBackwards();
  Frames(3);
  EXPECT_NEAR(value, 3, 1e-4f);
  Frames(5);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(rewinds, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.isPlaying());
  EXPECT_TRUE(t.isActive());  // reaching the start never kills

  t.PlayForward();
  Frames(12);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(t.isComplete());
}

TEST_F(Tweening, ScrambledTextRevealsKeepsTagsAndEndsExact) {
  const std::string target = "<b>HUNTER</b> 42";  // 9 visible characters
  auto run = [&] {
    Text* text = CreateGameObject("label")->AddComponent<Text>();
    text->text = "old";
    Tweens::TextTo(*text, target, 1, true, ScrambleMode::Numerals).SetEase(Ease::Linear);
    std::vector<std::string> frames;
    for (int i = 0; i < 12; ++i) {
      engine().Tick(kStep);
      frames.push_back(text->text);
    }
    return frames;
  };
  const std::vector<std::string> first = run();

  // Half-way: 4 of 9 revealed; the tags stay whole and in place; the other
  // five characters (the space too) are digits.
  const std::string& mid = first[4];
  ASSERT_EQ(mid.size(), target.size()) << mid;
  EXPECT_EQ(mid.substr(0, 7), "<b>HUNT");
  EXPECT_EQ(mid.substr(9, 4), "</b>");
  for (size_t i : {7u, 8u, 13u, 14u, 15u}) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(mid[i]))) << mid;
  EXPECT_EQ(first.back(), target);

  // The digits change from frame to frame, and repeat for the same seed.
  bool changed = false;
  for (int i = 1; i < 5; ++i) changed = changed || first[i].substr(13) != first[i - 1].substr(13);
  EXPECT_TRUE(changed);
  RestartEngine();
  EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace prowl
