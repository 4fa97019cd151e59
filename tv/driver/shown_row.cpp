/*
 * Reduces a row to what a terminal can print without any character shifting the columns after it.
 */
#include "tv/driver/shown_row.h"

namespace {

CellMarks ShownMarks(const CellMarks& marks, int (*columnsOf)(char32_t)) {
  // One mark with a width of its own costs the cell all its marks.
  for (char32_t mark : marks)
    if (mark != 0 && columnsOf(mark) != 0) return {};
  return marks;
}

}  // namespace

std::vector<TCell> ShownRow(const TCell* row, int width, int (*columnsOf)(char32_t)) {
  std::vector<TCell> shown(static_cast<std::size_t>(width > 0 ? width : 0));
  for (int x = 0; x < width; ++x) {
    TCell& out = shown[static_cast<std::size_t>(x)];
    out.attr = row[x].attr;
    out.ch = kUnshownChar;
    int columns = columnsOf(row[x].ch);
    // A wide character in the last column, or with a tail of another attr, stays kUnshownChar.
    bool tailed = x + 1 < width && row[x + 1].ch == kWideTail && row[x + 1].attr == row[x].attr;
    if (columns == 1 || (columns == 2 && tailed)) {
      out.ch = row[x].ch;
      out.marks = ShownMarks(row[x].marks, columnsOf);
    }
    if (columns == 2 && tailed) {
      ++x;
      shown[static_cast<std::size_t>(x)].attr = row[x].attr;
      shown[static_cast<std::size_t>(x)].ch = kCoveredCell;
    }
  }
  return shown;
}
