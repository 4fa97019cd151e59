#include "interp/source_cursor.h"

#include <gtest/gtest.h>

#include <string_view>

namespace krelvane {
namespace {

using namespace std::string_view_literals;

// Where SkipBlanks stands after a fresh text: blanks include NUL, carriage
// returns and line feeds inside the text; the end of the text reads as a
// line feed that SkipBlanks does not pass.
TEST(SourceCursor, SkipBlanksStandsOnTheFirstCharacterOrTheEnd) {
  struct Case {
    std::string_view text;
    unsigned char current;
    std::int64_t position;
    bool atEnd;
  } cases[] = {
      {"A", 'A', 0, false},
      {" \t\r\0A"sv, 'A', 4, false},
      {"\n\nB", 'B', 2, false},
      {"(  ", '(', 0, false},
      {"   ", '\n', 3, true},
      {"", '\n', 0, true},
  };
  for (const Case& c : cases) {
    SourceCursor cursor;
    cursor.SetText(c.text);
    cursor.SkipBlanks();
    EXPECT_EQ(cursor.Current(), c.current) << c.text;
    EXPECT_EQ(cursor.Position(), c.position) << c.text;
    EXPECT_EQ(cursor.AtEnd(), c.atEnd) << c.text;
  }
}

TEST(SourceCursor, ReadsLineFeedsBeyondTheEndAndConsumesInPlace) {
  SourceCursor cursor;
  cursor.SetText("AB");
  cursor.SkipBlanks();
  EXPECT_EQ(cursor.PeekNext(), 'B');
  cursor.Consume();
  EXPECT_EQ(cursor.Current(), ' ');
  EXPECT_EQ(cursor.Position(), 0) << "consuming does not move";
  cursor.Advance();
  EXPECT_EQ(cursor.PeekNext(), '\n');
  cursor.Advance();
  cursor.Advance();
  EXPECT_EQ(cursor.Current(), '\n');
  EXPECT_TRUE(cursor.AtEnd());

  cursor.SetText("(A B)");
  cursor.SkipBlanks();
  cursor.Finish();
  EXPECT_TRUE(cursor.AtEnd());
  cursor.SkipBlanks();
  EXPECT_EQ(cursor.Current(), '\n') << "a finished text reads as its end";
  EXPECT_EQ(cursor.Text(), "(A B)");
}

}  // namespace
}  // namespace krelvane
