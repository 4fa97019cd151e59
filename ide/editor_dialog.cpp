/*
 * Turns an editor's dialog code into a message box or a dialog and hands back the command that
 * ended it. IdeEditorDialog first asks EditorMessageFor for a fixed message; a code without one
 * goes on to the switch that runs the file, find and replace dialogs or the replace prompt. The
 * meaning of `info` depends on the code: a file name, a cursor position, or the record a dialog
 * works on.
 */
#include "ide/editor_dialog.h"

#include "ide/ide_commands.h"
#include "ide/replace_prompt.h"
#include "ide/search_dialogs.h"
#include "tv/core/program.h"
#include "tv/editor/editor_dialog.h"
#include "tv/files/file_dialog.h"
#include "tv/widgets/message_box.h"

namespace {

constexpr uint16_t kErrorBox = mfError | mfOKButton;              // 0x0401
constexpr uint16_t kQuestionBox = mfInformation | mfYesNoCancel;  // 0x0B02
constexpr uint16_t kWarningYesNo = mfWarning | mfYesButton | mfNoButton;  // 0x0300

// The flag must be true exactly when the format holds "%s": with false, IdeEditorDialog passes
// MessageBox no argument and never reads `info`.
const EditorMessage kOutOfMemory = {"Not enough memory for this operation.", false, kErrorBox};
const EditorMessage kReadError = {"Error reading file %s.", true, kErrorBox};
const EditorMessage kWriteError = {"Error writing file %s.", true, kErrorBox};
const EditorMessage kCreateError = {"Error creating file %s.", true, kErrorBox};
const EditorMessage kSaveModify = {"%s has been modified. Save?", true, kQuestionBox};
const EditorMessage kSaveUntitled = {"Save untitled file?", false, kQuestionBox};
const EditorMessage kSearchFailed = {"Search string not found.", false, kErrorBox};
const EditorMessage kOverwrite = {"%s already exists. Overwrite?", true, kWarningYesNo};
const EditorMessage kChangedOnDisk = {"%s has been changed by another program. Overwrite?", true, kWarningYesNo};

uint16_t SaveAsDialog(void* fileName) {
  auto* dialog = new TFileDialog("*.lsp", "Save file as", "~N~ame", fdOKButton, hlFileName);
  return Application->ExecuteDialog(dialog, fileName);
}

// `info` must point to a TPoint, the cursor. The box is placed from that point, the desktop's size
// and the desktop's origin in global coordinates.
uint16_t ReplacePrompt(void* info) {
  TPoint cursor = *static_cast<const TPoint*>(info);
  TRect bounds = ReplacePromptBounds(Desktop->size, Desktop->MakeGlobal(TPoint{0, 0}), cursor);
  return MessageBoxRect(bounds, "Replace this occurence?", kQuestionBox);
}

}  // namespace

// The returned pointer refers to a constant at namespace scope, so callers may keep it and must
// not free it.
const EditorMessage* EditorMessageFor(int dialog) {
  switch (dialog) {
    case edOutOfMemory:
      return &kOutOfMemory;
    case edReadError:
      return &kReadError;
    case edWriteError:
      return &kWriteError;
    case edCreateError:
      return &kCreateError;
    case edSaveModify:
      return &kSaveModify;
    case edSaveUntitled:
      return &kSaveUntitled;
    case edSearchFailed:
      return &kSearchFailed;
    case edOverwrite:
      return &kOverwrite;
    case edChangedOnDisk:
      return &kChangedOnDisk;
    default:
      return nullptr;
  }
}

uint16_t IdeEditorDialog(int dialog, void* info) {
  // Every branch below needs the application or the desktop, so without them the answer is
  // cmCancel.
  if (Application == nullptr || Desktop == nullptr) return cmCancel;
  if (const EditorMessage* message = EditorMessageFor(dialog)) {
    if (!message->takesFileName) return MessageBox(message->format, message->options);
    // A null name becomes an empty string, so the format still has text to put in place of "%s".
    const char* fileName = info != nullptr ? static_cast<const char*>(info) : "";
    return MessageBox(message->format, {fileName}, message->options);
  }
  switch (dialog) {
    case edSaveAs:
      return SaveAsDialog(info);
    case edFind:
      return Application->ExecuteDialog(BuildFindDialog(), info);
    case edReplace:
      return Application->ExecuteDialog(BuildReplaceDialog(), info);
    case edReplacePrompt:
      return ReplacePrompt(info);
    default:
      return cmCancel;
  }
}
