/*
 * Checks how byte offsets map to screen columns and back, and how the cursor moves by word, finds
 * the word or indentation around it and pairs parentheses. The tables give byte offsets into short
 * texts, so a multi-byte character takes up several of them. The last test uses the plain column
 * functions as the reference for ColumnCache while random insertions change the text.
 */
#include "tv/editor/text_motion.h"

#include <gtest/gtest.h>

#include <random>

namespace tv {
namespace {

TEST(TextMotion, ColumnsExpandTabsAndCountCharacters) {
  TextBuffer buffer("a\tb\xE6\x97\xA5x\xC3\xA9y\nnext");
  // a=0, tab 1..7, b=8, 日 9..10, x=11, é=12, y=13
  const std::pair<std::size_t, std::size_t> positions[] = {{0, 0},  {1, 1},  {2, 8},  {3, 9},
                                                           {6, 11}, {7, 12}, {9, 13}, {10, 14}};
  for (auto [pos, column] : positions) EXPECT_EQ(ColumnOf(buffer, pos), column) << pos;
  // A column inside a wide character or a tab gives that character's start: 4 lies in the tab at
  // byte 1, 10 in the 日 at byte 3. Columns past the end give the line end, 10, and not the next
  // line.
  const std::pair<std::size_t, std::size_t> backwards[] = {{0, 0},  {4, 1},  {8, 2},   {10, 3}, {11, 6},
                                                           {12, 7}, {13, 9}, {14, 10}, {99, 10}};
  for (auto [column, pos] : backwards) EXPECT_EQ(PosAtColumn(buffer, 0, column), pos) << column;
  EXPECT_EQ(PosAtColumn(buffer, 1, 2), 13u);
}

TEST(TextMotion, WordSteps) {
  //                 0123456789012345678901
  TextBuffer buffer("(defun my-f (x)\r\n  x)");
  struct Case {
    std::size_t from, next, previous;
  };
  // A parenthesis is a stop of its own, while "my-f" is a single word: from 7 the next stop is 12.
  // At either end of the text the offset stays where it is.
  const Case cases[] = {
      {0, 1, 0},    {1, 7, 0},    {3, 7, 1},
      {7, 12, 1},   {12, 13, 7},  {15, 19, 14},  // at CR: over the break and the next line's indentation
      {17, 19, 15},                              // at the start of a line: back to the previous line's end
      {19, 20, 15}, {21, 21, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextWordStart(buffer, c.from), c.next) << c.from;
    EXPECT_EQ(PreviousWordStart(buffer, c.from), c.previous) << c.from;
  }
}

TEST(TextMotion, WordAroundAndIndentation) {
  TextBuffer buffer("  (setq my-var 10)\n\tx");
  EXPECT_EQ(WordAround(buffer, 9), (std::pair<std::size_t, std::size_t>{8, 14}));
  EXPECT_EQ(WordAround(buffer, 14), (std::pair<std::size_t, std::size_t>{8, 14}));   // just after the word
  EXPECT_EQ(WordAround(buffer, 2), (std::pair<std::size_t, std::size_t>{2, 3}));     // "(" alone
  EXPECT_EQ(WordAround(buffer, 18), (std::pair<std::size_t, std::size_t>{18, 18}));  // line break: nothing
  EXPECT_EQ(IndentationBefore(buffer, 10), "  ");
  // Only blanks before the given offset count, so inside the indentation the result is cut short.
  EXPECT_EQ(IndentationBefore(buffer, 1), " ");
  EXPECT_EQ(IndentationBefore(buffer, 21), "\t");
}

TEST(TextMotion, MatchingParenthesisAtOrBeforeTheCursor) {
  //                 0123456789012
  TextBuffer buffer("(a (b c) d) (");
  struct Case {
    std::size_t cursor;
    bool found;
    std::size_t at, match;
  };
  // "at" is the parenthesis found at or just before the cursor and "match" its partner, so cursor
  // 11 gives 10 and 0.
  const Case cases[] = {
      {0, true, 0, 10}, {1, true, 0, 10},  // just after "("
      {3, true, 3, 7},  {7, true, 7, 3},   {8, true, 7, 3},   {11, true, 10, 0},
      {5, false, 0, 0}, {12, false, 0, 0}, {13, false, 0, 0},  // unmatched "("
  };
  for (const Case& c : cases) {
    auto pair = MatchingParen(buffer, c.cursor);
    // Stops the test before an empty result could be dereferenced below.
    ASSERT_EQ(pair.has_value(), c.found) << c.cursor;
    if (c.found) {
      EXPECT_EQ(pair->at, c.at) << c.cursor;
      EXPECT_EQ(pair->match, c.match) << c.cursor;
    }
  }
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// The cache must give what a walk from the line's start gives, through
// edits anywhere (reported with Forget).
TEST(ColumnCache, AgreesWithAWalkFromTheLineStartThroughEdits) {
  std::mt19937 random(7);
  // The pieces mix tabs, wide and two-byte characters, an invalid byte and line breaks, so that
  // byte counts and columns drift apart.
  const std::string pieces[] = {"a", "\t", "\xC3\xA9", "\xE6\x97\xA5", "\xFF", "\n", "xy"};
  std::string text;
  for (int i = 0; i < 400; ++i) text += pieces[random() % std::size(pieces)];
  TextBuffer buffer(text);
  ColumnCache cache;
  for (int round = 0; round < 2000; ++round) {
    // The loop below steps back over continuation bytes (10xxxxxx), so that an insertion does not
    // split a character: an offset on the last byte of 日 moves back by two.
    std::size_t pos = random() % (buffer.size() + 1);
    while (pos > 0 && pos < buffer.size() && (buffer.at(pos) & 0xC0) == 0x80) --pos;
    // Values 2 and 3 share the default branch: about half the rounds look up a column, a quarter
    // insert and a quarter ask for one.
    switch (random() % 4) {
      case 0: {
        const std::string& piece = pieces[random() % std::size(pieces)];
        buffer.insert(pos, piece);
        // Must follow each insertion, with the offset where the text changed; columns remembered
        // from before it may no longer hold.
        cache.Forget(pos);
        break;
      }
      case 1:
        ASSERT_EQ(cache.ColumnOf(buffer, pos), ColumnOf(buffer, pos)) << round;
        break;
      default: {
        std::size_t line = buffer.LineOf(pos);
        std::size_t column = random() % 200;
        std::size_t start = 0;
        // start receives the column at which the returned character begins, which is less than the
        // requested one inside a tab or past the line end.
        ASSERT_EQ(cache.PosAtColumn(buffer, line, column, &start), PosAtColumn(buffer, line, column)) << round;
        ASSERT_EQ(start, ColumnOf(buffer, PosAtColumn(buffer, line, column))) << round;
        break;
      }
    }
  }
}

}  // namespace
}  // namespace tv
