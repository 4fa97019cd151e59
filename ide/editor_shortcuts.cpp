// Keys that people try first in an editor and that no menu binds: Ctrl+S
// saves and Ctrl+F opens Find (the menus keep F2 and their own entries), and
// Ctrl+F1 opens help on the word at the cursor. They come here only when the
// editor and its window left them alone.
#include "ide/ide_application.h"
#include "tv/driver/keys.h"
#include "tv/editor/edit_window.h"

bool IdeApplication::HandleEditorShortcut(TEvent& event) {
  if (event.what != evKeyDown || Desktop == nullptr) return false;
  auto* window = dynamic_cast<TEditWindow*>(Desktop->current);
  if (window == nullptr || window->editor == nullptr) return false;
  uint16_t command = 0;
  switch (event.keyDown.keyCode) {
    case kbCtrlS: command = cmSave; break;
    case kbCtrlF: command = cmFind; break;
    case kbCtrlF1:
      ServeHelpAtCursor(*window->editor);
      ClearEvent(event);
      return true;
    default: return false;
  }
  ClearEvent(event);
  if (!CommandEnabled(command)) return true;
  // The command goes the way its menu item's would: to the focused editor.
  TEvent commandEvent;
  commandEvent.what = evCommand;
  commandEvent.message.command = command;
  TApplication::HandleEvent(commandEvent);
  return true;
}
