/*
 * Moves or resizes a view by mouse or keyboard and returns when the user is done. DragView runs
 * its own event loop: a mouse press is followed until release, while another event starts a
 * keyboard loop that Enter accepts and Esc undoes. Each step passes through ConstrainedBounds
 * before Locate applies it, and sfDragging is set for the duration.
 */
#include <algorithm>

#include "tv/core/view.h"

namespace {

// Places a view at `where` with `extent`, keeping the size within
// [minSize, maxSize] and enough of the view inside `limits` to grab it again:
// at least one column and row, or the whole edge for each dmLimit* bit.
TRect ConstrainedBounds(TPoint where, TPoint extent, const TRect& limits, TPoint minSize, TPoint maxSize,
                        uint8_t mode) {
  // The inner max keeps the clamp range valid if maxSize is below minSize. With limits 0 to 80 and
  // a width of 20, x may then run from -19 to 79 before the dmLimit bits narrow it.
  extent.x = std::clamp(extent.x, minSize.x, std::max(minSize.x, maxSize.x));
  extent.y = std::clamp(extent.y, minSize.y, std::max(minSize.y, maxSize.y));
  where.x = std::min(std::max(where.x, limits.a.x - extent.x + 1), limits.b.x - 1);
  where.y = std::min(std::max(where.y, limits.a.y - extent.y + 1), limits.b.y - 1);
  if (mode & dmLimitLoX) where.x = std::max(where.x, limits.a.x);
  if (mode & dmLimitLoY) where.y = std::max(where.y, limits.a.y);
  if (mode & dmLimitHiX) where.x = std::min(where.x, limits.b.x - extent.x);
  if (mode & dmLimitHiY) where.y = std::min(where.y, limits.b.y - extent.y);
  return TRect(where, where + extent);
}

}  // namespace

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  SetState(sfDragging, true);
  auto place = [&](TPoint where, TPoint extent) {
    Locate(ConstrainedBounds(where, extent, limits, minSize, maxSize, mode));
  };
  if (event.what == evMouseDown) {
    if (mode & dmDragMove) {
      // The offset from pointer to origin stays fixed, so the view does not jump to the pointer.
      TPoint grip = origin - event.mouse.where;
      do {
        place(event.mouse.where + grip, size);
      } while (MouseEvent(event, evMouseMove));
      // The event that ended the loop carries the final position.
      place(event.mouse.where + grip, size);
    } else if (mode & dmDragGrow) {
      TPoint grip = size - event.mouse.where;
      do {
        place(origin, event.mouse.where + grip);
      } while (MouseEvent(event, evMouseMove));
      place(origin, event.mouse.where + grip);
    }
  } else {
    TRect saved = GetBounds();
    for (;;) {
      KeyEvent(event);
      uint16_t key = event.keyDown.keyCode;
      // Shift picks sizing when both modes are allowed; with sizing alone no Shift is needed.
      bool grow = (mode & dmDragGrow) && ((event.keyDown.controlKeyState & kbShift) || !(mode & dmDragMove));
      TPoint where = origin;
      TPoint extent = size;
      TPoint& target = grow ? extent : where;
      if (key == kbEnter) break;
      if (key == kbEsc) {
        Locate(saved);
        break;
      }
      switch (key) {
        case kbLeft: target.x -= 1; break;
        case kbRight: target.x += 1; break;
        case kbUp: target.y -= 1; break;
        case kbDown: target.y += 1; break;
        case kbCtrlLeft: target.x -= 8; break;
        case kbCtrlRight: target.x += 8; break;
        case kbHome: where.x = limits.a.x; break;
        case kbEnd: where.x = limits.b.x - size.x; break;
        case kbPgUp: where.y = limits.a.y; break;
        case kbPgDn: where.y = limits.b.y - size.y; break;
        // Skips `place` and waits for the next key.
        default: continue;
      }
      place(where, extent);
    }
  }
  SetState(sfDragging, false);
}
