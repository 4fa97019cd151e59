#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "tv/editor/text_buffer.h"

namespace tv {

// Screen geometry and cursor motion over a text: columns count cells, with
// tabs expanded to the next multiple of kTabWidth and UTF-8 characters taken
// whole, so a position returned here never falls inside a character.

// Cells the character at `pos` occupies when it starts at `column`.
std::size_t advanceColumn(const TextBuffer& text, std::size_t pos, std::size_t column);
// Column (0-based) at which the character at `pos` is drawn in its line.
std::size_t columnOf(const TextBuffer& text, std::size_t pos);
// The position in `line` of the character covering `column`, or the line's
// end when the line is shorter. A wide character or tab covering the column
// counts from its first cell.
std::size_t posAtColumn(const TextBuffer& text, std::size_t line, std::size_t column);

// Ctrl+Right: past the word (or run of punctuation, or line break) at `pos`
// and the blanks after it.
std::size_t nextWordStart(const TextBuffer& text, std::size_t pos);
// Ctrl+Left: back over blanks, then to the start of the word before.
std::size_t previousWordStart(const TextBuffer& text, std::size_t pos);
// The word a double click at `pos` selects: the word under or just before
// it, otherwise the single character at `pos`.
std::pair<std::size_t, std::size_t> wordAround(const TextBuffer& text, std::size_t pos);

// The blanks (spaces and tabs) at the start of the line holding `pos`, up to
// `pos` at most: what autoindent repeats on a new line.
std::string indentationBefore(const TextBuffer& text, std::size_t pos);

// The parenthesis at the cursor, or else the one just before it, and the one
// that matches it; nothing when there is no parenthesis there or it has no
// match. Parentheses are counted plainly (inside strings and comments too).
struct ParenPair {
    std::size_t at = 0;
    std::size_t match = 0;
};
std::optional<ParenPair> matchingParen(const TextBuffer& text, std::size_t cursor);

}  // namespace tv
