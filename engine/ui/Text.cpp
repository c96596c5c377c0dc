/*
 * Sizes a label from its string, font and font size, taking no wrapping or enclosing rectangle
 * into account.
 */
#include "engine/ui/TextMetrics.h"
#include "platform/ui.h"

namespace prowl {

float Text::preferredWidth() const {
  return TextMetrics::Measure(TextMetrics::FindFace(font), static_cast<float>(fontSize), text).x;
}

float Text::preferredHeight() const {
  return TextMetrics::Measure(TextMetrics::FindFace(font), static_cast<float>(fontSize), text).y;
}

}  // namespace prowl
