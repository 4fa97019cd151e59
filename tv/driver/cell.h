#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tv/driver/unicode.h"

// One character cell of the screen: a Unicode character and a PC text
// attribute (background colour in the high nibble, foreground in the low
// nibble, colours in the classic order 0 black, 1 blue, 2 green, 3 cyan,
// 4 red, 5 magenta, 6 brown, 7 light grey, 8..15 their bright forms), and
// the combining marks drawn over the character. Writing a character into a
// cell replaces its marks too.
struct TCell {
  char32_t ch = U' ';
  uint8_t attr = 0x07;
  CellMarks marks{};
  friend bool operator==(const TCell&, const TCell&) = default;
};

// A width x height grid of cells, row-major. Writes outside the grid are
// ignored, so callers clip only for speed, never for safety.
class TScreenBuffer {
 public:
  TScreenBuffer() = default;
  TScreenBuffer(int width, int height) { resize(width, height); }

  int width() const { return width_; }
  int height() const { return height_; }
  // Changes the size; every cell becomes a blank with attribute 0x07.
  void resize(int width, int height);
  void clear(TCell blank = {});

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  const TCell& at(int x, int y) const { return cells_[index(x, y)]; }
  void put(int x, int y, const TCell& cell) {
    if (inside(x, y)) cells_[index(x, y)] = cell;
  }
  const TCell* row(int y) const { return &cells_[index(0, y)]; }

 private:
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  std::vector<TCell> cells_;
};
