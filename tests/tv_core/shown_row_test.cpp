#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/driver/shown_row.h"
#include "tv/driver/unicode.h"

namespace {

// A terminal's widths for the test: CJK two columns, a combining mark none,
// control characters unprintable, the rest one.
int TestColumns(char32_t ch) {
  if (ch < 0x20) return -1;
  if (ch == 0x0301) return 0;
  if (ch >= 0x4E00 && ch <= 0x9FFF) return 2;
  return 1;
}

// The row as the terminal would print it: covered cells as '_'.
std::string Printed(const std::vector<TCell>& cells) {
  std::string out;
  for (const TCell& cell : ShownRow(cells.data(), static_cast<int>(cells.size()), TestColumns)) {
    AppendUtf8(out, cell.ch == kCoveredCell ? U'_' : cell.ch);
    for (char32_t mark : cell.marks)
      if (mark != 0) AppendUtf8(out, mark);
  }
  return out;
}

std::vector<TCell> Cells(const std::u32string& text, uint8_t attr = 0x07) {
  std::vector<TCell> cells;
  for (char32_t ch : text) cells.push_back({ch, attr});
  return cells;
}

TEST(ShownRowTest, WideCharactersCoverTheirTailAndNeverShiftTheRow) {
  struct Case {
    std::u32string cells;
    std::string printed;
  };
  const Case cases[] = {
      {U"a日 本 語 b", "a日_本_語_b"},
      {U"日 ", "日_"},
      {U"ab日", "ab?"},           // cut by the right edge: no tail
      {U"日b c", "?b c"},         // tail overwritten by another view
      {U"日本 ", "?本_"},         // two wide in a row: only the second has its tail
      {U"x\u0301y", "x?y"},       // no column of its own
      {U"\x01z", "?z"},           // unprintable
      {U"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Printed(Cells(c.cells)), c.printed);

  // The tail must carry the character's own attribute: a space of another
  // colour belongs to a view in front.
  std::vector<TCell> cells = Cells(U"日 x");
  cells[1].attr = 0x70;
  EXPECT_EQ(Printed(cells), "? x");
}

TEST(ShownRowTest, MarksPrintWithTheirCharacterWhenTheTerminalGivesThemNoWidth) {
  std::vector<TCell> cells = Cells(U"e日 o");
  cells[0].marks = {0x0301};
  cells[1].marks = {0x0301};
  cells[3].marks = {0x0301, 0x0308};  // U+0308 has a column here: both are dropped
  EXPECT_EQ(Printed(cells), "e\u0301日\u0301_o");
}

}  // namespace
