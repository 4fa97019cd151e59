/*
 * Fills a growing line of cells with characters, attributes and UTF-8 text. moveCStr splits marked
 * text into runs for moveStr, which breaks each run into clusters for putCluster; that and the
 * other writers reach the cells through cellAt. Text cells left of 0 are skipped but still
 * counted, so a text can start off the edge.
 */
#include "tv/core/draw_buffer.h"

#include <optional>
#include <string_view>
#include <vector>

// Grows the line up to `index`, which must not be negative; growing can move the cells, so
// references taken earlier may go stale.
TCell& TDrawBuffer::cellAt(int index) {
  if (index >= size()) cells_.resize(static_cast<size_t>(index) + 1);
  return cells_[static_cast<size_t>(index)];
}

void TDrawBuffer::moveChar(int indent, char32_t ch, uint8_t attr, int count) {
  for (int i = 0; i < count; ++i) {
    if (indent + i < 0) continue;
    TCell& cell = cellAt(indent + i);
    if (ch != 0) {
      cell.ch = ch;
      cell.marks = {};
    }
    if (attr != 0) cell.attr = attr;
  }
}

int TDrawBuffer::putCluster(int x, const TextCluster& cluster, std::optional<uint8_t> attr, int room) {
  if (room >= 0 && cluster.cells > room) return 0;
  for (int i = 0; i < cluster.cells; ++i) {
    if (x + i < 0) continue;
    TCell& cell = cellAt(x + i);
    // A wide character cut by the left edge leaves only its blank tail.
    cell.ch = i == 0 ? cluster.shown : kWideTail;
    cell.marks = i == 0 ? cluster.marks : CellMarks{};
    // Without a colour the cells keep theirs, except that a tail follows its character.
    if (attr) cell.attr = *attr;
    else if (i > 0 && x >= 0) cell.attr = cellAt(x).attr;  // the tail shares the character's
  }
  return cluster.cells;
}

int TDrawBuffer::moveStr(int indent, std::string_view utf8, uint8_t attr, int maxWidth) {
  std::optional<uint8_t> color;
  if (attr != 0) color = attr;
  int written = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    TextCluster cluster = ClusterAt(utf8, i);
    // A wide character needs two cells: with maxWidth 5, three of them write 4 cells and the third
    // stops the loop.
    int cells = putCluster(indent + written, cluster, color, maxWidth < 0 ? -1 : maxWidth - written);
    if (cells == 0) break;
    written += cells;
    i += cluster.length;
  }
  return written;
}

namespace {

// Calls `part(text, highlighted)` for each run of a '~'-marked text.
template <typename Part>
void ForEachMarkedRun(std::string_view utf8, Part part) {
  // "~F~ile" gives an empty normal run, then "F" highlighted, then "ile" normal.
  bool highlighted = false;
  while (true) {
    std::size_t tilde = utf8.find('~');
    if (!part(utf8.substr(0, tilde), highlighted) || tilde == std::string_view::npos) return;
    utf8.remove_prefix(tilde + 1);
    highlighted = !highlighted;
  }
}

}  // namespace

int TDrawBuffer::moveCStr(int indent, std::string_view utf8, uint16_t attrs, int maxWidth) {
  int written = 0;
  ForEachMarkedRun(utf8, [&](std::string_view run, bool highlighted) {
    uint8_t attr = static_cast<uint8_t>(highlighted ? attrs >> 8 : attrs & 0xFF);
    // Stopping after a cut run keeps a later, narrower one from filling the cell that a wide
    // character did not fit.
    int room = maxWidth < 0 ? -1 : maxWidth - written;
    int cells = moveStr(indent + written, run, attr, room);
    written += cells;
    // A run cut short means the limit was reached.
    return room < 0 || cells == StrWidth(run);
  });
  return written;
}

void TDrawBuffer::putChar(int indent, char32_t ch) {
  if (indent < 0) return;
  cellAt(indent).ch = ch;
  cellAt(indent).marks = {};
}

void TDrawBuffer::putMarks(int indent, const CellMarks& marks) {
  if (indent >= 0) cellAt(indent).marks = marks;
}

void TDrawBuffer::putAttribute(int indent, uint8_t attr) {
  if (indent >= 0) cellAt(indent).attr = attr;
}

int CStrLen(std::string_view utf8) {
  int width = 0;
  ForEachMarkedRun(utf8, [&](std::string_view run, bool) {
    width += StrWidth(run);
    return true;
  });
  return width;
}
