/*
 * Feeds a text tween: Capture fixes the starting text, and each Apply rewrites the Text with the
 * mix RevealText gives for that progress.
 */
#include "engine/tween/TextTweenDriver.h"

#include "engine/tween/TextReveal.h"

namespace prowl {

TextTweenDriver::TextTweenDriver(Text& text, std::string end, bool richText, ScrambleMode mode)
    : text_(&text), end_(std::move(end)), richText_(richText), mode_(mode) {}

void TextTweenDriver::Capture(bool relative) {
  start_ = text_ ? text_->text : std::string();
  // Joining overwrites end_, so a relative capture belongs once per driver.
  if (relative) end_ = start_ + end_;
}

void TextTweenDriver::Apply(float p) {
  if (Text* t = text_.Get()) t->text = RevealText(start_, end_, p, richText_, mode_);
}

Tween MakeTextTween(Text& text, std::string end, float duration, bool richText, ScrambleMode mode,
                    const std::string* start) {
  TweenSystem* sys = TweenSystem::Find();
  if (!sys) return {};
  auto driver = std::make_unique<TextTweenDriver>(text, std::move(end), richText, mode);
  // Must come before the driver is moved into Create.
  if (start) driver->SetStart(*start);
  return sys->Create(std::move(driver), duration, start != nullptr);
}

}  // namespace prowl
