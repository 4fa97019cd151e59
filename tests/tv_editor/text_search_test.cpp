/*
 * Checks text search through a table of texts, start offsets and option bits, then with a match
 * that lies across the buffer's gap. The last test fixes which bytes belong to a word, the
 * property that decides the whole-word cases.
 */
#include "tv/editor/text_search.h"

#include <gtest/gtest.h>

#include <optional>

namespace tv {
namespace {

TEST(TextSearch, FindsWithEachOption) {
  struct Case {
    const char* text;
    const char* needle;
    std::size_t from;
    std::uint16_t options;
    std::optional<std::size_t> expected;
  };
  // A word boundary matters only where the needle itself has a word byte at its edge: "(setq" is
  // found right after "a", but "car" is not found in "cars" or "car-x". An empty needle finds
  // nothing.
  const Case cases[] = {
      {"(car x) (CAR y)", "CAR", 0, 0, 1},
      {"(car x) (CAR y)", "CAR", 0, efCaseSensitive, 9},
      {"(car x) (CAR y)", "car", 2, 0, 9},
      {"(car x) (CAR y)", "car", 10, 0, std::nullopt},
      {"mycar car", "car", 0, efWholeWordsOnly, 6},
      {"car-x (car)", "car", 0, efWholeWordsOnly, 7},
      {"cars", "car", 0, efWholeWordsOnly, std::nullopt},
      {"(setq x 1)", "(setq", 0, efWholeWordsOnly, 0},
      {"a(setq", "(setq", 0, efWholeWordsOnly, 1},
      {"abc", "", 0, 0, std::nullopt},
      {"ab", "abc", 0, 0, std::nullopt},
      {"xÄx äx", "äx", 0, 0, 5},  // only ASCII letters fold
      {"line\r\nnext", "\r\nn", 0, 0, 4},
  };
  for (const Case& c : cases) {
    TextBuffer buffer(c.text);
    EXPECT_EQ(FindText(buffer, c.needle, c.from, c.options), c.expected)
        << c.text << " / " << c.needle << " options " << c.options;
  }
}

TEST(TextSearch, MatchesSpanningTheBufferGap) {
  TextBuffer buffer("hello world");
  buffer.insert(6, "big ");  // gap now after "hello big "
  buffer.erase(9, 10);       // "hello bigworld", gap inside the text
  EXPECT_EQ(FindText(buffer, "igwo", 0, 0), 7u);
  // Erasing the blank joined the words, so "world" now follows a "g".
  EXPECT_EQ(FindText(buffer, "world", 0, efWholeWordsOnly), std::nullopt);
}

TEST(TextSearch, WordBytesAreSymbolCharacters) {
  // unsigned char keeps bytes from 0x80 up positive. They count as word bytes, so non-ASCII UTF-8
  // letters do not break a word.
  for (unsigned char c : std::string("az09-_*+<=>?!.$%&/:@^~|#,\x80\xff")) EXPECT_TRUE(IsWordByte(c)) << int(c);
  for (unsigned char c : std::string(" \t\r\n()'\";\x7f\x01")) EXPECT_FALSE(IsWordByte(c)) << int(c);
}

}  // namespace
}  // namespace tv
