#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tv/driver/cell.h"
#include "tv/driver/unicode.h"  // StrWidth, PrefixFitting, SuffixFitting, KeepingEnd

// One line of cells that a view fills and then writes with WriteLine or
// WriteBuf. Text is UTF-8 laid out in clusters (see tv/driver/unicode.h): a
// character with the combining marks after it fills one cell, a wide one its
// cell and the next, which holds its blank tail in the same attribute, and a
// text cut to a width never splits a cluster. moveStr is the one way texts
// reach cells, and StrWidth measures what it writes. The buffer grows as
// needed; cells never written are blanks with attribute 0x07.
class TDrawBuffer {
 public:
  // Puts `count` copies of `ch` (without marks) from `indent` on. A zero `ch`
  // keeps the characters and changes only attributes; a zero `attr` keeps
  // attributes.
  void moveChar(int indent, char32_t ch, uint8_t attr, int count);
  // Copies a text; returns the number of cells written. `maxWidth` < 0: no
  // limit; a wide character that would cross the limit stops the copy.
  int moveStr(int indent, std::string_view utf8, uint8_t attr, int maxWidth = -1);
  // Copies a text in which each '~' switches between the low byte of `attrs`
  // (normal) and its high byte (highlighted); the tildes take no cells and
  // end a cluster.
  int moveCStr(int indent, std::string_view utf8, uint16_t attrs, int maxWidth = -1);
  void putChar(int indent, char32_t ch);
  // Sets the combining marks drawn over the character at `indent`.
  void putMarks(int indent, const CellMarks& marks);
  void putAttribute(int indent, uint8_t attr);

  const TCell* data() const { return cells_.data(); }
  int size() const { return static_cast<int>(cells_.size()); }
  const TCell& operator[](int index) const { return cells_[static_cast<size_t>(index)]; }

 private:
  TCell& cellAt(int index);
  // Puts one cluster at x (its tail too when wide) unless it needs more
  // than `room` cells (< 0: any room); without `attr` the cells keep theirs.
  // Returns the cells taken, 0 when it did not fit.
  int putCluster(int x, const TextCluster& cluster, std::optional<uint8_t> attr, int room);

  std::vector<TCell> cells_;
};

// The number of cells a '~'-marked text takes (the tildes take none).
int CStrLen(std::string_view utf8);
