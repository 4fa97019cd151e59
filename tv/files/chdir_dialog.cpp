/*
 * Lets the user pick a directory by name or from a tree, keeping the two in step, and changes the
 * process's directory when OK is validated. Focusing a tree row broadcasts its node to the dialog,
 * which copies the path into the input line. Selecting a row or pressing Chdir sends a command
 * that makes ShowDirectory refill both views. Inside the list, nodes_ and rows_ run in parallel,
 * so one index serves both.
 */
#include "tv/files/chdir_dialog.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tv/core/draw_buffer.h"
#include "tv/core/scroll_bar.h"
#include "tv/files/path_name.h"
#include "tv/widgets/button.h"
#include "tv/widgets/history.h"
#include "tv/widgets/input_line.h"
#include "tv/widgets/label.h"
#include "tv/widgets/message_box.h"

namespace {

constexpr int kMaxDirectoryName = 4095;
constexpr std::uint16_t kErrorBox = mfError | mfOKButton;

}  // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* scrollBar) : TListViewer(bounds, 1, nullptr, scrollBar) {}

// Returns null for an index outside the list. The pointer leads into nodes_ and is good only until
// NewDirectory replaces them.
const tv::DirectoryNode* TDirListBox::Node(int item) const {
  if (item < 0 || item >= static_cast<int>(nodes_.size())) return nullptr;
  return &nodes_[static_cast<std::size_t>(item)];
}

std::string TDirListBox::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(rows_.size())) return {};
  const std::string& text = rows_[static_cast<std::size_t>(item)];
  // A negative `maxLen` asks for the whole row.
  return maxLen < 0 ? text : std::string(PrefixFitting(text, maxLen));
}

void TDirListBox::FocusItem(int item) {
  TListViewer::FocusItem(item);
  if (const tv::DirectoryNode* node = Node(item))
    Message(owner, evBroadcast, cmDirSelection, const_cast<tv::DirectoryNode*>(node));
}

// The item number is not passed on: the dialog's handler goes by the list's `focused`.
void TDirListBox::SelectItem(int) { Message(owner, evCommand, cmDirChdir, this); }

void TDirListBox::NewDirectory(const std::string& directory) {
  tv::DirectoryTree tree = tv::BuildDirectoryTree(directory);
  nodes_ = std::move(tree.nodes);
  rows_.clear();
  int current = 0;
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].current) current = static_cast<int>(i);
  // The path down to the directory shown: "└─┬name" one level deeper each
  // time; its subdirectories below it: "├──name", the last "└──name".
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const tv::DirectoryNode& node = nodes_[i];
    std::string row;
    if (node.depth == 0) {
      row = "/";
    } else {
      // Two spaces per level below the first. For /usr/lib, "usr" has none, "lib" has two, and the
      // subdirectories of "lib" have four.
      row.assign(static_cast<std::size_t>(2 * (node.depth - 1)), ' ');
      bool child = static_cast<int>(i) > current;
      bool last = i + 1 == nodes_.size();
      // Rows before the current one have the next path part below them; the current one has
      // children only if more rows follow.
      bool hasChildren = !child && (static_cast<int>(i) < current || nodes_.size() > i + 1);
      if (child)
        row += last ? "└──" : "├──";
      else
        row += hasChildren ? "└─┬" : "└──";
      row += node.name;
    }
    rows_.push_back(std::move(row));
  }
  // The old scroll position and focus may lie beyond the end of a shorter new list, so both are
  // reset before the range changes.
  topItem = 0;
  focused = 0;
  SetRange(static_cast<int>(rows_.size()));
  FocusItemNum(current);
}

TChDirDialog::TChDirDialog(std::uint16_t dialogOptions, std::uint8_t historyId)
    : TDialog(TRect(0, 0, 48, 18), "Change Directory") {
  options |= ofCentered;
  dirInput = new TInputLine(TRect(3, 3, 30, 4), kMaxDirectoryName);
  Insert(dirInput);
  // Labels and the history button take a pointer to the view they serve, so that view has to be
  // created first.
  Insert(new TLabel(TRect(2, 2, 17, 3), "Directory ~n~ame", dirInput));
  Insert(new THistory(TRect(30, 3, 33, 4), dirInput, historyId));
  auto* scrollBar = new TScrollBar(TRect(32, 6, 33, 16));
  Insert(scrollBar);
  dirList = new TDirListBox(TRect(3, 6, 32, 16), scrollBar);
  Insert(dirList);
  Insert(new TLabel(TRect(2, 5, 17, 6), "Directory ~t~ree", dirList));
  Insert(new TButton(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault));
  Insert(new TButton(TRect(35, 9, 45, 11), "~C~hdir", cmDirChdir, bfNormal));
  Insert(new TButton(TRect(35, 12, 45, 14), "~R~evert", cmDirRevert, bfNormal));
  if (dialogOptions & cdHelpButton) Insert(new TButton(TRect(35, 15, 45, 17), "Help", cmHelp, bfNormal));
  SelectNext(false);
  // Comes last because ShowDirectory uses both the input line and the list.
  if (!(dialogOptions & cdNoLoadDir)) ShowDirectory(tv::CurrentDirectory());
}

void TChDirDialog::ShowDirectory(const std::string& directory) {
  // The full path is a copy made before the tree is rebuilt. `directory` may refer to a node's own
  // path, and NewDirectory discards that node.
  std::string full = tv::FullPath(directory);
  dirInput->SetText(full);
  dirInput->DrawView();
  dirList->NewDirectory(full);
}

void TChDirDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmDirRevert:
        ShowDirectory(tv::CurrentDirectory());
        break;
      case cmDirChdir:
        // With no focused node nothing is shown, but the command still counts as handled and is
        // cleared below.
        if (const tv::DirectoryNode* node = dirList->Node(dirList->focused)) ShowDirectory(node->path);
        break;
      default:
        // Commands not handled here leave uncleared, for others to act on.
        return;
    }
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmDirSelection && event.message.infoPtr &&
             !dirInput->GetState(sfSelected)) {
    // Reached only while the input line is not selected, so moving through the tree does not
    // overwrite a name being typed.
    dirInput->SetText(tv::FullPath(static_cast<const tv::DirectoryNode*>(event.message.infoPtr)->path));
    dirInput->DrawView();
  }
}

// More than a check: accepting cmOK performs the chdir. Other commands need only the base class's
// consent, so leaving by another button works with a bad name in the input line.
bool TChDirDialog::Valid(std::uint16_t command) {
  if (!TDialog::Valid(command)) return false;
  if (command != cmOK) return true;
  std::string path = tv::FullPath(dirInput->Text());
  if (!tv::IsDirectory(path)) {
    MessageBox("Invalid directory", kErrorBox);
    dirInput->Select();
    return false;
  }
  // An existing directory can still refuse, for example without search permission; errno then
  // supplies the reason shown.
  if (::chdir(path.c_str()) != 0) {
    MessageBox("Cannot change to directory %s: %s", {path, std::strerror(errno)}, kErrorBox);
    dirInput->Select();
    return false;
  }
  return true;
}
