/*
 * Sizes, places and draws a framed vertical menu. BoxRect measures the items first, because the
 * base class is constructed with the final rectangle. GetItemRect and Draw then give every item,
 * separators included, one row below the top frame in chain order. The offsets in Draw must agree
 * with the widths BoxRect adds, or names and key texts could overlap.
 */
#include "tv/widgets/menu_box.h"

#include <algorithm>

#include "tv/core/draw_buffer.h"

namespace {
// The frame: a blank margin, the line, and the blank margin again.
struct FrameRow {
  char32_t left, fill, right;
};
constexpr FrameRow kTop{U'┌', U'─', U'┐'};
constexpr FrameRow kBottom{U'└', U'─', U'┘'};
constexpr FrameRow kSide{U'│', U' ', U'│'};
constexpr FrameRow kSeparator{U'├', U'─', U'┤'};
constexpr char32_t kSubMenuMarker = U'►';

// The fill has its own colour so that a highlighted item is coloured only between the frame lines.
void FrameLine(TDrawBuffer& b, int width, const FrameRow& row, uint8_t frameColor, uint8_t fillColor) {
  b.MoveChar(0, U' ', frameColor, 1);
  b.MoveChar(1, row.left, frameColor, 1);
  b.MoveChar(2, row.fill, fillColor, std::max(0, width - 4));
  b.MoveChar(width - 2, row.right, frameColor, 1);
  b.MoveChar(width - 1, U' ', frameColor, 1);
}
}  // namespace

TRect TMenuBox::BoxRect(const TRect& bounds, const TMenu* menu) {
  int width = 10;
  int height = 2;
  for (const TMenuItem* p = menu ? menu->items.get() : nullptr; p; p = p->next.get()) {
    if (!p->IsLine()) {
      // Six cells are the margin, line and blank on each side, and a key text adds two for the
      // gap: "Open..." with "F3" needs 7 + 6 + 2 + 2 = 17.
      int w = CStrLen(p->name) + 6;
      if (p->IsSubMenu())
        w += 3;
      else if (!p->keyText.empty())
        w += CStrLen(p->keyText) + 2;
      width = std::max(width, w);
    }
    ++height;
  }
  TRect r = bounds;
  // A corner at column 70 with the limit at 80 and a width of 17 moves left to 63; rows are
  // treated alike.
  if (r.a.x + width < r.b.x)
    r.b.x = r.a.x + width;
  else
    r.a.x = r.b.x - width;
  if (r.a.y + height < r.b.y)
    r.b.y = r.a.y + height;
  else
    r.a.y = r.b.y - height;
  return r;
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu_, TMenuView* parentMenu_)
    : TMenuView(BoxRect(bounds, menu_), menu_, parentMenu_) {
  state |= sfShadow;
  options |= ofPreProcess;
}

TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
  int y = 1;
  // An item that is not in the chain gives the row of the bottom frame.
  for (const TMenuItem* p = menu->items.get(); p && p != item; p = p->next.get()) ++y;
  return TRect(2, y, size.x - 2, y + 1);
}

void TMenuBox::Draw() {
  TDrawBuffer b;
  const uint16_t normal = GetColor(0x0301);
  const uint8_t frame = static_cast<uint8_t>(normal);
  int y = 0;
  FrameLine(b, size.x, kTop, frame, frame);
  WriteLine(0, y++, size.x, 1, b);
  for (const TMenuItem* p = menu->items.get(); p; p = p->next.get()) {
    if (p->IsLine()) {
      FrameLine(b, size.x, kSeparator, frame, frame);
    } else {
      uint16_t color = ItemColor(*p, p == current);
      FrameLine(b, size.x, kSide, frame, static_cast<uint8_t>(color));
      b.MoveCStr(3, p->name, color, size.x - 6);
      if (p->IsSubMenu()) {
        b.MoveChar(size.x - 4, kSubMenuMarker, static_cast<uint8_t>(color), 1);
      } else if (!p->keyText.empty()) {
        b.MoveStr(size.x - 3 - CStrLen(p->keyText), p->keyText, static_cast<uint8_t>(color));
      }
    }
    WriteLine(0, y++, size.x, 1, b);
  }
  FrameLine(b, size.x, kBottom, frame, frame);
  WriteLine(0, y, size.x, 1, b);
}
