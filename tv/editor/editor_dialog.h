#pragma once

#include <cstddef>
#include <cstdint>

#include "tv/files/file_commands.h"  // kFileNameRecordSize

// The editors never talk to the user themselves: to report an error, ask a
// question or get search or file-name input they call the hook EditorDialog
// with one of these codes and the data it concerns. The application installs
// its own hook; the default answers cmCancel to everything.
//
// info by code:
//   edOutOfMemory, edSearchFailed   nullptr
//   edReadError, edWriteError, edCreateError, edSaveModify, edSaveUntitled,
//   edOverwrite, edChangedOnDisk    const char*: the file's full path (UTF-8,
//                                   empty for an untitled editor)
//   edSaveAs                        char[kFileNameRecordSize]: the name, read
//                                   and written (the file dialog's data record)
//   edFind                          FindDialogRecord*, read and written
//   edReplace                       ReplaceDialogRecord*, read and written
//   edReplacePrompt                 const TPoint*: the cursor's screen position
//                                   at the found text
// The result is the command that closed the box or dialog: for edSaveModify
// and edSaveUntitled cmYes saves, cmNo discards, cmCancel abandons; for
// edSaveAs, edFind and edReplace anything but cmCancel goes ahead; for
// edReplacePrompt cmYes replaces, cmNo skips, cmCancel stops; for
// edOverwrite (Save As chose a file that already exists) cmYes replaces it,
// cmNo asks for another name, cmCancel gives up saving; for edChangedOnDisk
// (another program wrote the file since the editor read or saved it) cmYes
// replaces it, anything else cancels the save.
enum : int {
  edOutOfMemory = 0,
  edReadError = 1,
  edWriteError = 2,
  edCreateError = 3,
  edSaveModify = 4,
  edSaveUntitled = 5,
  edSaveAs = 6,
  edFind = 7,
  edSearchFailed = 8,
  edReplace = 9,
  edReplacePrompt = 10,
  edOverwrite = 11,
  edChangedOnDisk = 12,
};

using TEditorDialog = std::uint16_t (*)(int dialog, void* info);

// Answers cmCancel without asking anyone.
std::uint16_t DefEditorDialog(int dialog, void* info);

// The hook every editor calls; never null (set it back to DefEditorDialog
// rather than to nullptr).
extern TEditorDialog EditorDialog;
