/*
 * Converts between byte positions and screen columns, and finds word, indentation and parenthesis
 * boundaries by looking at bytes. Step measures one character; WalkToPos and WalkToColumn repeat
 * it until they reach a position or a column. The free column functions start that walk at the
 * line's start, while ColumnCache starts it from its best remembered point and then stores where
 * it ended. The column travels along with the position because a tab's width depends on it.
 */
#include "tv/editor/text_motion.h"

#include "tv/editor/text_chars.h"
#include "tv/editor/text_search.h"

namespace tv {

namespace {

enum class CharClass { Blank, LineBreak, Word, Other };

CharClass classOf(unsigned char byte) {
  if (byte == ' ' || byte == '\t') return CharClass::Blank;
  if (byte == '\n' || byte == '\r') return CharClass::LineBreak;
  return isWordByte(byte) ? CharClass::Word : CharClass::Other;
}

// One step of a walk along a line: the cells of the character at `pos` and
// where the next one starts. Printable ASCII, by far the most common, takes
// the short way.
inline std::size_t Step(const TextBuffer& text, std::size_t pos, std::size_t column, std::size_t& next) {
  unsigned char byte = text.at(pos);
  // A following byte of 0x80 or more sends even an ASCII character to charAt, which then decides
  // how many bytes belong together.
  if (byte >= 0x20 && byte < 0x7F && (pos + 1 == text.size() || text.at(pos + 1) < 0x80)) {
    next = pos + 1;
    return 1;
  }
  if (byte == '\t') {
    next = pos + 1;
    // Fills up to the next tab stop: 3 cells from column 5, the full 8 from column 8, so the width
    // is at least 1.
    return kTabWidth - column % kTabWidth;
  }
  TextCluster c = charAt(text, pos);
  next = pos + c.length;
  return static_cast<std::size_t>(glyphFor(c).width);
}

// Walks from (p, column) to `pos`; returns the column there.
std::size_t WalkToPos(const TextBuffer& text, std::size_t p, std::size_t column, std::size_t pos) {
  std::size_t next;
  // If `pos` lies inside a character, the walk ends past it and counts its whole width.
  while (p < pos) {
    column += Step(text, p, column, next);
    p = next;
  }
  return column;
}

// Walks from (p, at) along the line ending at `end` to the character covering
// `column`; returns its position and leaves its column in `at`.
std::size_t WalkToColumn(const TextBuffer& text, std::size_t p, std::size_t& at, std::size_t end, std::size_t column) {
  std::size_t next;
  while (p < end) {
    std::size_t width = Step(text, p, at, next);
    // In "a\tb", column 5 stops at the tab (position 1, `at` 1), because 1 + 7 passes 5. Column 8
    // goes on to position 2, because 8 does not pass 8.
    if (at + width > column) break;
    at += width;
    p = next;
  }
  return std::min(p, end);
}

}  // namespace

std::size_t columnOf(const TextBuffer& text, std::size_t pos) {
  return WalkToPos(text, text.lineStart(text.lineOf(pos)), 0, pos);
}

std::size_t posAtColumn(const TextBuffer& text, std::size_t line, std::size_t column) {
  std::size_t at = 0;
  return WalkToColumn(text, text.lineStart(line), at, text.lineEnd(line), column);
}

ColumnCache::Point ColumnCache::Best(std::size_t lineStart, std::size_t limitPos, std::size_t limitColumn) const {
  // The line's start at column 0 is the fallback, so there is a usable point even with nothing
  // remembered. The walks only go forward, hence the two limits: a start beyond the target could
  // not be walked back.
  Point best{lineStart, lineStart, 0};
  for (std::size_t i = 0; i < count_; ++i) {
    const Point& point = points_[i];
    if (point.lineStart == lineStart && point.pos <= limitPos && point.column <= limitColumn && point.pos > best.pos)
      best = point;
  }
  return best;
}

void ColumnCache::Remember(const Point& point) {
  // A point already held is not stored again, so repeating one query does not push other points
  // out of the few slots.
  for (std::size_t i = 0; i < count_; ++i)
    if (points_[i].pos == point.pos && points_[i].lineStart == point.lineStart) return;
  points_[next_] = point;
  next_ = (next_ + 1) % kPoints;
  count_ = std::min(count_ + 1, kPoints);
}

std::size_t ColumnCache::ColumnOf(const TextBuffer& text, std::size_t pos) {
  std::size_t lineStart = text.lineStart(text.lineOf(pos));
  // The all-ones limit switches the column test off; here the position alone bounds the starting
  // point.
  Point from = Best(lineStart, pos, ~std::size_t{0});
  std::size_t column = WalkToPos(text, from.pos, from.column, pos);
  Remember({lineStart, pos, column});
  return column;
}

std::size_t ColumnCache::PosAtColumn(const TextBuffer& text, std::size_t line, std::size_t column,
                                     std::size_t* startColumn) {
  std::size_t lineStart = text.lineStart(line);
  std::size_t end = text.lineEnd(line);
  Point from = Best(lineStart, end, column);
  std::size_t at = from.column;
  std::size_t pos = WalkToColumn(text, from.pos, at, end, column);
  // Stores `at`, not the requested `column`. For column 5 inside a tab drawn at column 1 the point
  // must say 1, or later walks from it would be off by 4.
  Remember({lineStart, pos, at});
  if (startColumn) *startColumn = at;
  return pos;
}

void ColumnCache::Forget(std::size_t from) {
  std::size_t kept = 0;
  // A point's column depends on the bytes before it, so one exactly at `from` survives. Survivors
  // are packed to the front.
  for (std::size_t i = 0; i < count_; ++i)
    if (points_[i].pos <= from && points_[i].lineStart <= from) points_[kept++] = points_[i];
  count_ = kept;
  // With 2 points kept the next goes to slot 2; with all 4 kept it wraps to slot 0.
  next_ = count_ % kPoints;
}

std::size_t nextWordStart(const TextBuffer& text, std::size_t pos) {
  std::size_t size = text.size();
  if (pos >= size) return size;
  CharClass cls = classOf(text.at(pos));
  if (cls == CharClass::LineBreak) {
    // CR LF counts as one break. The blank skipping below then runs on into the next line's
    // indentation, so the cursor lands on its first non-blank.
    if (text.at(pos) == '\r' && pos + 1 < size && text.at(pos + 1) == '\n') ++pos;
    ++pos;
  } else if (cls != CharClass::Blank) {
    while (pos < size && classOf(text.at(pos)) == cls) ++pos;
  }
  while (pos < size && classOf(text.at(pos)) == CharClass::Blank) ++pos;
  return pos;
}

std::size_t previousWordStart(const TextBuffer& text, std::size_t pos) {
  while (pos > 0 && classOf(text.at(pos - 1)) == CharClass::Blank) --pos;
  if (pos == 0) return 0;
  CharClass cls = classOf(text.at(pos - 1));
  if (cls == CharClass::LineBreak) {
    // Stops before the break, at the end of the previous line, and steps over CR LF as a pair so
    // as not to land between them.
    --pos;
    if (text.at(pos) == '\n' && pos > 0 && text.at(pos - 1) == '\r') --pos;
    return pos;
  }
  while (pos > 0 && classOf(text.at(pos - 1)) == cls) --pos;
  return pos;
}

std::pair<std::size_t, std::size_t> wordAround(const TextBuffer& text, std::size_t pos) {
  std::size_t size = text.size();
  bool onWord = pos < size && isWordByte(text.at(pos));
  bool afterWord = pos > 0 && isWordByte(text.at(pos - 1));
  if (!onWord && !afterWord) {
    // At a line break or the end of the text there is nothing to select, so the range is empty.
    if (pos >= size || classOf(text.at(pos)) == CharClass::LineBreak) return {pos, pos};
    return {pos, nextCharStart(text, pos)};
  }
  std::size_t from = pos;
  std::size_t to = pos;
  while (from > 0 && isWordByte(text.at(from - 1))) --from;
  while (to < size && isWordByte(text.at(to))) ++to;
  return {from, to};
}

std::string indentationBefore(const TextBuffer& text, std::size_t pos) {
  std::size_t p = text.lineStart(text.lineOf(pos));
  std::size_t end = p;
  while (end < pos && (text.at(end) == ' ' || text.at(end) == '\t')) ++end;
  return text.text(p, end);
}

std::optional<ParenPair> matchingParen(const TextBuffer& text, std::size_t cursor) {
  std::size_t size = text.size();
  std::size_t at;
  if (cursor < size && (text.at(cursor) == '(' || text.at(cursor) == ')'))
    at = cursor;
  else if (cursor > 0 && cursor <= size && (text.at(cursor - 1) == '(' || text.at(cursor - 1) == ')'))
    at = cursor - 1;
  else
    return std::nullopt;
  // The scan starts on the parenthesis itself, so depth becomes 1 before any decrement and cannot
  // wrap below zero. For "(a(b))" from position 0 it runs 1, 2, 1, 0 and matches at 5.
  std::size_t depth = 0;
  if (text.at(at) == '(') {
    for (std::size_t p = at; p < size; ++p) {
      unsigned char byte = text.at(p);
      if (byte == '(')
        ++depth;
      else if (byte == ')' && --depth == 0)
        return ParenPair{at, p};
    }
  } else {
    // Starting at `at` + 1 makes `at` the first byte examined; the test before the decrement lets
    // position 0 be examined too.
    for (std::size_t p = at + 1; p-- > 0;) {
      unsigned char byte = text.at(p);
      if (byte == ')')
        ++depth;
      else if (byte == '(' && --depth == 0)
        return ParenPair{at, p};
    }
  }
  return std::nullopt;
}

}  // namespace tv
