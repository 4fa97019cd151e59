/*
 * Draws a push button and turns mouse clicks, hot keys and the default key into its command. The
 * various triggers in HandleEvent end in Press, which either queues a command event or broadcasts
 * to the owner. Which button answers cmDefault is agreed by broadcasts: a button gaining focus
 * grabs the default role from the bfDefault one and gives it back on losing focus. The disabled
 * state follows the command set.
 */
#include "tv/widgets/button.h"

#include <algorithm>
#include <cctype>

#include "tv/core/group.h"
#include "tv/widgets/dialog_palette.h"
#include "tv/widgets/hot_key.h"

namespace {
constexpr char32_t kShadowTop = U'▄';
constexpr char32_t kShadowSide = U'█';
constexpr char32_t kShadowBottom = U'▀';
}  // namespace

TButton::TButton(const TRect& bounds, std::string title_, uint16_t command_, uint16_t flags_)
    : TView(bounds), title(std::move(title_)), command(command_), flags(flags_), amDefault((flags_ & bfDefault) != 0) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  if (!CommandEnabled(command)) state |= sfDisabled;
}

const TPalette* TButton::GetPalette() const { return &ButtonPalette(); }

void TButton::Draw() { DrawState(false); }

// The face covers columns 0..size.x-2 and rows 0..size.y-2; the shadow is
// the last column and the last row.  Pressed, the face moves one cell right
// and the shadow disappears.
void TButton::DrawState(bool down) {
  // The cases run from strongest to weakest, so a disabled button looks disabled even when it is
  // the default. Each value is a colour pair: the low byte is for the face and plain title text,
  // the high byte for the marked hot key letter.
  uint16_t face;
  if (state & sfDisabled)
    face = GetColor(0x0404);
  else if ((state & sfActive) && (state & sfSelected))
    face = GetColor(0x0703);
  else if (amDefault)
    face = GetColor(0x0602);
  else
    face = GetColor(0x0501);
  const uint8_t shadow = static_cast<uint8_t>(GetColor(0x0808));
  const int faceWidth = std::max(0, size.x - 1);
  const int titleRow = size.y >= 2 ? (size.y - 2) / 2 : 0;
  TDrawBuffer b;
  // The last row belongs to the shadow, except that a one-row button still gets its face drawn.
  for (int y = 0; y < size.y - 1 || (y == 0 && size.y == 1); ++y) {
    b.moveChar(0, U' ', shadow, size.x);
    int faceStart = down ? 1 : 0;
    b.moveChar(faceStart, U' ', static_cast<uint8_t>(face), faceWidth);
    if (!down) b.moveChar(faceWidth, y == 0 ? kShadowTop : kShadowSide, shadow, 1);
    if (y == titleRow) {
      int width = CStrLen(title);
      // On a button 12 wide the face is 11, so a title of width 2 starts at column 4. A title
      // wider than the face starts at 0 and is cut.
      int col = (flags & bfLeftJust) ? 1 : (faceWidth - width) / 2;
      if (col < 0) col = 0;
      b.moveCStr(faceStart + col, title, face, faceWidth - col);
    }
    WriteLine(0, y, size.x, 1, b);
  }
  if (size.y >= 2) {
    b.moveChar(0, U' ', shadow, size.x);
    if (!down) b.moveChar(1, kShadowBottom, shadow, faceWidth);
    WriteLine(0, size.y - 1, size.x, 1, b);
  }
}

void TButton::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive)) DrawView();
  if (aState & sfFocused) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
  // A bfDefault button never grabs the role; it gives way and recovers in HandleEvent through the
  // two broadcasts sent below.
  if (flags & bfDefault) return;
  if (enable == amDefault) return;
  if (owner) Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault = enable;
  DrawView();
}

void TButton::Press() {
  // Sent before the command so that input histories can store their text before the command is
  // acted on.
  if (owner) Message(owner, evBroadcast, cmRecordHistory, nullptr);
  if (flags & bfBroadcast) {
    if (owner) Message(owner, evBroadcast, command, this);
    return;
  }
  TEvent e;
  e.what = evCommand;
  e.message.command = command;
  e.message.infoPtr = this;
  PutEvent(e);
}

// Alt with the hot key works in whatever phase the event arrives. The bare letter counts in the
// post-process phase alone, after the focused view has had its chance, so typing into an input
// line does not press buttons. Space needs the focus, and pasted text presses nothing.
bool TButton::HotKeyPressed(const TEvent& event) const {
  if (event.keyDown.pasted) return false;
  char hot = HotKey(title);
  if (hot && event.keyDown.keyCode == GetAltCode(static_cast<unsigned char>(hot))) return true;
  char32_t typed = event.keyDown.charCode;
  if (hot && owner && owner->phase == TGroup::phPostProcess && typed < 0x80 &&
      std::toupper(static_cast<int>(typed)) == hot)
    return true;
  return (state & sfFocused) && typed == U' ';
}

void TButton::HandleEvent(TEvent& event) {
  TRect face = GetExtent();
  face.b.x--;
  if (size.y > 1) face.b.y--;
  // Returns before the base class sees the click, so a click on the shadow does not select the
  // button.
  if (event.what == evMouseDown && !face.contains(MakeLocal(event.mouse.where))) return;
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      if (state & sfDisabled) break;
      bool down = false;
      // Follows the mouse until the button is released, redrawing just when it enters or leaves
      // the face. Releasing outside leaves down false, which cancels the press.
      do {
        bool inside = face.contains(MakeLocal(event.mouse.where));
        if (inside != down) {
          down = inside;
          DrawState(down);
        }
      } while (MouseEvent(event, evMouseMove));
      if (down) {
        DrawState(false);
        Press();
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      if (!(state & sfDisabled) && HotKeyPressed(event)) {
        Press();
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (amDefault && !(state & sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if (flags & bfDefault) {
            // A grab turns the role off and a release turns it back on, so cmDefault presses the
            // focused button in the meantime.
            amDefault = event.message.command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          bool disabled = !CommandEnabled(command);
          if (disabled != ((state & sfDisabled) != 0)) {
            SetState(sfDisabled, disabled);
            // SetState above asks for a redraw just for the selected and active bits, so a change
            // of sfDisabled needs its own.
            DrawView();
          }
          break;
        }
        default:
          break;
      }
      break;
    default:
      break;
  }
}
