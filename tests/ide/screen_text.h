#pragma once
// Reading the screen of the memory driver as text.
#include <map>
#include <string>
#include <vector>

#include "tv/driver/memory_terminal.h"

// Columns [from, to) of row `y`, each run of cells drawn in another colour
// than most of them (the hot keys) between tildes, as menus and status keys
// are written.
inline std::string MarkedText(const MemoryTerminal& terminal, int y, int from, int to) {
  std::map<uint8_t, int> counts;
  for (int x = from; x < to; ++x) ++counts[terminal.AttrAt(x, y)];
  uint8_t plain = 0;
  int most = 0;
  for (const auto& [attr, count] : counts) {
    if (count > most) {
      plain = attr;
      most = count;
    }
  }
  std::string text;
  bool inHot = false;
  for (int x = from; x < to; ++x) {
    const bool hot = terminal.AttrAt(x, y) != plain;
    if (hot != inHot) text += '~';
    inHot = hot;
    text += terminal.Text(x, y, 1);
  }
  if (inHot) text += '~';
  return text;
}

// The rows of the first box on the screen whose frame starts with `topLeft`,
// `topRight` and `bottomLeft` (the top-most, then the left-most), frame
// included; with `marked` the inside of each row is MarkedText. Empty when
// there is no such box.
inline std::vector<std::string> BoxOnScreen(const MemoryTerminal& terminal, char32_t topLeft, char32_t topRight,
                                            char32_t bottomLeft, bool marked) {
  for (int top = 0; top < terminal.Height(); ++top) {
    for (int left = 0; left < terminal.Width(); ++left) {
      if (terminal.CharAt(left, top) != topLeft) continue;
      int right = left + 1;
      while (right < terminal.Width() && terminal.CharAt(right, top) != topRight) ++right;
      if (right >= terminal.Width()) continue;
      std::vector<std::string> rows;
      for (int y = top; y < terminal.Height(); ++y) {
        const bool frameRow = y == top || terminal.CharAt(left, y) == bottomLeft;
        rows.push_back(marked && !frameRow ? terminal.Text(left, y, 1) + MarkedText(terminal, y, left + 1, right) +
                                                 terminal.Text(right, y, 1)
                                           : terminal.Text(left, y, right - left + 1));
        if (terminal.CharAt(left, y) == bottomLeft) return rows;
      }
      return rows;
    }
  }
  return {};
}
