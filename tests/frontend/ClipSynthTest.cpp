// The game's generated sounds: every cue name gives a short, clean clip,
// the same on every run.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/ClipSynth.h"

namespace prowl::frontend {
namespace {

TEST(ClipSynth, EveryCueIsAShortStereoClipThatStartsAndEndsQuiet) {
  const char* cues[] = {"click", "type", "coin_count", "star", "level_completed", "level_failed", "roar",
                        "attack", "combo", "hit", "jump_up", "jump_land", "some_unknown_cue"};
  for (const char* cue : cues) {
    SCOPED_TRACE(cue);
    const std::vector<int16_t> s = SynthesizeClip(cue);
    ASSERT_GE(s.size(), 2u * kSynthRate / 100);  // at least 10 ms
    ASSERT_EQ(s.size() % 2, 0u);
    EXPECT_LE(s.size(), 2u * kSynthRate * 3);  // cues are short
    // No click at either end.
    EXPECT_LT(std::abs(s.front()), 2000);
    EXPECT_LT(std::abs(s[s.size() - 2]), 2000);
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 3000) << "audible";
  }
  EXPECT_EQ(SynthesizeClip("hit"), SynthesizeClip("hit"));
  EXPECT_NE(SynthesizeClip("hit"), SynthesizeClip("roar"));
}

TEST(ClipSynth, TheThemeLoopsForSecondsWithoutASeam) {
  const std::vector<int16_t> theme = SynthesizeClip("snow_theme");
  EXPECT_GE(theme.size() / 2, static_cast<size_t>(kSynthRate) * 5);
  // The jump from the last sample back to the first is no louder than a step inside.
  EXPECT_LT(std::abs(theme.front() - theme[theme.size() - 2]), 1500);
}

}  // namespace
}  // namespace prowl::frontend
