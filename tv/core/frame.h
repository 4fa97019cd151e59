#pragma once

#include "tv/core/view.h"

// The border of a TWindow: double lines while the window is active, single
// lines otherwise; the title centred on the top row, "[■]" (close) at the
// left and "[↑]" (zoom; "[↕]" when zoomed) at the right of an active window,
// the window number before the zoom icon, and a resize grip in the
// bottom-right corner of an active window that can grow.
//
// Mouse: the close and zoom icons act when the button is released on them;
// a press elsewhere on the top row moves the window, a double click there
// zooms it, a press on the grip sizes it.
//
// Palette (onto the window's): 1 passive frame, 2 passive title, 3 active
// frame, 4 active title, 5 icons.
class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags, bool enable) override;
  const TPalette* GetPalette() const override;

 private:
  // Tracks the mouse until release; true when it is released inside the
  // columns [x1, x2) of the top row.
  bool TrackIcon(TEvent& event, int x1, int x2);
};
