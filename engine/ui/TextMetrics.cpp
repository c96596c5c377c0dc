/*
 * Turns a UI string into lines with known widths and baselines, using per-glyph advances in font
 * units scaled by pixel size over units per em. Measure and Layout share one path: strip the tags,
 * decode the bytes to codepoints, split at newlines, then sum advances per line. Tags go first so
 * that their characters add no width. Nothing here keeps state; the face passed in supplies the
 * numbers.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

namespace prowl {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Accepts a bare name or a name followed by '=': "b", "/color" and "size=20" pass, while "bold"
// fails because its next character is not '='. The match is case-sensitive.
bool IsRichTag(std::string_view tag) {
  // tag is what lies between '<' and '>'.
  if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
  for (std::string_view name : {"b", "i", "color", "size"}) {
    if (tag == name) return true;
    if (tag.size() > name.size() && tag.substr(0, name.size()) == name && tag[name.size()] == '=') return true;
  }
  return false;
}

// The list starts with one line, so empty input still gives one, and "a\n" gives two, the second
// empty. Carriage returns are dropped wherever they stand.
std::vector<std::u32string> SplitLines(const std::u32string& text) {
  std::vector<std::u32string> lines(1);
  for (char32_t c : text) {
    if (c == U'\n')
      lines.emplace_back();
    else if (c != U'\r')
      lines.back().push_back(c);
  }
  return lines;
}
}  // namespace

// The binary search needs the table sorted by codepoint; an entry out of order could be missed and
// read as missingAdvance.
int FontFace::Advance(char32_t codepoint) const {
  const GlyphAdvance* end = advances + advanceCount;
  const GlyphAdvance* it =
      std::lower_bound(advances, end, codepoint, [](const GlyphAdvance& g, char32_t c) { return g.codepoint < c; });
  return it != end && it->codepoint == codepoint ? it->advance : missingAdvance;
}

namespace TextMetrics {

bool HasFace(const std::string& name) { return name == DejaVuSansFace().name; }

const FontFace& FindFace(const std::string&) {
  // One font today; the asset list will name more.
  return DejaVuSansFace();
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // The second test catches a sequence cut off by the end of the text, so the loop below can
    // index its continuation bytes without a bounds check.
    if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask
    // 0x0F, leaving 2; the loop then makes 0x82 and finally 0x20AC.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((c >> 6) != 0x2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      // Only the lead byte is consumed on failure, so a good character after it survives: C3 41
      // decodes to U+FFFD and then 'A'.
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos && IsRichTag(text.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    // An unmatched '<' is copied alone and the scan goes on right behind it, so "a<<b>c" becomes
    // "a<c".
    out.push_back(text[i++]);
  }
  return out;
}

float LineHeight(const FontFace& face, float pixelSize) {
  // Descent is negative, so subtracting it adds height: 800, -200 and gap 0 at 1000 units per em
  // give 20 pixels at size 20.
  return static_cast<float>(face.ascent - face.descent + face.lineGap) * pixelSize /
         static_cast<float>(face.unitsPerEm);
}

float Ascent(const FontFace& face, float pixelSize) {
  return static_cast<float>(face.ascent) * pixelSize / static_cast<float>(face.unitsPerEm);
}

float LineWidth(const FontFace& face, float pixelSize, std::u32string_view line) {
  long units = 0;
  for (char32_t c : line) units += face.Advance(c);
  return static_cast<float>(units) * pixelSize / static_cast<float>(face.unitsPerEm);
}

Vector2 Measure(const FontFace& face, float pixelSize, std::string_view text) {
  // Without the empty test an empty string would count as one line. A string of tags alone passes
  // it and measures zero wide, one line high.
  if (text.empty() || !(pixelSize > 0)) return {0, 0};
  std::vector<std::u32string> lines = SplitLines(DecodeUtf8(StripRichText(text)));
  float width = 0;
  for (const std::u32string& l : lines) width = std::max(width, LineWidth(face, pixelSize, l));
  return {width, LineHeight(face, pixelSize) * static_cast<float>(lines.size())};
}

std::vector<Line> Layout(const FontFace& face, float pixelSize, std::string_view text, TextAnchor alignment,
                         Rect rect) {
  std::vector<Line> out;
  if (text.empty() || !(pixelSize > 0)) return out;
  std::vector<std::u32string> lines = SplitLines(DecodeUtf8(StripRichText(text)));
  const float lineHeight = LineHeight(face, pixelSize);
  const float block = lineHeight * static_cast<float>(lines.size());
  // The split relies on the enum numbering its anchors row by row from the upper left: 5 gives row
  // 1, column 2, the middle right.
  const int a = static_cast<int>(alignment);
  const int row = a / 3;     // 0 upper, 1 middle, 2 lower
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  // With y up, a rect from 0 to 100 and a block of 40 put the top at 100, 70 or 40. A block taller
  // than the rect spills out; nothing is clipped.
  const float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + block / 2 : rect.yMin() + block;
  float baseline = top - Ascent(face, pixelSize);
  for (std::u32string& l : lines) {
    const float w = LineWidth(face, pixelSize, l);
    const float x = column == 0 ? rect.xMin() : column == 1 ? rect.center().x - w / 2 : rect.xMax() - w;
    // The line is moved from here, so its width has to be measured before this.
    out.push_back({std::move(l), {x, baseline}, w});
    baseline -= lineHeight;
  }
  return out;
}

}  // namespace TextMetrics

}  // namespace prowl
