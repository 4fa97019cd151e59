#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/files/directory_listing.h"
#include "tv/files/file_commands.h"
#include "tv/widgets/dialog.h"
#include "tv/widgets/input_line.h"
#include "tv/widgets/list_viewer.h"

class TScrollBar;

// The name field of a file dialog: shows the focused list entry (a
// directory as "dir/" followed by the wildcard).
class TFileInputLine : public TInputLine {
 public:
  TFileInputLine(const TRect& bounds, int maxLength);
  void HandleEvent(TEvent& event) override;
};

// The list of a file dialog: the files that match, then the directories
// (two columns). Moving the focus tells the dialog (cmFileFocused); a double
// click or Enter chooses the entry (cmFileDoubleClicked).
class TFileList : public TListViewer {
 public:
  TFileList(const TRect& bounds, TScrollBar* scrollBar);
  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  void SelectItem(int item) override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  // Reads `directory` (a full path ending in '/'); false (and the list
  // left as it was) when it cannot be read, with errno in `systemError`.
  bool ReadDirectory(const std::string& directory, std::string_view wildcard, int& systemError);
  const tv::FileEntry* Entry(int item) const;
  const std::vector<tv::FileEntry>& Entries() const { return entries_; }

 private:
  std::vector<tv::FileEntry> entries_;
  std::string search_;
};

// Two rows under the list: the directory with the wildcard, then the focused
// entry's name, size and modification time.
class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;

  std::string location;
  tv::FileEntry entry;
  bool hasEntry = false;
};

// The file dialog: a name field with history, the list of matching files and
// of directories (with "../"), an information pane, and the buttons the
// options ask for (fdOpenButton "~O~pen", fdOKButton "O~K~",
// fdReplaceButton, fdClearButton, "Cancel", fdHelpButton "~H~elp").
//
// Pressing Open/OK with a name:
//   - a wildcard ("*.lsp", "src/*.*") shows that directory with that filter;
//   - a directory ("src", "..", "/tmp/") shows that directory;
//   - a file name in an existing directory ends the dialog;
//   - anything else says why ("Invalid directory", "Invalid file name.",
//     "Cannot read directory ...") and keeps the dialog open.
// Relative names are taken from the directory shown.
//
// Data: a char[kFileNameRecordSize] (editor_dialog.h) holding a UTF-8 path.
// SetData puts it in the name field (a wildcard there filters the list at
// once); GetData returns the chosen name as a full path.
class TFileDialog : public TDialog {
 public:
  TFileDialog(std::string_view wildCard, std::string_view titleText, std::string_view inputName,
              std::uint16_t dialogOptions, std::uint8_t historyId);

  void HandleEvent(TEvent& event) override;
  bool Valid(std::uint16_t command) override;
  std::size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;

  // The name field's text made a full path against `directory`.
  std::string GetFileName() const;

  std::string directory;  // full path, ending in '/'
  std::string wildCard;
  TFileInputLine* fileName = nullptr;
  TFileList* fileList = nullptr;
  TFileInfoPane* infoPane = nullptr;

 private:
  // Shows `dir` with `wildcard`; false (after a message) when it cannot.
  bool ShowDirectory(const std::string& dir, const std::string& wildcard);
};
