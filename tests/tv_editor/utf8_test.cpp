/*
 * Checks decoding of single characters from a buffer, stepping between them in both directions,
 * and the glyphs that stand for them on screen. Malformed input is not skipped: it decodes to a
 * one-byte character marked invalid whose code is the byte itself. The stepping and glyph tests
 * rely on this when they meet stray bytes.
 */
#include "tv/editor/utf8.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(Utf8, DecodesValidSequencesAndRejectsTheRest) {
  struct Case {
    const char* bytes;
    std::size_t length;
    bool valid;
    char32_t code;
  };
  // C3 A9 decodes to (3 << 6) | 0x29 = 0xE9, é. A bad sequence uses up only its first byte, so in
  // "\xC3(" the parenthesis remains a character of its own.
  const Case cases[] = {
      {"a", 1, true, U'a'},
      {"\xC3\xA9", 2, true, U'é'},
      {"\xE2\x82\xAC", 3, true, U'€'},
      {"\xF0\x9F\x98\x80", 4, true, U'\U0001F600'},
      {"\xC3", 1, false, 0xC3},              // cut short at the end
      {"\xC3(", 1, false, 0xC3},             // missing continuation
      {"\x80", 1, false, 0x80},              // lone continuation
      {"\xC0\xAF", 1, false, 0xC0},          // overlong
      {"\xE0\x80\xAF", 1, false, 0xE0},      // overlong
      {"\xED\xA0\x80", 1, false, 0xED},      // surrogate
      {"\xF4\x90\x80\x80", 1, false, 0xF4},  // past U+10FFFF
      {"\xFF", 1, false, 0xFF},
  };
  for (const Case& c : cases) {
    TextBuffer buffer(c.bytes);
    TextChar ch = charAt(buffer, 0);
    EXPECT_EQ(ch.length, c.length) << c.bytes;
    EXPECT_EQ(ch.valid, c.valid) << c.bytes;
    EXPECT_EQ(ch.code, c.code) << c.bytes;
  }
}

TEST(Utf8, StepsOverWholeCharactersBothWays) {
  // a é € 😀 then an invalid byte and a stray continuation byte
  TextBuffer buffer("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\x80z");
  // The last entry is the end of the text, so the loop stops one short and checks each
  // neighbouring pair forwards and backwards.
  const std::size_t starts[] = {0, 1, 3, 6, 10, 11, 12, 13};
  for (std::size_t i = 0; i + 1 < std::size(starts); ++i) {
    EXPECT_EQ(nextCharStart(buffer, starts[i]), starts[i + 1]);
    EXPECT_EQ(previousCharStart(buffer, starts[i + 1]), starts[i]);
  }
  // A continuation byte after a complete character is a character of its own.
  TextBuffer tail("\xC3\xA9\x80");
  // Merely skipping back over continuation bytes would end at 0, taking é and the stray byte as
  // one.
  EXPECT_EQ(previousCharStart(tail, 3), 2u);
}

TEST(Utf8, GlyphsShowSpecialBytesVisibly) {
  struct Case {
    const char* bytes;
    char32_t shown;
    int width;
    bool special;
  };
  // Control bytes show as the Unicode control pictures, 0x0D as U+240D, and an invalid byte as
  // U+FFFD. A combining accent on its own gets a dotted circle, U+25CC, to sit on.
  const Case cases[] = {
      {"x", U'x', 1, false},        {"\xE6\x97\xA5", U'日', 2, false}, {"\r", U'\u240D', 1, true},
      {"\x01", U'\u2401', 1, true}, {"\xFF", U'\uFFFD', 1, true},      {"\xCC\x81", U'\u25CC', 1, true},
      {"\x7f", U'\u2421', 1, true},
  };
  for (const Case& c : cases) {
    TextBuffer buffer(c.bytes);
    Glyph g = glyphFor(charAt(buffer, 0));
    EXPECT_EQ(g.shown, c.shown) << c.bytes;
    EXPECT_EQ(g.width, c.width) << c.bytes;
    EXPECT_EQ(g.special, c.special) << c.bytes;
  }
}

}  // namespace
}  // namespace tv
