// Text measurement with the default font's advances: what the headless UI
// and the window both lay text out by.
#include <limits>

#include "engine/ui/TextMetrics.h"
#include "tests/engine/ui/UiTestScene.h"

namespace prowl {
namespace {

const FontFace& Face() { return DejaVuSansFace(); }
// Font units to pixels at a size.
float Px(int units, float size) { return static_cast<float>(units) * size / 2048.0f; }

TEST(TextMetrics, AdvancesOfTheDefaultFont) {
  // Known DejaVu Sans metrics (2048 units per em).
  EXPECT_EQ(Face().unitsPerEm, 2048);
  EXPECT_EQ(Face().Advance(U' '), 651);
  EXPECT_EQ(Face().Advance(U'A'), 1401);
  EXPECT_EQ(Face().Advance(U'0'), 1303);
  EXPECT_EQ(Face().Advance(U'9'), 1303);  // digits are tabular
  EXPECT_EQ(Face().Advance(U'%'), 1946);
  EXPECT_EQ(Face().Advance(U'\u00e9'), 1260);                   // é, as e
  EXPECT_EQ(Face().Advance(U'\u4e00'), Face().missingAdvance);  // not in the font
}

TEST(TextMetrics, MeasureTable) {
  struct Case {
    const char* text;
    float width;  // at 24 px
    int lines;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"Hunt", Px(1540 + 1298 + 1298 + 803, 24), 1},
      {" 56%", Px(651 + 1303 + 1303 + 1946, 24), 1},
      {"<b>Hunt</b>", Px(1540 + 1298 + 1298 + 803, 24), 1},             // tags are not measured
      {"<color=#FF0000>1</color>0", Px(1303 * 2, 24), 1},
      {"a<b", Px(1255 + 1716 + 1300, 24), 1},                          // not a tag: measured
      {"<size=40>A</size>", Px(1401, 24), 1},
      {"A\nAAA\nAA", Px(3 * 1401, 24), 3},                             // the widest line
      {"caf\xc3\xa9", Px(1126 + 1255 + 721 + 1260, 24), 1},            // two-byte UTF-8
      {"\xe2\x80\xa6", Px(2048, 24), 1},                               // … (three bytes)
      {"A\xff", Px(1401 + Face().missingAdvance, 24), 1},              // a stray byte
      {"A\xc3", Px(1401 + Face().missingAdvance, 24), 1},              // a cut-off sequence
      {"\xc0\xaf", Px(2 * Face().missingAdvance, 24), 1},              // an overlong form
  };
  const float lineHeight = Px(1901 + 483, 24);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Vector2 size = TextMetrics::Measure(Face(), 24, c.text);
    EXPECT_NEAR(size.x, c.width, 1e-3f);
    EXPECT_NEAR(size.y, lineHeight * static_cast<float>(c.lines), 1e-3f);
  }
}

TEST(TextMetrics, SizesOfZeroOrLessMeasureNothing) {
  for (float size : {0.0f, -12.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(TextMetrics::Measure(Face(), size, "Hunt"), (Vector2{0, 0}));
    EXPECT_TRUE(TextMetrics::Layout(Face(), size, "Hunt", TextAnchor::MiddleCenter, {0, 0, 100, 50}).empty());
  }
}

TEST(TextMetrics, LayoutPlacesLinesByAlignment) {
  struct Case {
    TextAnchor alignment;
    float x0, baseline0;  // first line of "AA\nA" in a 200 x 100 rect at 10, 20
  };
  const float asc = Px(1901, 20), lh = Px(2384, 20), w2 = Px(2 * 1401, 20);
  const Case cases[] = {
      {TextAnchor::UpperLeft, 10, 120 - asc},
      {TextAnchor::UpperRight, 210 - w2, 120 - asc},
      {TextAnchor::MiddleCenter, 110 - w2 / 2, 70 + lh - asc},
      {TextAnchor::LowerLeft, 10, 20 + 2 * lh - asc},
      {TextAnchor::LowerCenter, 110 - w2 / 2, 20 + 2 * lh - asc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    auto lines = TextMetrics::Layout(Face(), 20, "AA\nA", c.alignment, {10, 20, 200, 100});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].origin.x, c.x0, 1e-3f);
    EXPECT_NEAR(lines[0].origin.y, c.baseline0, 1e-3f);
    EXPECT_NEAR(lines[1].origin.y, c.baseline0 - lh, 1e-3f);
    EXPECT_EQ(lines[1].text, U"A");
  }
}

using TextWidget = UiTest;

TEST_F(TextWidget, PreferredSizeUsesTheFontSize) {
  Text* t = CreateGameObject("Label")->AddComponent<Text>();
  EXPECT_EQ(t->font, "DejaVuSans");
  EXPECT_EQ(t->fontSize, 24);
  EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(t->raycastTarget);
  t->text = "Play";
  t->fontSize = 48;
  EXPECT_NEAR(t->preferredWidth(), Px(1235 + 569 + 1255 + 1212, 48), 1e-3f);
  EXPECT_NEAR(t->preferredHeight(), Px(2384, 48), 1e-3f);
  // A font name without metrics of its own measures as the default font.
  t->font = "Unknown";
  EXPECT_NEAR(t->preferredWidth(), Px(1235 + 569 + 1255 + 1212, 48), 1e-3f);
  EXPECT_FALSE(TextMetrics::HasFace("Unknown"));
}

}  // namespace
}  // namespace prowl
