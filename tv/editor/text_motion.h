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

// Column (0-based) at which the character at `pos` is drawn in its line.
std::size_t columnOf(const TextBuffer& text, std::size_t pos);
// The position in `line` of the character covering `column`, or the line's
// end when the line is shorter. A wide character or tab covering the column
// counts from its first cell.
std::size_t posAtColumn(const TextBuffer& text, std::size_t line, std::size_t column);

// Columns on one line found by walking from a remembered point instead of
// from the line's start, so that a line of megabytes costs only the walk from
// the last point to the next one. A point (a character's position and its
// column) stays true while the text before it is unchanged: tell the cache
// about every edit (Forget) and about wholesale changes (Clear).
class ColumnCache {
 public:
  std::size_t ColumnOf(const TextBuffer& text, std::size_t pos);
  // As posAtColumn; `startColumn` receives the column where that
  // character is drawn (at most `column`).
  std::size_t PosAtColumn(const TextBuffer& text, std::size_t line, std::size_t column,
                          std::size_t* startColumn = nullptr);
  // An edit changed the text from `from` on.
  void Forget(std::size_t from);
  void Clear() { count_ = 0; }

 private:
  struct Point {
    std::size_t lineStart = 0;
    std::size_t pos = 0;
    std::size_t column = 0;
  };
  // The remembered point on the line starting at `lineStart` that is
  // furthest along without passing `limitPos` / `limitColumn`.
  Point Best(std::size_t lineStart, std::size_t limitPos, std::size_t limitColumn) const;
  void Remember(const Point& point);

  static constexpr std::size_t kPoints = 4;
  Point points_[kPoints];
  std::size_t count_ = 0;
  std::size_t next_ = 0;
};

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
