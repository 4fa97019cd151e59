/*
 * Translates Esc and Enter into queued events and ends the modal loop when an answering command
 * arrives. Queuing cmCancel sends Esc down the same path as a Cancel button's command. The window
 * and its controls handle an event first, so a control that clears Enter or Esc keeps the dialog
 * from acting on it.
 */
#include "tv/widgets/dialog.h"

namespace {
TPalette MakeDialogPalette() {
  uint8_t entries[32];
  for (int i = 0; i < 32; ++i) entries[i] = static_cast<uint8_t>(apGrayDialog + i);
  return TPalette(entries, 32);
}
}  // namespace

TDialog::TDialog(const TRect& bounds, std::string_view titleText) : TWindow(bounds, titleText, wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
  palette = wpGrayWindow;
}

const TPalette* TDialog::GetPalette() const {
  static const TPalette dialogPalette = MakeDialogPalette();
  return &dialogPalette;
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (event.keyDown.keyCode == kbEsc) {
        TEvent cancel;
        cancel.what = evCommand;
        cancel.message.command = cmCancel;
        PutEvent(cancel);
        ClearEvent(event);
      } else if (event.keyDown.keyCode == kbEnter) {
        TEvent pressDefault;
        pressDefault.what = evBroadcast;
        pressDefault.message.command = cmDefault;
        PutEvent(pressDefault);
        ClearEvent(event);
      }
      break;
    case evCommand:
      switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          // Outside a modal loop there is nothing to end, and the command stays uncleared.
          if (state & sfModal) {
            EndModal(event.message.command);
            ClearEvent(event);
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

bool TDialog::Valid(uint16_t command) {
  // Cancelling skips the inherited check, so that unacceptable input cannot keep the user in the
  // dialog.
  if (command == cmCancel) return true;
  return TWindow::Valid(command);
}
