#pragma once
// Text measurement shared by the headless UI and the window renderer: both
// place glyphs by these advances (no kerning, no hinting), so a label is as
// wide in a test as on screen. Sizes are in pixels of whatever space the
// caller works in (canvas units for layout, screen pixels for drawing).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace prowl {

struct GlyphAdvance {
  char32_t codepoint;
  int advance;  // font units
};

// The horizontal metrics of one font, in font units.
struct FontFace {
  const char* name;
  int unitsPerEm;
  int ascent;   // above the baseline, positive
  int descent;  // below the baseline, negative
  int lineGap;
  int missingAdvance;  // of the glyph drawn for characters the font lacks
  const GlyphAdvance* advances;  // sorted by codepoint
  size_t advanceCount;

  int Advance(char32_t codepoint) const;
};

// The default UI font (engine/ui/DejaVuSansMetrics.cpp, generated).
const FontFace& DejaVuSansFace();

namespace TextMetrics {
// Fonts with metrics here; another name measures as the default font.
bool HasFace(const std::string& name);
const FontFace& FindFace(const std::string& name);

// UTF-8 to codepoints; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Drops the rich-text tags the game writes (<b> <i> <color=..> <size=..>
// and their closings); anything else in angle brackets is text.
std::string StripRichText(std::string_view text);

float LineHeight(const FontFace& face, float pixelSize);
float Ascent(const FontFace& face, float pixelSize);
// One line (no '\n'), tags already stripped.
float LineWidth(const FontFace& face, float pixelSize, std::u32string_view line);
// Width of the widest line and height of all lines; tags are not measured.
// A size of 0 or less (or NaN) measures 0 and lays out nothing.
Vector2 Measure(const FontFace& face, float pixelSize, std::string_view text);

struct Line {
  std::u32string text;
  Vector2 origin;  // left end of the baseline
  float width = 0;
};
// The lines of a text placed in rect by the alignment (y up).
std::vector<Line> Layout(const FontFace& face, float pixelSize, std::string_view text, TextAnchor alignment,
                         Rect rect);
}  // namespace TextMetrics

}  // namespace prowl
