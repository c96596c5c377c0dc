#pragma once
// Drives a Text through the reveal of a new string (see TextReveal.h).
#include <string>

#include "engine/tween/TweenSystem.h"
#include "platform/ui.h"

namespace prowl {

class TextTweenDriver final : public TweenDriver {
 public:
  TextTweenDriver(Text& text, std::string end, bool richText, ScrambleMode mode);
  void SetStart(std::string start) { start_ = std::move(start); }
  void Capture(bool relative) override;
  void SwapEnds() override { std::swap(start_, end_); }
  void Apply(float p) override;

 private:
  Ref<Text> text_;
  std::string start_;
  std::string end_;
  bool richText_;
  ScrambleMode mode_;
};

// A text tween; with start given it is used instead of the text of now.
Tween MakeTextTween(Text& text, std::string end, float duration, bool richText, ScrambleMode mode,
                    const std::string* start = nullptr);

}  // namespace prowl
