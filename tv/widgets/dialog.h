#pragma once
// A light grey window for controls, normally run modally (ExecView or the
// application's ExecuteDialog).  Esc ends it with cmCancel, Enter presses the
// default button (cmDefault broadcast), and the buttons' commands cmOK,
// cmCancel, cmYes and cmNo end its modal loop with that command.  It can be
// moved and closed, not resized or zoomed.
//
// Data: GetData/SetData/DataSize run over the controls in insertion order,
// each control's data laid end to end without padding (an input line of
// maximum length n: n + 1 bytes, NUL-terminated; check boxes and radio
// buttons: a 16-bit word; labels, buttons, history buttons, static text and
// list boxes: nothing).  Declare such records inside #pragma pack(push, 1),
// and copy a packed member before binding a reference to it.
//
// Palette: 32 entries onto the application's gray dialog block; the controls
// use them as listed in dialog_palette.h.
#include <string_view>

#include "tv/core/window.h"

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view titleText);

  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  bool Valid(uint16_t command) override;
};
