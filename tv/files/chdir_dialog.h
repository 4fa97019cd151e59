#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/files/directory_listing.h"
#include "tv/files/file_commands.h"
#include "tv/widgets/dialog.h"
#include "tv/widgets/list_viewer.h"

class TInputLine;
class TScrollBar;

// The directory tree of the change-directory dialog: the root, each
// directory down to the one shown, and that one's subdirectories, drawn as a
// tree. Moving the focus tells the dialog (cmDirSelection); a double click or
// Enter goes into the focused directory (cmDirChdir).
class TDirListBox : public TListViewer {
 public:
  TDirListBox(const TRect& bounds, TScrollBar* scrollBar);
  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  void SelectItem(int item) override;
  // Shows the tree for `directory` (a full path) and focuses it.
  void NewDirectory(const std::string& directory);
  const tv::DirectoryNode* Node(int item) const;

 private:
  std::vector<tv::DirectoryNode> nodes_;
  std::vector<std::string> rows_;
};

// "Change Directory": a directory name with history, the directory tree, and
// the buttons O~K~, ~C~hdir (into the directory focused in the tree),
// ~R~evert (back to the process's current directory) and, with
// cdHelpButton, Help. OK changes the process's current directory to the
// name given; a name that is not a directory gives "Invalid directory" and
// keeps the dialog open. The dialog has no data.
class TChDirDialog : public TDialog {
 public:
  TChDirDialog(std::uint16_t dialogOptions, std::uint8_t historyId);

  void HandleEvent(TEvent& event) override;
  bool Valid(std::uint16_t command) override;
  std::size_t DataSize() override { return 0; }
  void GetData(void*) override {}
  void SetData(const void*) override {}

  TInputLine* dirInput = nullptr;
  TDirListBox* dirList = nullptr;

 private:
  void ShowDirectory(const std::string& directory);
};
