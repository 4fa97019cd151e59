/*
 * Links an input line to its stored list: THistory records the line's text, runs a modal
 * THistoryWindow in its owner and copies the chosen entry back. The viewer inside the window ends
 * the modal loop with cmOK or cmCancel, which ExecView returns to THistory. Selection reads the
 * viewer's focused index, so it must be called before the window is deleted.
 */
#include "tv/widgets/history.h"

#include <algorithm>

#include "tv/core/group.h"
#include "tv/core/scroll_bar.h"
#include "tv/widgets/dialog_palette.h"
#include "tv/widgets/history_store.h"
#include "tv/widgets/input_line.h"
#include "tv/widgets/text_layout.h"

namespace {
constexpr const char* kHistoryIcon = "▐~↓~▌";
}  // namespace

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* h, TScrollBar* v, uint8_t id)
    : TListViewer(bounds, 1, h, v), historyId(id) {
  SetRange(HistoryCount(historyId));
  if (range > 1) FocusItem(0);
}

const TPalette* THistoryViewer::GetPalette() const {
  // These are entries of the window's palette, not the dialog's: the focused item's 7 leads to the
  // window's seventh entry, 20, the selected colour of an input line.
  static const TPalette palette{6, 6, 7, 6, 6};
  return &palette;
}

std::string THistoryViewer::GetText(int item, int maxLen) {
  return std::string(PrefixFitting(HistoryStr(historyId, item), maxLen));
}

void THistoryViewer::HandleEvent(TEvent& event) {
  if ((event.what == evMouseDown && event.mouse.doubleClick()) ||
      (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
    // The list must see the double click first, so that the item under the mouse is focused before
    // the loop ends and Selection reads it.
    if (event.what == evMouseDown) TListViewer::HandleEvent(event);
    EndModal(cmOK);
    ClearEvent(event);
    return;
  }
  if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
      (event.what == evCommand && event.message.command == cmCancel)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TListViewer::HandleEvent(event);
}

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t historyId) : TWindow(bounds, "", wnNoNumber) {
  flags = wfClose;
  TRect inner = GetExtent();
  inner.grow(-1, -1);
  viewer = new THistoryViewer(inner, nullptr, StandardScrollBar(sbVertical | sbHandleKeyboard), historyId);
  Insert(viewer);
}

// Frame passive, frame active, frame icons, scroll bar page, scroll bar
// controls, list normal, list selected, reserved: onto the dialog's input
// line and history entries.
const TPalette* THistoryWindow::GetPalette() const {
  static const TPalette colors{19, 19, 21, 24, 25, 19, 20, 19};
  return &colors;
}

std::string THistoryWindow::Selection() const {
  return HistoryStr(viewer->historyId, viewer->focused);
}

THistory::THistory(const TRect& bounds, TInputLine* link_, uint8_t historyId_)
    : TView(bounds), link(link_), historyId(historyId_) {
  // Post-processing lets Down arrive here after the focused line has left it unused; broadcasts
  // are needed for the recording in HandleEvent.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

const TPalette* THistory::GetPalette() const { return &HistoryPalette(); }

void THistory::Draw() {
  TDrawBuffer b;
  b.moveCStr(0, kHistoryIcon, GetColor(0x0102), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

void THistory::RecordHistory() {
  if (link) HistoryAdd(historyId, link->Text());
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  bool open = event.what == evMouseDown ||
              (event.what == evKeyDown && event.keyDown.keyCode == kbDown && link && (link->state & sfFocused));
  if (open && link && owner) {
    // If the line cannot take the focus, the list is not opened and the event is dropped.
    if (!link->Focus()) {
      ClearEvent(event);
      return;
    }
    // Recording before the window is built puts the current text in the list it shows.
    RecordHistory();
    // For a line at row 5, columns 10 to 29, the box spans rows 4 to 11 and columns 9 to 30, which
    // leaves six rows inside the frame. Clipping comes before the last decrement, so a box cut off
    // by the owner's bottom edge still leaves the owner's last row free.
    TRect r = link->GetBounds();
    r.a.x--;
    r.b.x++;
    r.b.y += 7;
    r.a.y--;
    r.intersect(owner->GetExtent());
    r.b.y--;
    // Smaller than this, the frame would leave no useful room for entries.
    if (r.height() >= 3 && r.width() >= 4) {
      auto* window = new THistoryWindow(r, historyId);
      uint16_t result = owner->ExecView(window);
      // With an empty list Selection gives an empty string, which would wipe the line, hence the
      // count.
      if (result == cmOK && HistoryCount(historyId) > 0) link->SetText(window->Selection());
      delete window;
      link->SelectAll();
    }
    ClearEvent(event);
  } else if (event.what == evBroadcast) {
    // The broadcast names the view that lost the focus; only the linked line matters here.
    if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link) ||
        event.message.command == cmRecordHistory)
      RecordHistory();
  }
}
