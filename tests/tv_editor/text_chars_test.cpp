#include "tv/editor/text_chars.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(TextChars, StepsOverWholeCharactersBothWays) {
  // a é € 😀, an invalid byte, a stray continuation byte, e with two marks,
  // a tab and a mark after it that has nothing to sit on
  TextBuffer buffer("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\x80z" "e\xCC\x81\xCC\xA3\t\xCC\x81");
  const std::size_t starts[] = {0, 1, 3, 6, 10, 11, 12, 13, 18, 19, 21};
  for (std::size_t i = 0; i + 1 < std::size(starts); ++i) {
    EXPECT_EQ(nextCharStart(buffer, starts[i]), starts[i + 1]);
    EXPECT_EQ(previousCharStart(buffer, starts[i + 1]), starts[i]);
  }
  // A continuation byte after a complete character is a character of its own.
  TextBuffer tail("\xC3\xA9\x80");
  EXPECT_EQ(previousCharStart(tail, 3), 2u);
}

TEST(TextChars, GlyphsShowSpecialBytesVisiblyAndMarksOnTheirCharacter) {
  struct Case {
    const char* bytes;
    char32_t shown;
    char32_t mark;
    int width;
    bool special;
  };
  const Case cases[] = {
      {"x", U'x', 0, 1, false},
      {"\xE6\x97\xA5", U'日', 0, 2, false},
      {"\r", U'\u240D', 0, 1, true},
      {"\x01", U'\u2401', 0, 1, true},
      {"\x7f", U'\u2421', 0, 1, true},
      {"\xC2\x85", U'\uFFFD', 0, 1, true},            // a C1 control
      {"\xFF", U'\uFFFD', 0, 1, true},
      {"e\xCC\x81", U'e', 0x0301, 1, false},           // é as e and its accent
      {"\xE6\x97\xA5\xE3\x82\x99", U'日', 0x3099, 2, false},
      {"\xCC\x81", U'\u25CC', 0x0301, 1, true},        // an accent with nothing to sit on
      {"\xE2\x80\x8B", U'\u25CC', 0, 1, true},        // a zero-width space
  };
  for (const Case& c : cases) {
    TextBuffer buffer(c.bytes);
    Glyph g = glyphFor(charAt(buffer, 0));
    EXPECT_EQ(g.shown, c.shown) << c.bytes;
    EXPECT_EQ(g.marks[0], c.mark) << c.bytes;
    EXPECT_EQ(g.width, c.width) << c.bytes;
    EXPECT_EQ(g.special, c.special) << c.bytes;
  }
}

}  // namespace
}  // namespace tv
