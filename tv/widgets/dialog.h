#pragma once
// A light grey window for controls, normally run modally (ExecView or the
// application's ExecuteDialog).  Esc ends it with cmCancel, Enter presses the
// default button (cmDefault broadcast), and the buttons' commands cmOK,
// cmCancel, cmYes and cmNo end its modal loop with that command.  It can be
// moved and closed, not resized or zoomed.
//
// Palette: 32 entries onto the application's gray dialog block; the controls
// use them as listed in dialog_palette.h.
#include <string_view>

#include "tv/core/window.h"

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);

  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  bool Valid(uint16_t command) override;
};
