/*
 * Turns a group into a framed window that can be selected, moved, sized, zoomed and closed. Events
 * go to the subviews through TGroup::HandleEvent first, and the window acts only on what they
 * leave: its commands, Tab and selection by number. The wf bits in `flags` decide both which
 * commands it obeys and which ones SetState enables while it is selected.
 */
#include "tv/core/window.h"

#include "tv/core/frame.h"
#include "tv/core/scroll_bar.h"
#include "tv/core/draw_buffer.h"

TWindow::TWindow(const TRect& bounds, std::string_view windowTitle, short windowNumber)
    : TGroup(bounds), zoomRect(GetBounds()), number(windowNumber), title(windowTitle) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  frame = new TFrame(GetExtent());
  Insert(frame);
}

const TPalette* TWindow::GetPalette() const {
  static const TPalette blue{8, 9, 10, 11, 12, 13, 14, 15, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145};
  // Text in cyan and gray windows keeps one colour.
  static const TPalette cyan{16, 17, 18, 19, 20, 21, 22, 23, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21};
  static const TPalette gray{24, 25, 26, 27, 28, 29, 30, 31, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29};
  switch (palette) {
    case wpCyanWindow: return &cyan;
    case wpGrayWindow: return &gray;
    default: return &blue;
  }
}

void TWindow::Close() {
  if (Valid(cmClose)) Destroy(this);
}

std::string TWindow::GetTitle(int maxSize) {
  // Keep the end of the title (the file name of a path), marked as cut.
  return KeepingEnd(title, maxSize);
}

void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  // Any size other than the largest counts as not zoomed, and the current bounds are saved for the
  // way back. Until the first such zoom, zoomRect holds the bounds given at construction.
  if (size != max) {
    zoomRect = GetBounds();
    Locate(TRect(0, 0, max.x, max.y));
  } else {
    Locate(zoomRect);
  }
}

TScrollBar* TWindow::StandardScrollBar(uint16_t scrollOptions) {
  TRect r = GetExtent();
  // The bars lie on the window's edge and leave the corners free. In a 40 by 12 window the
  // vertical one is (39,1)-(40,11) and the horizontal one (2,11)-(38,12).
  if (scrollOptions & sbVertical) r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
  else r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
  auto* bar = new TScrollBar(r);
  Insert(bar);
  if (scrollOptions & sbHandleKeyboard) bar->options |= ofPostProcess;
  return bar;
}

void TWindow::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown && !(state & sfSelected) && (options & ofSelectable) && ContainsMouse(event)) {
    // The press that selects a window also acts on it (drags its title,
    // places an editor's cursor), but does not hit icons it could not see.
    if (!Focus()) {
      ClearEvent(event);
      return;
    }
    activatedByClick_ = true;
    TGroup::HandleEvent(event);
    activatedByClick_ = false;
  } else {
    TGroup::HandleEvent(event);
  }
  // A wheel turn over the frame (or where an inactive window hides its
  // scroll bars) scrolls the window's focused view.
  if (event.what == evMouseWheel && current && (current->eventMask & evMouseWheel) && !(current->state & sfDisabled))
    current->HandleEvent(event);
  if (event.what == evCommand) {
    // A command without a sender applies to whichever window receives it, while one naming another
    // window is left alone. This is read before ClearEvent overwrites infoPtr.
    bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
    switch (event.message.command) {
      case cmResize:
        if ((flags & (wfMove | wfGrow)) && (state & sfSelected)) {
          TPoint min, max;
          SizeLimits(min, max);
          uint8_t mode = dragMode;
          if (flags & wfMove) mode |= dmDragMove;
          if (flags & wfGrow) mode |= dmDragGrow;
          // With the event cleared, DragView sees no mouse-down and works with the arrow keys. The
          // second ClearEvent consumes whatever event the drag ended on.
          ClearEvent(event);
          DragView(event, mode, owner ? owner->GetExtent() : GetBounds(), min, max);
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((flags & wfClose) && forMe) {
          ClearEvent(event);
          if (state & sfModal) {
            // A modal window still has its own event loop running, so it is asked to cancel
            // instead of being destroyed.
            PutCommand(cmCancel);
          } else {
            Close();
          }
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) && forMe) {
          ClearEvent(event);
          Zoom();
        }
        break;
      default:
        break;
    }
  } else if (event.what == evKeyDown) {
    // Reached only if no subview consumed the key, so a view that uses Tab itself keeps it.
    if (event.keyDown.keyCode == kbTab) {
      SelectNext(false);
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kbShiftTab) {
      SelectNext(true);
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
             event.message.infoLong == number && number != wnNoNumber && (options & ofSelectable) &&
             (state & sfVisible)) {
    Select();
    ClearEvent(event);
  }
}

// Losing the selection disables the same commands that gaining it enabled. When the selection
// moves between windows, the old one must be deselected first, or it would switch off the commands
// the new one has just enabled.
void TWindow::SetState(uint16_t stateFlags, bool enable) {
  TGroup::SetState(stateFlags, enable);
  if (stateFlags & sfSelected) {
    SetState(sfActive, enable);
    TCommandSet windowCommands = TCommandSet::Of({cmNext, cmPrev});
    if (flags & (wfGrow | wfMove)) windowCommands += cmResize;
    if (flags & wfClose) windowCommands += cmClose;
    if (flags & wfZoom) windowCommands += cmZoom;
    if (enable) EnableCommands(windowCommands);
    else DisableCommands(windowCommands);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  // The maximum stays the owner's size. In an owner smaller than kMinWinSize the minimum wins,
  // because Locate raises the upper limit to it.
  min = kMinWinSize;
}
