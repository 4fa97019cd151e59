#pragma once

#include <cstddef>
#include <cstdint>

#include "tv/editor/text_buffer.h"

namespace tv {

// One character of the text as the editor sees it: a valid UTF-8 sequence, or
// a single byte that is not part of one (shown visibly, kept as it is).
struct TextChar {
  std::size_t length = 0;  // bytes; 0 only at the end of the text
  bool valid = false;      // a well-formed UTF-8 sequence (ASCII included)
  char32_t code = 0;       // the code point, or the lone byte's value
};

// The character that starts at `pos`.
TextChar charAt(const TextBuffer& text, std::size_t pos);
// The start of the character that ends at `pos` (pos itself at 0).
std::size_t previousCharStart(const TextBuffer& text, std::size_t pos);
// The start of the character following the one at `pos`.
inline std::size_t nextCharStart(const TextBuffer& text, std::size_t pos) {
  TextChar c = charAt(text, pos);
  return pos + (c.length ? c.length : 0);
}

// Width of a tab stop in screen columns.
inline constexpr int kTabWidth = 8;

// How a character is shown: the glyph drawn in its first cell and the number
// of cells it takes (2 for East Asian wide characters, otherwise 1). Control
// bytes show as their control picture, bytes that are not UTF-8 as U+FFFD;
// `special` marks both so that the view can colour them. Tabs are not handled
// here: their width depends on the column.
struct Glyph {
  char32_t shown = U' ';
  int width = 1;
  bool special = false;
};
Glyph glyphFor(const TextChar& c);

// Appends the UTF-8 encoding of a code point.
void appendUtf8(char32_t code, char* out, std::size_t& length);

}  // namespace tv
