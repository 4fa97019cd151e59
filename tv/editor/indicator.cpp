#include "tv/editor/indicator.h"

#include <algorithm>
#include <string>

#include "tv/core/group.h"

namespace {

// Palette onto the window's: 1 frame passive, 2 frame active.
const TPalette kIndicatorPalette{1, 2};

// The colon sits in this cell while the line number has room to its left;
// longer line numbers push it right.
constexpr int kColonCell = 8;
// Cells left free between the indicator and its neighbour.
constexpr int kGap = 2;
// The frame's cells right of the last one the indicator may use: the resize
// corner and the frame's own corner.
constexpr int kFrameRightCells = 2;

std::string IndicatorText(std::size_t line, std::size_t column) {
  return " " + std::to_string(line) + ":" + std::to_string(column) + " ";
}

int TextStart(std::size_t line) {
  return std::max(1, kColonCell - static_cast<int>(std::to_string(line).size()) - 1);
}

}  // namespace

TIndicator::TIndicator(const TRect& bounds) : TView(bounds), baseWidth_(bounds.Width()) {
  growMode = gfGrowLoY | gfGrowHiY;
}

const TPalette* TIndicator::GetPalette() const { return &kIndicatorPalette; }

void TIndicator::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & sfDragging) DrawView();
}

int TIndicator::WidthFor(std::size_t aLine, std::size_t aColumn) {
  return TextStart(aLine) + static_cast<int>(IndicatorText(aLine, aColumn).size());
}

void TIndicator::SetValue(std::size_t aLine, std::size_t aColumn, bool aModified) {
  bool changed = aLine != line || aColumn != column || aModified != modified;
  line = aLine;
  column = aColumn;
  modified = aModified;
  Fit();
  if (changed) DrawView();
}

void TIndicator::Fit() {
  if (!owner) return;
  int room = std::max(0, owner->size.x - kFrameRightCells - origin.x);
  int width = std::min(std::max(WidthFor(line, column), baseWidth_), room);
  if (width != size.x) Locate(TRect(origin.x, origin.y, origin.x + width, origin.y + size.y));
  if (!neighbour) return;
  TRect next = neighbour->GetBounds();
  int left = std::min(origin.x + width + kGap, next.b.x);
  if (left != next.a.x) neighbour->Locate(TRect(left, next.a.y, next.b.x, next.b.y));
}

void TIndicator::Draw() {
  bool dragging = GetState(sfDragging);
  std::uint8_t color = MapColor(dragging ? 1 : 2);
  char32_t frame = dragging ? U'─' : U'═';
  TDrawBuffer row;
  row.MoveChar(0, frame, color, size.x);
  if (modified) row.MoveChar(0, U'*', color, 1);
  std::string text = IndicatorText(line, column);
  int start = TextStart(line);
  // In a window too narrow for the whole text the blanks around it go first.
  if (start + static_cast<int>(text.size()) > size.x) {
    text = text.substr(1, text.size() - 2);
    start = std::max(1, std::min(start, size.x - static_cast<int>(text.size())));
  }
  row.MoveStr(start, text, color, size.x - start);
  WriteLine(0, 0, size.x, 1, row);
}
