#include "tv/core/draw_buffer.h"

#include <string>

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

int TDrawBuffer::moveStr(int indent, std::string_view utf8, uint8_t attr, int maxWidth) {
  int written = 0;
  for (char32_t ch : DecodeUtf8(utf8)) {
    if (maxWidth >= 0 && written >= maxWidth) break;
    if (indent + written >= 0) {
      TCell& cell = cellAt(indent + written);
      cell.ch = ch;
      if (attr != 0) cell.attr = attr;
    }
    ++written;
  }
  return written;
}

int TDrawBuffer::moveCStr(int indent, std::string_view utf8, uint16_t attrs, int maxWidth) {
  int written = 0;
  bool highlighted = false;
  for (char32_t ch : DecodeUtf8(utf8)) {
    if (ch == U'~') {
      highlighted = !highlighted;
      continue;
    }
    if (maxWidth >= 0 && written >= maxWidth) break;
    if (indent + written >= 0) {
      TCell& cell = cellAt(indent + written);
      cell.ch = ch;
      cell.attr = static_cast<uint8_t>(highlighted ? attrs >> 8 : attrs & 0xFF);
    }
    ++written;
  }
  return written;
}

void TDrawBuffer::putChar(int indent, char32_t ch) {
  if (indent >= 0) cellAt(indent).ch = ch;
}

void TDrawBuffer::putAttribute(int indent, uint8_t attr) {
  if (indent >= 0) cellAt(indent).attr = attr;
}

int StrWidth(std::string_view utf8) { return static_cast<int>(DecodeUtf8(utf8).size()); }

int CStrLen(std::string_view utf8) {
  int width = 0;
  for (char32_t ch : DecodeUtf8(utf8)) {
    if (ch != U'~') ++width;
  }
  return width;
}
