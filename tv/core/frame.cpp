/*
 * Draws a window's border with its title, number and icons, and turns mouse presses on it into
 * commands or drags. Draw composes the top, middle and bottom rows in separate buffers from the
 * state and the window's flags; later writes in a row cover earlier ones. HandleEvent tests the
 * same icon positions that Draw uses, posts cmClose or cmZoom, and hands moving and sizing to the
 * window's DragView. Without a TWindow as owner the frame is drawn plain and presses are left
 * alone.
 */
#include "tv/core/frame.h"

#include <algorithm>
#include <string>

#include "tv/core/window.h"

namespace {

struct LineSet {
  char32_t topLeft, top, topRight, side, bottomLeft, bottomRight;
};
constexpr LineSet kDouble{U'╔', U'═', U'╗', U'║', U'╚', U'╝'};
constexpr LineSet kSingle{U'┌', U'─', U'┐', U'│', U'└', U'┘'};

// Where the icons of the top row sit, for a frame `width` cells wide.
constexpr int kCloseIconX = 2;
// At width 40 the zoom icon takes columns 35 to 37, and the window number goes to 33.
int ZoomIconX(int width) { return width - 5; }

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

const TPalette* TFrame::GetPalette() const {
  // Frame and title share a window entry in each state, 1 when passive and 2 when active; the
  // icons take 3.
  static const TPalette palette{1, 1, 2, 2, 3};
  return &palette;
}

void TFrame::SetState(uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  // TGroup::SetState passes both flags down to the subviews, so the border changes its lines as
  // soon as the window is activated or dragged.
  if (flags & (sfActive | sfDragging)) DrawView();
}

void TFrame::Draw() {
  auto* window = dynamic_cast<TWindow*>(owner);
  bool active = (state & sfActive) != 0;
  bool dragging = (state & sfDragging) != 0;
  const LineSet& lines = active && !dragging ? kDouble : kSingle;
  uint8_t frameColor = static_cast<uint8_t>(GetColor(active ? 3 : 1));
  uint8_t titleColor = static_cast<uint8_t>(GetColor(active ? 4 : 2));
  uint8_t iconColor = static_cast<uint8_t>(GetColor(5));
  int width = size.x;
  uint8_t flags = window ? window->flags : 0;

  TDrawBuffer top;
  top.MoveChar(0, lines.top, frameColor, width);
  top.PutChar(0, lines.topLeft);
  top.PutChar(width - 1, lines.topRight);
  if (window) {
    // At width 40 a title of 26 cells plus its two blanks takes columns 6 to 33, clear of the
    // icons at 2 to 4 and 35 to 37; the number, drawn later, may cover the last blank.
    int room = width - 12;
    std::string title = room > 0 ? window->GetTitle(room - 2) : std::string();
    if (!title.empty()) {
      int length = StrWidth(title) + 2;
      int x = std::max(1, (width - length) / 2);
      top.MoveStr(x, " " + title + " ", titleColor, width - 1 - x);
    }
    if (window->number > 0 && window->number < 10 && width >= 12) {
      int x = (flags & wfZoom) ? width - 7 : width - 3;
      top.MoveChar(x, static_cast<char32_t>(U'0' + window->number), frameColor, 1);
    }
    if (active && !dragging) {
      if ((flags & wfClose) && width >= 8) {
        top.MoveStr(kCloseIconX, "[", frameColor);
        top.MoveStr(kCloseIconX + 1, "■", iconColor);
        top.MoveStr(kCloseIconX + 2, "]", frameColor);
      }
      if ((flags & wfZoom) && width >= 12) {
        TPoint min, max;
        window->SizeLimits(min, max);
        // A window at its maximum size counts as zoomed, however it got there.
        bool zoomed = window->size == max;
        top.MoveStr(ZoomIconX(width), "[", frameColor);
        top.MoveStr(ZoomIconX(width) + 1, zoomed ? "↕" : "↑", iconColor);
        top.MoveStr(ZoomIconX(width) + 2, "]", frameColor);
      }
    }
  }
  WriteLine(0, 0, width, 1, top);

  TDrawBuffer middle;
  middle.MoveChar(0, U' ', frameColor, width);
  middle.PutChar(0, lines.side);
  middle.PutChar(width - 1, lines.side);
  if (size.y > 2) WriteLine(0, 1, width, size.y - 2, middle);

  if (size.y > 1) {
    TDrawBuffer bottom;
    bottom.MoveChar(0, lines.top, frameColor, width);
    bottom.PutChar(0, lines.bottomLeft);
    bottom.PutChar(width - 1, lines.bottomRight);
    if (active && !dragging && (flags & wfGrow) && width >= 4) {
      bottom.MoveChar(width - 2, kSingle.top, iconColor, 1);
      bottom.MoveChar(width - 1, kSingle.bottomRight, iconColor, 1);
    }
    WriteLine(0, size.y - 1, width, 1, bottom);
  }
}

bool TFrame::TrackIcon(TEvent& event, int x1, int x2) {
  TPoint local = MakeLocal(event.mouse.where);
  while (MouseEvent(event, evMouseMove | evMouseAuto)) local = MakeLocal(event.mouse.where);
  // The release position decides, so leaving the icon before letting go cancels the press.
  if (event.what == evMouseUp) local = MakeLocal(event.mouse.where);
  return local.y == 0 && local.x >= x1 && local.x < x2;
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* window = dynamic_cast<TWindow*>(owner);
  if (event.what != evMouseDown || !window || !window->owner) return;
  TPoint local = MakeLocal(event.mouse.where);
  // An inactive window shows no icons, so the click that activates it does not act on them and can
  // fall through to a zoom or a move.
  bool iconsShown = (state & sfActive) && !window->ActivatedByThisClick();
  auto command = [&](uint16_t cmd) {
    TEvent out;
    out.what = evCommand;
    out.message.command = cmd;
    // infoPtr names the window the command is for; the command is posted, not carried out here.
    out.message.infoPtr = window;
    PutEvent(out);
  };
  if (local.y == 0) {
    if (iconsShown && (window->flags & wfClose) && local.x >= kCloseIconX && local.x < kCloseIconX + 3) {
      if (TrackIcon(event, kCloseIconX, kCloseIconX + 3)) command(cmClose);
    } else if (iconsShown && (window->flags & wfZoom) && local.x >= ZoomIconX(size.x) &&
               local.x < ZoomIconX(size.x) + 3) {
      if (TrackIcon(event, ZoomIconX(size.x), ZoomIconX(size.x) + 3)) command(cmZoom);
    } else if (event.mouse.DoubleClick() && (window->flags & wfZoom)) {
      command(cmZoom);
    } else if (window->flags & wfMove) {
      TPoint min, max;
      window->SizeLimits(min, max);
      window->DragView(event, static_cast<uint8_t>(window->dragMode | dmDragMove), window->owner->GetExtent(), min,
                       max);
    }
  } else if (local.y == size.y - 1 && local.x >= size.x - 2 && (window->flags & wfGrow)) {
    TPoint min, max;
    window->SizeLimits(min, max);
    window->DragView(event, static_cast<uint8_t>(window->dragMode | dmDragGrow), window->owner->GetExtent(), min, max);
  }
  ClearEvent(event);
}
