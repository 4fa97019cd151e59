#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tv/driver/cell.h"

// One line of cells that a view fills and then writes with WriteLine or
// WriteBuf. Text is UTF-8; every character takes one cell. The buffer grows
// as needed; cells never written are blanks with attribute 0x07.
class TDrawBuffer {
 public:
  // Puts `count` copies of `ch` from `indent` on. A zero `ch` keeps the
  // characters and changes only attributes; a zero `attr` keeps attributes.
  void moveChar(int indent, char32_t ch, uint8_t attr, int count);
  // Copies a text; returns the number of cells written. `maxWidth` < 0: no limit.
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

  std::vector<TCell> cells_;
};

// The number of cells a text takes (UTF-8 characters).
int StrWidth(std::string_view utf8);
// The number of cells a '~'-marked text takes (the tildes take none).
int CStrLen(std::string_view utf8);
