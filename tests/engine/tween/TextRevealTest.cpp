// The text shown part-way through a text tween without a scramble set.
#include <gtest/gtest.h>

#include "engine/tween/TextReveal.h"

namespace prowl {
namespace {

TEST(TextReveal, NewTextReplacesOldCharacterByCharacter) {
  struct Case {
    const char* from;
    const char* to;
    float progress;
    bool richText;
    const char* shown;
  };
  const Case cases[] = {
      {"old text", "NEW", 0.5f, true, "Nld text"},   // 1 of 3 revealed, old text after it
      {"old", "HELLO", 0.4f, true, "HEd"},           // old text shorter than the reveal point
      {"abc", "<i>xyz</i>", 0.0f, true, "abc"},      // nothing yet: exactly the old text
      {"abc", "<i>xyz</i>", 1.0f, true, "<i>xyz</i>"},
      {"", "<i>xy</i>", 0.25f, true, "<i>"},         // tags count as no characters
      {"", "<i>xy</i>", 0.25f, false, "<i"},         // without rich text they are plain characters
      {"", "a < b and c > d", 0.2f, true, "a <"},    // a lone '<' is no tag
      {"", "\xC3\xA9t\xC3\xA9", 0.34f, true, "\xC3\xA9"},  // UTF-8 code points stay whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.from << "\" -> \"" << c.to << "\" at " << c.progress);
    EXPECT_EQ(RevealText(c.from, c.to, c.progress, c.richText, ScrambleMode::None), c.shown);
  }
}

}  // namespace
}  // namespace prowl
