#pragma once
// Laying out plain text in a box of fixed width, as static texts and message
// boxes show it.  '\n' ends a line; a line that begins with '\x03' (Ctrl+C) is
// centred; a line longer than the width breaks at its last space that fits, or
// anywhere when a word alone is too long (never inside a character and its
// combining marks).  Widths count screen cells (StrWidth).
#include <string>
#include <string_view>
#include <vector>

#include "tv/core/draw_buffer.h"  // PrefixFitting, for the users of layouts

struct LaidOutLine {
  int column = 0;    // first cell of the text within the box
  std::string text;  // what to draw there
};

std::vector<LaidOutLine> LayoutText(std::string_view text, int width);
