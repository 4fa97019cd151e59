#pragma once
// The characters of an editor's text, read in place from its buffer with the
// decoder and the cluster rule of tv/driver/unicode.h: a character joins the
// combining marks after it, and a byte that is not UTF-8 is a character of
// its own, shown visibly and kept as it is.
#include <cstddef>

#include "tv/driver/unicode.h"
#include "tv/editor/text_buffer.h"

namespace tv {

// The character (cluster) that starts at `pos`; length 0 only at the end of
// the text.
TextCluster charAt(const TextBuffer& text, std::size_t pos);
// The start of the character that ends at `pos` (pos itself at 0).
std::size_t previousCharStart(const TextBuffer& text, std::size_t pos);
// The start of the character following the one at `pos`.
inline std::size_t nextCharStart(const TextBuffer& text, std::size_t pos) { return pos + charAt(text, pos).length; }

// Width of a tab stop in screen columns.
inline constexpr int kTabWidth = 8;

// How a character is shown: the glyph drawn in its first cell with its
// marks, and the number of cells it takes. Control bytes show as their
// control picture, C1 controls and bytes that are not UTF-8 as U+FFFD, a
// zero-width character on U+25CC; `special` marks them all so that the view
// can colour them. Tabs are not handled here: their width depends on the
// column.
struct Glyph {
  char32_t shown = U' ';
  CellMarks marks{};
  int width = 1;
  bool special = false;
};
Glyph glyphFor(const TextCluster& c);

}  // namespace tv
