#pragma once

#include <vector>

#include "tv/driver/cell.h"

// What a terminal prints for one row of cells, so that every character lands
// in its own column whatever its width.
//
// A character the terminal shows two columns wide takes its cell and the
// next one, which must hold the blank tail that views write after a wide
// character (a space in the same attribute); it is printed once, and the
// tail prints nothing. A wide character without its tail (cut by a view's
// edge or half covered by another view) and any character the terminal
// cannot show in exactly one column print as '?', so the rest of the row
// never shifts. A printed character keeps its combining marks when the
// terminal gives every one of them no width, and loses them otherwise.
//
// `columnsOf` is the terminal's width of a character (wcwidth: -1 when
// unprintable). The result has one entry per cell: the character to print
// and its marks, or a `ch` of kCoveredCell for the tail of a wide character
// printed just before.
constexpr char32_t kCoveredCell = 0;
constexpr char32_t kUnshownChar = U'?';
std::vector<TCell> ShownRow(const TCell* row, int width, int (*columnsOf)(char32_t));
