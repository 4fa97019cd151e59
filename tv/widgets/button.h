#pragma once
// A push button: a block with a centred title and a shadow.  Pressing it (a
// click released over it, Space while focused, Alt+its highlighted letter,
// or the letter alone when the focused control does not take it, or Enter
// when it is the default button) first asks the dialog's input lines to
// record their history (cmRecordHistory), then sends its command: as a
// command event to the dialog, or with bfBroadcast as a broadcast.
//
// Default role: the button with bfDefault answers Enter (cmDefault).  While
// another button has the focus, that one takes the role (cmGrabDefault) and
// gives it back when it loses the focus (cmReleaseDefault).  A button whose
// command is disabled is drawn disabled and cannot be pressed.
#include <cstdint>
#include <string>

#include "tv/core/view.h"

enum : uint16_t {
  bfNormal = 0x00,
  bfDefault = 0x01,
  bfLeftJust = 0x02,
  bfBroadcast = 0x04,
  bfGrabFocus = 0x08,
};

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string title, uint16_t command, uint16_t flags);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags, bool enable) override;
  const TPalette* GetPalette() const override;

  virtual void Press();
  void MakeDefault(bool enable);

  std::string title;
  uint16_t command;
  uint16_t flags;
  bool amDefault;

 private:
  void DrawState(bool down);
  bool HotKeyPressed(const TEvent& event) const;
};
