/*
 * Ties a text editor to a file on disk. A successful load or save records a stamp of the file, and
 * SaveFile compares that stamp with the disk before it writes, so changes made by another program
 * are noticed. Save and SaveAs both end in SaveFile, which works on fileName and diskStamp_;
 * SaveAs therefore sets these two first and puts them back when the save fails. Closing goes
 * through Valid, which may start a save and lets its result decide whether the window can go.
 */
#include "tv/editor/file_editor.h"

#include <cstring>
#include <new>

#include "tv/core/commands.h"
#include "tv/core/group.h"
#include "tv/editor/editor_commands.h"
#include "tv/editor/file_io.h"
#include "tv/editor/live_editors.h"
#include "tv/files/path_name.h"

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, TIndicator* aIndicator,
                         std::string_view aFileName)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aIndicator) {
  if (!aFileName.empty()) {
    fileName = tv::FullPath(aFileName);
    isValid_ = LoadFile();
  }
  // Done even when loading failed, so that the destructor's unregistering always has its
  // counterpart.
  tv::RegisterLiveEditor(this);
}

TFileEditor::~TFileEditor() { tv::UnregisterLiveEditor(this); }

bool TFileEditor::LoadFile() {
  std::string text;
  tv::FileResult result = tv::ReadTextFile(fileName, text);
  if (result.error == tv::FileError::OutOfMemory) {
    EditorDialog(edOutOfMemory, nullptr);
    return false;
  }
  if (!result.ok()) {
    EditorDialog(edReadError, const_cast<char*>(fileName.c_str()));
    return false;
  }
  try {
    SetText(text);
  } catch (const std::bad_alloc&) {
    // Leaves an empty text rather than whatever the failed call had built up.
    SetText({});
    EditorDialog(edOutOfMemory, nullptr);
    return false;
  }
  diskStamp_ = result.stamp;
  return true;
}

bool TFileEditor::Save() { return fileName.empty() ? SaveAs() : SaveFile(); }

std::string TFileEditor::AskSaveAsName() {
  char record[kFileNameRecordSize] = {};
  // Copies at most one byte less than the record holds; the zeroed last byte ends a name that was
  // cut.
  std::strncpy(record, fileName.c_str(), sizeof record - 1);
  for (;;) {
    if (EditorDialog(edSaveAs, record) == cmCancel) return {};
    // The dialog writes into the record, so its end is set again before it is read as a string.
    record[sizeof record - 1] = '\0';
    if (record[0] == '\0') return {};
    std::string chosen = tv::FullPath(record);
    // The editor's own file is no other file to lose.
    if (chosen == fileName || !tv::SaveWouldReplace(chosen)) return chosen;
    switch (EditorDialog(edOverwrite, const_cast<char*>(chosen.c_str()))) {
      case cmYes:
        return chosen;
      case cmNo:
        continue;  // the file dialog again, with the name that was refused
      default:
        return {};
    }
  }
}

bool TFileEditor::SaveAs() {
  std::string chosen = AskSaveAsName();
  if (chosen.empty()) return false;
  std::string previous = fileName;
  tv::FileStamp previousStamp = diskStamp_;
  // Another file is no file this editor read: the question whether to
  // replace it was asked already.
  if (chosen != fileName) diskStamp_ = {};
  fileName = std::move(chosen);
  // On failure SaveFile has reported the reason itself, so only the name and stamp remain to be
  // restored.
  bool saved = SaveFile();
  // A save that failed keeps the old name: the text was not written there.
  if (!saved || IsClipboard()) {
    // The clipboard loses its name even after a successful save, so it stays untitled and its next
    // Save asks for a name again.
    fileName = IsClipboard() ? std::string() : previous;
    diskStamp_ = IsClipboard() ? tv::FileStamp{} : previousStamp;
  }
  Message(owner, evBroadcast, cmUpdateTitle, nullptr);
  return saved;
}

bool TFileEditor::ChangedOnDiskMayBeReplaced() {
  tv::FileStamp now = tv::StampOf(fileName);
  // A file that is gone has nothing left to lose.
  if (!diskStamp_.known || !now.known || now == diskStamp_) return true;
  return EditorDialog(edChangedOnDisk, const_cast<char*>(fileName.c_str())) == cmYes;
}

bool TFileEditor::SaveFile() {
  if (!ChangedOnDiskMayBeReplaced()) return false;
  tv::FileResult result;
  try {
    result = tv::WriteTextFileSafely(fileName, Document().buffer().contiguous(), (editorFlags & efBackupFiles) != 0);
  } catch (const std::bad_alloc&) {
    EditorDialog(edOutOfMemory, nullptr);
    return false;
  }
  if (!result.ok()) {
    int code = result.error == tv::FileError::Create ? edCreateError : edWriteError;
    EditorDialog(code, const_cast<char*>(fileName.c_str()));
    return false;
  }
  // Without the new stamp, the next save would take this editor's own write for another program's
  // change.
  diskStamp_ = result.stamp;
  MarkSaved();
  return true;
}

void TFileEditor::HandleEvent(TEvent& event) {
  TEditor::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmSave:
      Save();
      break;
    case cmSaveAs:
      SaveAs();
      break;
    default:
      // Returns before ClearEvent, so a command not handled here stays available to other views.
      return;
  }
  ClearEvent(event);
}

void TFileEditor::UpdateCommands() {
  TEditor::UpdateCommands();
  SetCmdState(cmSave, true);
  SetCmdState(cmSaveAs, true);
}

void TFileEditor::SetState(std::uint16_t flags, bool enable) {
  TEditor::SetState(flags, enable);
  // Runs after the base class, so both commands end up disabled when the editor stops being
  // active.
  if ((flags & sfActive) && !enable) {
    DisableCommand(cmSave);
    DisableCommand(cmSaveAs);
  }
}

bool TFileEditor::Valid(std::uint16_t command) {
  if (command == cmValid) return isValid_;
  if (command != cmClose && command != cmQuit) return true;
  if (!IsModified() || IsClipboard()) return true;
  int question = fileName.empty() ? edSaveUntitled : edSaveModify;
  switch (EditorDialog(question, const_cast<char*>(fileName.c_str()))) {
    case cmYes:
      // A failed or cancelled save returns false, which keeps the window and its text.
      return Save();
    case cmNo:
      // The text stays marked modified: if another window cancels the
      // quit, this one must ask again next time.
      return true;
    default:
      return false;
  }
}
