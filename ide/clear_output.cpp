// Execute > Clear output: the output window's text goes, in one step that
// the window's Undo brings back.
#include "ide/ide_application.h"
#include "tv/editor/edit_window.h"

void IdeApplication::ClearOutputCommand() {
  TEditWindow* window = OutputWindow();
  if (window == nullptr || window->editor == nullptr || window->editor->TextSize() == 0) return;
  TFileEditor* editor = window->editor;
  editor->SetSelect(0, editor->TextSize());
  // The editor's own Clear: one edit of its own kind, never merged into the
  // output inserted before it.
  TEvent clear;
  clear.what = evCommand;
  clear.message.command = cmClear;
  editor->HandleEvent(clear);
}
