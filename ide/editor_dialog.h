#pragma once
// The environment's answer to every question and report of its editors:
// the editors call the EditorDialog hook with a dialog code and the data
// concerned, and IdeEditorDialog shows the matching message box or dialog
// and returns the command that closed it.
#include <cstdint>

// What IdeEditorDialog shows for the codes answered by a plain message box.
struct EditorMessage {
  const char* format;  // "%s" stands for the file name the editor passes
  bool takesFileName;
  uint16_t options;  // message box options
};

// The message of codes 0 to 5, 8, 11 and 12 (edOutOfMemory ...
// edSaveUntitled, edSearchFailed, edOverwrite, edChangedOnDisk); nullptr for
// the codes that open a dialog or a prompt.
const EditorMessage* EditorMessageFor(int dialog);

// The hook itself, installed as the editors' EditorDialog. Codes outside
// 0 to 12 are never passed; they are answered with cmCancel.
uint16_t IdeEditorDialog(int dialog, void* info);
