#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tv/driver/cell.h"

// One line of cells that a view fills and then writes with WriteLine or
// WriteBuf. Text is UTF-8 and laid out by display width: a wide character
// (CharCells 2) takes its cell and the next, which holds its blank tail in the
// same attribute, and a text cut to a width never splits one. The buffer grows
// as needed; cells never written are blanks with attribute 0x07.
class TDrawBuffer {
 public:
  // Puts `count` copies of `ch` from `indent` on. A zero `ch` keeps the
  // characters and changes only attributes; a zero `attr` keeps attributes.
  void moveChar(int indent, char32_t ch, uint8_t attr, int count);
  // Copies a text; returns the number of cells written. `maxWidth` < 0: no
  // limit; a wide character that would cross the limit stops the copy.
  int moveStr(int indent, std::string_view utf8, uint8_t attr, int maxWidth = -1);
  // Copies a text in which each '~' switches between the low byte of `attrs`
  // (normal) and its high byte (highlighted); the tildes take no cells.
  int moveCStr(int indent, std::string_view utf8, uint16_t attrs, int maxWidth = -1);
  void putChar(int indent, char32_t ch);
  void putAttribute(int indent, uint8_t attr);

  const TCell* data() const { return cells_.data(); }
  int size() const { return static_cast<int>(cells_.size()); }
  const TCell& operator[](int index) const { return cells_[static_cast<size_t>(index)]; }

 private:
  TCell& cellAt(int index);
  // Puts one character at x (its tail too when wide) unless it needs more
  // than `room` cells (< 0: any room); without `attr` the cells keep theirs.
  // Returns the cells taken, 0 when it did not fit.
  int putText(int x, char32_t ch, std::optional<uint8_t> attr, int room);

  std::vector<TCell> cells_;
};

// The number of cells a text takes.
int StrWidth(std::string_view utf8);
// The number of cells a '~'-marked text takes (the tildes take none).
int CStrLen(std::string_view utf8);
// The longest start of a text that fits in `cells` cells, never splitting a
// character.
std::string_view PrefixFitting(std::string_view utf8, int cells);
// The longest end of a text that fits in `cells` cells, never splitting a
// character.
std::string_view SuffixFitting(std::string_view utf8, int cells);
// The text itself when it fits in `cells`, otherwise "…" and as much of its
// end as fits after it (a path keeps its file name).
std::string KeepingEnd(std::string_view utf8, int cells);
