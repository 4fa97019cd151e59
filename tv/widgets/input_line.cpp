/*
 * Puts a LineEditState on screen and feeds it keys and mouse events. The state holds text, cursor,
 * selection and first visible character, while the view turns screen cells into positions and
 * back. After a change ScrollToCursor must run before DrawView, because Draw starts at the first
 * visible character and places the cursor relative to it. The outer columns are kept for the
 * arrows, so text cell 0 is drawn in column 1.
 */
#include "tv/widgets/input_line.h"

#include <algorithm>
#include <cstring>

#include "tv/widgets/dialog_palette.h"

namespace {
constexpr char32_t kLeftArrow = U'◄';
constexpr char32_t kRightArrow = U'►';
}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen_)
    : TView(bounds), maxLen(std::max(0, maxLen_)), edit(std::max(0, maxLen_)) {
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
}

const TPalette* TInputLine::GetPalette() const { return &InputLinePalette(); }

size_t TInputLine::DataSize() { return static_cast<size_t>(maxLen) + 1; }

void TInputLine::GetData(void* record) {
  std::string text = Text();
  char* out = static_cast<char*>(record);
  // Clearing the whole field supplies the terminator and leaves no old bytes behind: with maxLen
  // 5, "abc" is followed by three zeros.
  std::memset(out, 0, DataSize());
  std::memcpy(out, text.data(), std::min(text.size(), static_cast<size_t>(maxLen)));
}

void TInputLine::SetData(const void* record) {
  const char* in = static_cast<const char*>(record);
  // Stops after maxLen bytes, so a record without a terminator is not read past its field.
  size_t length = 0;
  while (length < static_cast<size_t>(maxLen) && in[length] != '\0') ++length;
  SetText(std::string_view(in, length));
}

void TInputLine::SetText(std::string_view text) {
  edit.SetText(text);
  edit.ScrollToCursor(FieldWidth());
  DrawView();
}

void TInputLine::SelectAll() {
  edit.SelectAll();
  edit.ScrollToCursor(FieldWidth());
  DrawView();
}

void TInputLine::Draw() {
  const bool focused = (state & sfFocused) != 0;
  const uint8_t color = static_cast<uint8_t>(GetColor(focused ? 2 : 1));
  const int field = FieldWidth();
  TDrawBuffer b;
  b.MoveChar(0, U' ', color, size.x);
  b.MoveStr(1, edit.Visible(field), color, field);
  if (focused && edit.HasSelection()) {
    const uint8_t selected = static_cast<uint8_t>(GetColor(3));
    // A selection that starts left of the visible part gives 0 here, as CellsBetween counts
    // nothing backwards. With the first position 4 and positions 2 to 7 selected in one-cell
    // characters, cells 0 to 2 are coloured, in columns 1 to 3.
    int from = edit.CellsBetween(edit.FirstPos(), edit.SelStart());
    int to = std::min(edit.CellsBetween(edit.FirstPos(), edit.SelEnd()), field);
    for (int x = from; x < to; ++x) b.PutAttribute(x + 1, selected);
  }
  const uint8_t arrows = static_cast<uint8_t>(GetColor(4));
  if (edit.FirstPos() > 0) b.MoveChar(0, kLeftArrow, arrows, 1);
  if (edit.CellsBetween(edit.FirstPos(), edit.Length()) > field) b.MoveChar(size.x - 1, kRightArrow, arrows, 1);
  WriteLine(0, 0, size.x, 1, b);
  SetCursor(edit.CellsBetween(edit.FirstPos(), edit.Cursor()) + 1, 0);
}

void TInputLine::SetState(uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  // Selecting or deselecting the whole text here is tied to sfSelected; the other flags merely
  // cause a redraw.
  if (flags & sfSelected) {
    if (enable)
      edit.SelectAll();
    else
      edit.Deselect();
    edit.ScrollToCursor(FieldWidth());
  }
  if (flags & (sfSelected | sfFocused | sfActive)) DrawView();
}

int TInputLine::PositionAt(TPoint local) const {
  // Left of the text means one character before the first visible one, so a drag held there
  // scrolls back step by step as mouse events repeat.
  if (local.x < 1) return std::max(edit.FirstPos() - 1, 0);
  return std::clamp(edit.PositionAtCell(local.x - 1), 0, edit.Length());
}

bool TInputLine::HandleKey(const TEvent& event) {
  const bool shift = (event.keyDown.controlKeyState & kbShift) != 0;
  switch (event.keyDown.keyCode) {
    case kbLeft: edit.MoveTo(edit.Cursor() - 1, shift); return true;
    case kbRight: edit.MoveTo(edit.Cursor() + 1, shift); return true;
    case kbHome: edit.MoveTo(0, shift); return true;
    case kbEnd: edit.MoveTo(edit.Length(), shift); return true;
    case kbCtrlLeft: edit.WordLeft(shift); return true;
    case kbCtrlRight: edit.WordRight(shift); return true;
    case kbBack: edit.Backspace(); return true;
    case kbDel: edit.DeleteChar(); return true;
    case kbCtrlY: edit.DeleteAll(); return true;
    case kbIns:
      edit.overwrite = !edit.overwrite;
      SetState(sfCursorIns, edit.overwrite);
      return true;
    default:
      break;
  }
  char32_t c = event.keyDown.charCode;
  // Ctrl and Alt combinations are refused, which leaves Alt with a letter to labels and buttons.
  if (c >= 0x20 && c != 0x7F && !(event.keyDown.controlKeyState & (kbCtrlShift | kbAltShift))) {
    // The key counts as handled even when the text is full and Type refuses it; otherwise the
    // letter could go on to trigger another control's shortcut.
    edit.Type(c);
    return true;
  }
  // Unhandled keys stay uncleared, so Enter can reach the dialog and Down the history button.
  return false;
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // The base handler runs first, as a click may select the line there; an unselected line ignores
  // the rest.
  if (!(state & sfSelected)) return;
  if (event.what == evMouseDown) {
    if (event.mouse.DoubleClick()) {
      edit.SelectAll();
    } else {
      // The press drops the selection and fixes the anchor; the moves that follow extend from it.
      edit.MoveTo(PositionAt(MakeLocal(event.mouse.where)), false);
      DrawView();
      while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        TPoint local = MakeLocal(event.mouse.where);
        edit.MoveTo(PositionAt(local), true);
        edit.ScrollToCursor(FieldWidth());
        DrawView();
      }
    }
    edit.ScrollToCursor(FieldWidth());
    DrawView();
    ClearEvent(event);
  } else if (event.what == evKeyDown && HandleKey(event)) {
    edit.ScrollToCursor(FieldWidth());
    DrawView();
    ClearEvent(event);
  }
}
