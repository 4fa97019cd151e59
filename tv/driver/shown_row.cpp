#include "tv/driver/shown_row.h"

std::vector<char32_t> ShownRow(const TCell* row, int width, int (*columnsOf)(char32_t)) {
  std::vector<char32_t> shown(static_cast<std::size_t>(width > 0 ? width : 0), kUnshownChar);
  for (int x = 0; x < width; ++x) {
    char32_t ch = row[x].ch;
    int columns = columnsOf(ch);
    if (columns == 1) {
      shown[x] = ch;
    } else if (columns == 2 && x + 1 < width && row[x + 1].ch == U' ' && row[x + 1].attr == row[x].attr) {
      shown[x] = ch;
      shown[x + 1] = kCoveredCell;
      ++x;
    }
  }
  return shown;
}
