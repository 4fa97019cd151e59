#pragma once
// Laying out plain text in a box of fixed width, as static texts and message
// boxes show it.  '\n' ends a line; a line that begins with '\x03' (Ctrl+C) is
// centred; a line longer than the width breaks at its last space that fits, or
// anywhere when a word alone is too long.  Widths count screen cells, one per
// UTF-8 character.
#include <string>
#include <string_view>
#include <vector>

struct LaidOutLine {
  int column = 0;    // first cell of the text within the box
  std::string text;  // what to draw there
};

std::vector<LaidOutLine> LayoutText(std::string_view text, int width);

// The longest prefix of `text` that fits in `cells` screen cells, never
// splitting a UTF-8 sequence.
std::string_view PrefixFitting(std::string_view text, int cells);
