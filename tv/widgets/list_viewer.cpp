/*
 * Shows numbered items column by column and keeps three things in step: the focused item, the
 * first item shown and the optional scroll bars. Movement keys, clicks and scroll bar changes all
 * end in FocusItemNum, which clamps the item, lets FocusItem scroll and update the bars, and
 * redraws. A bar's change broadcast is ignored once its value equals `focused`. Subclasses supply
 * the texts and must call SetRange when the count changes, since drawing and clamping rely on
 * `range`.
 */
#include "tv/widgets/list_viewer.h"

#include <algorithm>

#include "tv/core/group.h"
#include "tv/core/scroll_bar.h"
#include "tv/widgets/dialog_palette.h"

namespace {
constexpr char32_t kDivider = U'│';
constexpr const char* kEmptyText = "<empty>";
}  // namespace

TListViewer::TListViewer(const TRect& bounds, int numCols_, TScrollBar* h, TScrollBar* v)
    : TView(bounds), numCols(std::max(1, numCols_)), hScrollBar(h), vScrollBar(v) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
  UpdateScrollBars();
}

const TPalette* TListViewer::GetPalette() const { return &ListViewerPalette(); }

std::string TListViewer::GetText(int, int) { return {}; }

void TListViewer::UpdateScrollBars() {
  if (vScrollBar) {
    // With one column a page is a row short of the view, so 10 rows give a page of 9.
    int page = numCols == 1 ? std::max(1, size.y - 1) : ItemsShown();
    vScrollBar->SetParams(focused, 0, std::max(0, range - 1), page, 1);
  }
  // Sideways, a step is a whole column of items.
  if (hScrollBar)
    hScrollBar->SetParams(focused, 0, std::max(0, range - 1), std::max(1, ItemsShown()),
                          numCols > 1 ? std::max(1, size.y) : 1);
}

void TListViewer::SetRange(int newRange) {
  range = std::max(0, newRange);
  // Shrinking from 10 items to 4 with item 7 focused and item 5 on top leaves both at 3; an empty
  // list leaves both at 0.
  if (focused >= range) focused = range > 0 ? range - 1 : 0;
  if (topItem > focused) topItem = focused;
  UpdateScrollBars();
  DrawView();
}

void TListViewer::FocusItem(int item) {
  // `item` must already be in range, and redrawing is left to the caller. `focused` is set before
  // the bars so that a change broadcast caused by SetValue finds nothing left to do.
  focused = item;
  const int rows = std::max(1, size.y);
  if (item < topItem) {
    topItem = numCols == 1 ? item : item - item % rows;
  } else if (item >= topItem + rows * numCols) {
    // One column scrolls just far enough: item 12 in 10 rows puts item 3 on top. Several columns
    // scroll by whole columns: item 17 in two columns of 5 gives 17 - 2 - 5 = 10, so it lands in
    // the last column.
    topItem = numCols == 1 ? item - rows + 1 : item - item % rows - rows * (numCols - 1);
  }
  topItem = std::max(0, topItem);
  if (vScrollBar && vScrollBar->value != item) vScrollBar->SetValue(item);
  if (hScrollBar && hScrollBar->value != item) hScrollBar->SetValue(item);
}

void TListViewer::FocusItemNum(int item) {
  if (range == 0) return;
  // Callers may pass a position off either end: Up on item 0 asks for -1 and stays at 0.
  FocusItem(std::clamp(item, 0, range - 1));
  DrawView();
}

void TListViewer::SelectItem(int) { Message(owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  UpdateScrollBars();
}

void TListViewer::SetState(uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & (sfSelected | sfActive | sfFocused)) {
    if (flags & sfActive) {
      if (hScrollBar) enable ? hScrollBar->Show() : hScrollBar->Hide();
      if (vScrollBar) enable ? vScrollBar->Show() : vScrollBar->Hide();
    }
    DrawView();
  }
}

void TListViewer::Draw() {
  const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
  const uint8_t normal = static_cast<uint8_t>(GetColor(active ? 1 : 2));
  const uint8_t focusedColor = static_cast<uint8_t>(GetColor(3));
  const uint8_t selectedColor = static_cast<uint8_t>(GetColor(4));
  const uint8_t divider = static_cast<uint8_t>(GetColor(5));
  // The extra cell holds the divider: 20 cells in two columns give a step of 11, so the columns
  // cover cells 0-9 and 11-19 with the divider at 10.
  const int colWidth = size.x / numCols + 1;
  TDrawBuffer b;
  for (int row = 0; row < size.y; ++row) {
    for (int col = 0; col < numCols; ++col) {
      int item = col * size.y + row + topItem;
      int x = col * colWidth;
      int width = std::min(colWidth - 1, size.x - x);
      if (width <= 0) continue;
      uint8_t color = normal;
      if (item < range) {
        if (active && item == focused) {
          color = focusedColor;
          SetCursor(x + 1, row);
        } else if (IsSelected(item)) {
          color = selectedColor;
        }
      }
      b.moveChar(x, U' ', color, width);
      if (item < range) {
        b.moveStr(x + 1, GetText(item, width - 1), color, width - 1);
      } else if (item == 0 && range == 0) {
        b.moveStr(x + 1, kEmptyText, normal, width - 1);
      }
      if (x + colWidth - 1 < size.x) b.moveChar(x + colWidth - 1, kDivider, divider, 1);
    }
    WriteLine(0, row, size.x, 1, b);
  }
}

int TListViewer::ItemAt(TPoint local) const {
  int colWidth = size.x / numCols + 1;
  int col = std::min(local.x / std::max(1, colWidth), numCols - 1);
  // A point below the last item gives an index past the range, which FocusItemNum clamps and the
  // double-click test rejects.
  return topItem + col * size.y + local.y;
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseWheel) {
    if (vScrollBar) {
      vScrollBar->WheelScroll(event);
      ClearEvent(event);
    }
  } else if (event.what == evMouseDown) {
    // Read before the loop, because MouseEvent replaces the event while the mouse is tracked.
    bool doubleClick = event.mouse.doubleClick();
    int item = focused;
    do {
      TPoint local = MakeLocal(event.mouse.where);
      if (GetExtent().contains(local)) {
        item = ItemAt(local);
      } else if (local.y < 0 && numCols == 1) {
        item = focused - 1;
      } else if (local.y >= size.y && numCols == 1) {
        item = focused + 1;
      }
      if (range > 0) FocusItemNum(item);
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    if (doubleClick && range > 0 && ItemAt(MakeLocal(event.mouse.where)) == focused) SelectItem(focused);
    ClearEvent(event);
    return;
  }
  if (event.what == evKeyDown && (state & sfSelected)) {
    if (event.keyDown.charCode == U' ' && range > 0 && !event.keyDown.pasted) {
      SelectItem(focused);
      ClearEvent(event);
      return;
    }
    int item = focused;
    const int page = numCols == 1 ? size.y : ItemsShown();
    switch (event.keyDown.keyCode) {
      case kbUp: item = focused - 1; break;
      case kbDown: item = focused + 1; break;
      case kbRight: if (numCols == 1) return; item = focused + size.y; break;
      case kbLeft: if (numCols == 1) return; item = focused - size.y; break;
      case kbPgDn: item = focused + page; break;
      case kbPgUp: item = focused - page; break;
      // Home and End stay within the items shown; Ctrl+PgUp and Ctrl+PgDn reach the ends of the
      // list.
      case kbHome: item = topItem; break;
      case kbEnd: item = topItem + ItemsShown() - 1; break;
      case kbCtrlPgDn: item = range - 1; break;
      case kbCtrlPgUp: item = 0; break;
      default: return;
    }
    FocusItemNum(item);
    ClearEvent(event);
    return;
  }
  if (event.what == evBroadcast) {
    // The null test matters when a bar was not given: its null pointer would match a broadcast
    // that carries no sender.
    if ((event.message.command == cmScrollBarChanged || event.message.command == cmScrollBarClicked) &&
        event.message.infoPtr != nullptr &&
        (event.message.infoPtr == vScrollBar || event.message.infoPtr == hScrollBar)) {
      if (event.message.command == cmScrollBarClicked) {
        Select();
      } else {
        TScrollBar* bar = static_cast<TScrollBar*>(event.message.infoPtr);
        if (bar->value != focused) FocusItemNum(bar->value);
      }
    }
  }
}
