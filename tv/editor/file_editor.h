#pragma once

#include <string>
#include <string_view>

#include "tv/editor/editor.h"
#include "tv/editor/file_io.h"

// An editor on a file. The name is made a full path and the file is loaded
// when the editor is made; a file that cannot be read is reported
// ("edReadError") and leaves the editor not valid (Valid(cmValid) is false),
// so the application discards its window. An empty name is an untitled
// editor.
//
// cmSave writes the file (untitled: asks for a name first), cmSaveAs asks for
// a name through edSaveAs; a name that is taken by another file is only used
// once edOverwrite is answered cmYes (cmNo asks for a name again, cmCancel
// gives up, and the editor's text and name stay as they were). Saving never harms the old file: see
// tv::WriteTextFileSafely; failures are reported as edCreateError or
// edWriteError and leave the text modified. With efBackupFiles in
// editorFlags the previous file is kept as name.bak. A file that another
// program has written or replaced since this editor read or saved it is
// replaced only once edChangedOnDisk is answered cmYes; any other answer
// cancels the save and leaves the text modified.
//
// Closing or quitting with unsaved changes asks edSaveModify (edSaveUntitled
// without a name): Yes saves (and a failed or cancelled save keeps the window
// open), No closes without saving, Cancel keeps the window. The clipboard's
// editor never asks: its text is scratch.
class TFileEditor : public TEditor {
 public:
  TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
              std::string_view fileName);
  ~TFileEditor() override;

  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  bool Valid(std::uint16_t command) override;

  bool LoadFile();
  bool Save();
  bool SaveAs();
  bool SaveFile();

  // The full path of the file, empty for an untitled editor.
  std::string fileName;

 protected:
  void UpdateCommands() override;

 private:
  // The full path Save As is to write, after the file dialog and, for a file
  // that exists, the question whether to replace it; empty when given up.
  std::string AskSaveAsName();
  // Whether saving may go ahead: the file is as this editor last read or
  // wrote it, or the user agreed to replace what another program made of it.
  bool ChangedOnDiskMayBeReplaced();

  bool isValid_ = true;
  tv::FileStamp diskStamp_;  // the file as last read or written here
};
