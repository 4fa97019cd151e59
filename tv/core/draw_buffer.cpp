#include "tv/core/draw_buffer.h"

#include <optional>
#include <string>
#include <vector>

#include "tv/driver/char_width.h"
#include "tv/driver/utf8.h"

TCell& TDrawBuffer::cellAt(int index) {
  if (index >= size()) cells_.resize(static_cast<size_t>(index) + 1);
  return cells_[static_cast<size_t>(index)];
}

void TDrawBuffer::moveChar(int indent, char32_t ch, uint8_t attr, int count) {
  for (int i = 0; i < count; ++i) {
    if (indent + i < 0) continue;
    TCell& cell = cellAt(indent + i);
    if (ch != 0) cell.ch = ch;
    if (attr != 0) cell.attr = attr;
  }
}

int TDrawBuffer::putText(int x, char32_t ch, std::optional<uint8_t> attr, int room) {
  int cells = CharCells(ch);
  if (room >= 0 && cells > room) return 0;
  for (int i = 0; i < cells; ++i) {
    if (x + i < 0) continue;
    TCell& cell = cellAt(x + i);
    // A wide character cut by the left edge leaves only its blank tail.
    cell.ch = i == 0 ? ch : kWideTail;
    if (attr) cell.attr = *attr;
    else if (i > 0 && x >= 0) cell.attr = cellAt(x).attr;  // the tail shares the character's
  }
  return cells;
}

int TDrawBuffer::moveStr(int indent, std::string_view utf8, uint8_t attr, int maxWidth) {
  int written = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t ch = 0;
    i += DecodeUtf8Char(utf8, i, ch);
    std::optional<uint8_t> color;
    if (attr != 0) color = attr;
    int cells = putText(indent + written, ch, color, maxWidth < 0 ? -1 : maxWidth - written);
    if (cells == 0) break;
    written += cells;
  }
  return written;
}

int TDrawBuffer::moveCStr(int indent, std::string_view utf8, uint16_t attrs, int maxWidth) {
  int written = 0;
  bool highlighted = false;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t ch = 0;
    i += DecodeUtf8Char(utf8, i, ch);
    if (ch == U'~') {
      highlighted = !highlighted;
      continue;
    }
    uint8_t attr = static_cast<uint8_t>(highlighted ? attrs >> 8 : attrs & 0xFF);
    int cells = putText(indent + written, ch, attr, maxWidth < 0 ? -1 : maxWidth - written);
    if (cells == 0) break;
    written += cells;
  }
  return written;
}

void TDrawBuffer::putChar(int indent, char32_t ch) {
  if (indent >= 0) cellAt(indent).ch = ch;
}

void TDrawBuffer::putAttribute(int indent, uint8_t attr) {
  if (indent >= 0) cellAt(indent).attr = attr;
}

namespace {

// The cells of a text, '~' counted or not.
int CellsOf(std::string_view utf8, bool countTildes) {
  int width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t ch = 0;
    i += DecodeUtf8Char(utf8, i, ch);
    if (countTildes || ch != U'~') width += CharCells(ch);
  }
  return width;
}

}  // namespace

int StrWidth(std::string_view utf8) { return CellsOf(utf8, true); }

int CStrLen(std::string_view utf8) { return CellsOf(utf8, false); }

std::string_view PrefixFitting(std::string_view utf8, int cells) {
  int width = 0;
  std::size_t end = 0;
  while (end < utf8.size()) {
    char32_t ch = 0;
    std::size_t length = DecodeUtf8Char(utf8, end, ch);
    width += CharCells(ch);
    if (width > cells) break;
    end += length;
  }
  return utf8.substr(0, end);
}

std::string_view SuffixFitting(std::string_view utf8, int cells) {
  std::vector<std::size_t> starts;
  std::vector<int> widths;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t ch = 0;
    starts.push_back(i);
    i += DecodeUtf8Char(utf8, i, ch);
    widths.push_back(CharCells(ch));
  }
  std::size_t begin = utf8.size();
  int width = 0;
  for (std::size_t k = starts.size(); k-- > 0;) {
    width += widths[k];
    if (width > cells) break;
    begin = starts[k];
  }
  return utf8.substr(begin);
}

std::string KeepingEnd(std::string_view utf8, int cells) {
  if (cells <= 0) return {};
  if (StrWidth(utf8) <= cells) return std::string(utf8);
  return "…" + std::string(SuffixFitting(utf8, cells - 1));
}
