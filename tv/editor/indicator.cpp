#include "tv/editor/indicator.h"

#include <string>

namespace {

// Palette onto the window's: 1 frame passive, 2 frame active.
const TPalette kIndicatorPalette{1, 2};

}  // namespace

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) { growMode = gfGrowLoY | gfGrowHiY; }

const TPalette* TIndicator::GetPalette() const { return &kIndicatorPalette; }

void TIndicator::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & sfDragging) DrawView();
}

void TIndicator::SetValue(std::size_t aLine, std::size_t aColumn, bool aModified) {
  if (aLine == line && aColumn == column && aModified == modified) return;
  line = aLine;
  column = aColumn;
  modified = aModified;
  DrawView();
}

void TIndicator::Draw() {
  bool dragging = GetState(sfDragging);
  std::uint8_t color = MapColor(dragging ? 1 : 2);
  char32_t frame = dragging ? U'─' : U'═';
  TDrawBuffer row;
  row.moveChar(0, frame, color, size.x);
  if (modified) row.moveChar(0, U'*', color, 1);
  // The colon stays in place while the line number grows to the left.
  std::string lineText = std::to_string(line);
  std::string text = " " + lineText + ":" + std::to_string(column) + " ";
  int start = std::max(1, 8 - static_cast<int>(lineText.size()) - 1);
  row.moveStr(start, text, color, size.x - start);
  WriteLine(0, 0, size.x, 1, row);
}
