/*
 * Lays out small topics at given widths and compares the lines and reference spans that
 * LayoutTopic returns.
 */
#include <gtest/gtest.h>

#include "help_layout.h"

namespace {

std::vector<std::string> Texts(const std::vector<THelpLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.text);
  return out;
}

TEST(HelpLayout, WrapsBetweenWordsAndSeparatesParagraphs) {
  THelpTopic t;
  // The flag is true for wrapped text and false for verbatim. A word wider than the line is cut at
  // the width, and verbatim lines are cut there without regard to words.
  t.paragraphs = {{true, "the quick brown fox jumps"}, {true, "abcdefghijkl x"}, {false, "ab cd ef\n\nlong verbatim"}};
  struct Case {
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {10, {"the quick", "brown fox", "jumps", "", "abcdefghij", "kl x", "", "ab cd ef", "", "long verba", "tim"}},
      {9, {"the quick", "brown fox", "jumps", "", "abcdefghi", "jkl x", "", "ab cd ef", "", "long verb", "atim"}},
      {40, {"the quick brown fox jumps", "", "abcdefghijkl x", "", "ab cd ef", "", "long verbatim"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(LayoutTopic(t, c.width)), c.lines) << c.width;
  for (const auto& line : LayoutTopic(t, 3)) EXPECT_LE(line.text.size(), 3u);
}

TEST(HelpLayout, CrossReferenceSplitAcrossLinesGivesOneSpanPerLine) {
  THelpTopic t = THelpTopic::Message("T", "see the other topic now");
  t.crossRefs.push_back({0, 4, 15, 9});  // "the other topic"
  // "see the other" fills the 13 columns exactly. The blank at the break belongs to neither span,
  // so 9 and 5 add up to one less than the reference's 15.
  auto lines = LayoutTopic(t, 13);
  ASSERT_EQ(Texts(lines), (std::vector<std::string>{"see the other", "topic now"}));
  ASSERT_EQ(lines[0].spans.size(), 1u);
  EXPECT_EQ(lines[0].spans[0].column, 4);
  EXPECT_EQ(lines[0].spans[0].length, 9);
  ASSERT_EQ(lines[1].spans.size(), 1u);
  EXPECT_EQ(lines[1].spans[0].column, 0);
  EXPECT_EQ(lines[1].spans[0].length, 5);
  EXPECT_EQ(FindCrossRef(lines, 0).line, 0);
  // There is no second reference, which is reported as line -1.
  EXPECT_EQ(FindCrossRef(lines, 1).line, -1);
}

TEST(HelpLayout, EmptyAndBlankParagraphsStillTakeALine) {
  THelpTopic t;
  t.paragraphs = {{true, ""}, {true, "   "}, {false, ""}};
  // One line for each of the three paragraphs and two separators between them.
  EXPECT_EQ(LayoutTopic(t, 5).size(), 5u);
}

}  // namespace
