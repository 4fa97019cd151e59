// TEditor: placing the cursor and selecting with the mouse.
#include <algorithm>

#include "tv/editor/editor.h"
#include "tv/editor/text_motion.h"

// A mouse outside the view (while dragging) counts as being at its nearest
// edge, so the cursor stays on a line the user can see.
std::size_t TEditor::PosAtMouse(TPoint global) const {
  TPoint local = MakeLocal(global);
  local.x = std::clamp(local.x, 0, std::max(size.x - 1, 0));
  local.y = std::clamp(local.y, 0, std::max(size.y - 1, 0));
  const tv::TextBuffer& text = doc_.Buffer();
  long line = std::clamp(static_cast<long>(delta.y) + local.y, 0L, static_cast<long>(text.LineCount()) - 1);
  long column = std::max(0L, static_cast<long>(delta.x) + local.x);
  return columns_.PosAtColumn(text, static_cast<std::size_t>(line), static_cast<std::size_t>(column));
}

void TEditor::HandleMouse(TEvent& event) {
  prefix_ = KeyPrefix::None;
  if (event.mouse.DoubleClick()) {
    auto [from, to] = tv::WordAround(doc_.Buffer(), PosAtMouse(event.mouse.where));
    anchor_ = from;
    cursor_ = to;
    goalColumn_.reset();
    doc_.BreakMerging();
    UpdateView();
    if (GetState(sfActive)) UpdateCommands();
    return;
  }
  bool extend = (event.mouse.controlKeyState & kbShift) != 0;
  MoveCursor(PosAtMouse(event.mouse.where), extend);
  UpdateView();
  // Dragging extends the selection; outside the view it scrolls towards
  // the mouse (auto events repeat while the button is held still).
  while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    TPoint local = MakeLocal(event.mouse.where);
    if (event.what == evMouseAuto) {
      TPoint to = delta;
      if (local.y < 0) --to.y;
      if (local.y >= size.y) ++to.y;
      if (local.x < 0) --to.x;
      if (local.x >= size.x) ++to.x;
      Scroll(to);
    }
    MoveCursor(PosAtMouse(event.mouse.where), true);
    UpdateView();
  }
  if (GetState(sfActive)) UpdateCommands();
}
