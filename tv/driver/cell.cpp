/*
 * Sizes and fills the screen grid, discarding old cells; negative dimensions count as 0.
 */
#include "tv/driver/cell.h"

void TScreenBuffer::resize(int width, int height) {
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  cells_.assign(static_cast<std::size_t>(width_) * height_, TCell{});
}

void TScreenBuffer::clear(TCell blank) { cells_.assign(cells_.size(), blank); }
