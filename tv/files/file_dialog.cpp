/*
 * Runs a modal file chooser whose views share the dialog's `directory` and `wildCard`. Focusing a
 * list entry broadcasts cmFileFocused, and the name field and the information pane each pick it
 * up, so the list needs no pointer to them. Buttons and double clicks just ask to end the dialog;
 * Valid judges the name, and it browses and refuses, reports an error and refuses, or accepts.
 * ShowDirectory updates the shared state after the list has been read, so a failed read leaves the
 * old directory in place.
 */
#include "tv/files/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "tv/core/draw_buffer.h"
#include "tv/core/scroll_bar.h"
#include "tv/files/path_name.h"
#include "tv/widgets/button.h"
#include "tv/widgets/history.h"
#include "tv/widgets/label.h"
#include "tv/widgets/message_box.h"

namespace {

constexpr std::uint16_t kErrorBox = mfError | mfOKButton;

// An empty path becomes "/" and a path that already ends in a slash is unchanged, so "/tmp" and
// "/tmp/" compare equal afterwards.
std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Only ASCII capitals change, whatever the locale; the bytes of multi-byte UTF-8 characters pass
// through as they are.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// An empty prefix matches every text. The prefix "re" matches "README".
bool StartsWithFolded(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Fold(text[i]) != Fold(prefix[i])) return false;
  return true;
}

}  // namespace

TFileInputLine::TFileInputLine(const TRect& bounds, int maxLength) : TInputLine(bounds, maxLength) {
  // The focused entry arrives as a broadcast, so the mask must include evBroadcast for the field
  // to follow the list.
  eventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
  TInputLine::HandleEvent(event);
  // While the field itself is selected the user may be typing in it, so a broadcast must not
  // overwrite the text.
  if (event.what != evBroadcast || event.message.command != cmFileFocused || GetState(sfSelected)) return;
  const auto* entry = static_cast<const tv::FileEntry*>(event.message.infoPtr);
  auto* dialog = dynamic_cast<TFileDialog*>(owner);
  if (!entry) return;
  SetText(entry->directory && dialog ? entry->name + dialog->wildCard : entry->name);
  DrawView();
}

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar) : TListViewer(bounds, 2, scrollBar, nullptr) {}

// The pointer leads into entries_, so it holds only until the next successful ReadDirectory. An
// item out of range, such as item 0 of an empty list, gives null.
const tv::FileEntry* TFileList::Entry(int item) const {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<std::size_t>(item)];
}

std::string TFileList::GetText(int item, int maxLen) {
  const tv::FileEntry* entry = Entry(item);
  if (!entry) return {};
  return maxLen < 0 ? entry->name : std::string(PrefixFitting(entry->name, maxLen));
}

void TFileList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  if (const tv::FileEntry* entry = Entry(item))
    Message(owner, evBroadcast, cmFileFocused, const_cast<tv::FileEntry*>(entry));
}

void TFileList::SetState(std::uint16_t flags, bool enable) {
  TListViewer::SetState(flags, enable);
  // Gaining the focus shows the focused entry in the name field.
  if ((flags & sfSelected) && enable) {
    if (const tv::FileEntry* entry = Entry(focused))
      Message(owner, evBroadcast, cmFileFocused, const_cast<tv::FileEntry*>(entry));
  }
}

// The dialog's handler looks at the command alone and takes the name from the name field, which
// the focus broadcast has filled.
void TFileList::SelectItem(int) { Message(owner, evBroadcast, cmFileDoubleClicked, this); }

void TFileList::HandleEvent(TEvent& event) {
  // Typing a name's first letters focuses the first entry that starts so.
  if (event.what == evKeyDown && GetState(sfSelected)) {
    char32_t ch = event.keyDown.charCode;
    // Space, control keys and non-ASCII characters are not search input; they end the search and
    // go to the base class.
    bool typed = ch > U' ' && ch < 0x7F && event.keyDown.keyCode == ch;
    if (typed || (event.keyDown.keyCode == kbBack && !search_.empty())) {
      if (typed)
        search_ += static_cast<char>(ch);
      else
        search_.pop_back();
      // The first match in list order wins, so files come before directories. When Backspace has
      // emptied search_, the empty prefix matches entry 0 and the focus returns to the top.
      for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (StartsWithFolded(entries_[i].name, search_)) {
          FocusItemNum(static_cast<int>(i));
          break;
        }
      }
      ClearEvent(event);
      return;
    }
    search_.clear();
  }
  TListViewer::HandleEvent(event);
}

bool TFileList::ReadDirectory(const std::string& directory, std::string_view wildcard, int& systemError) {
  tv::DirectoryListing listing = tv::ListDirectory(directory, wildcard);
  systemError = listing.systemError;
  if (!listing.ok()) return false;
  entries_ = std::move(listing.entries);
  // The search text and positions belong to the old entries, so they are reset before SetRange and
  // FocusItem work on the new ones.
  search_.clear();
  topItem = 0;
  focused = 0;
  SetRange(static_cast<int>(entries_.size()));
  if (range > 0) FocusItem(0);
  DrawView();
  return true;
}

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

const TPalette* TFileInfoPane::GetPalette() const {
  // Static, because the caller receives a pointer that must outlive this call.
  static const TPalette palette{30};
  return &palette;
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmFileFocused && event.message.infoPtr) {
    // Copied, because the pointer refers to an element of the list's vector, which the next
    // ReadDirectory replaces.
    entry = *static_cast<const tv::FileEntry*>(event.message.infoPtr);
    hasEntry = true;
    DrawView();
  }
}

void TFileInfoPane::Draw() {
  std::uint8_t color = MapColor(1);
  TDrawBuffer top;
  top.moveChar(0, U' ', color, size.x);
  int room = size.x - 2;
  // Keep the end: the directory's own name and the wildcard.
  top.moveStr(1, KeepingEnd(location, room), color, room);
  WriteLine(0, 0, size.x, 1, top);

  TDrawBuffer bottom;
  bottom.moveChar(0, U' ', color, size.x);
  if (hasEntry) {
    // name (17 cells) | size, right-aligned to column 28 | date and time
    bottom.moveStr(1, entry.name, color, 17);
    if (!entry.directory) {
      std::string bytes = std::to_string(entry.size);
      // The last digit lands in column 28: "12345" starts at 29 - 5 = 24. Ten digits start at 19,
      // the lower limit that keeps the size clear of the name in columns 1 to 17.
      bottom.moveStr(std::max(19, 29 - static_cast<int>(bytes.size())), bytes, color, 10);
    }
    char when[32] = "";
    std::tm local{};
    if (entry.modified && localtime_r(&entry.modified, &local))
      std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    // At the pane width of 47 set by the dialog, the room is 47 - 31 = 16 cells, exactly what the
    // date format fills. A zero time leaves the column blank.
    bottom.moveStr(30, when, color, std::max(0, size.x - 31));
  }
  WriteLine(0, 1, size.x, size.y - 1, bottom);
}

TFileDialog::TFileDialog(std::string_view aWildCard, std::string_view titleText, std::string_view inputName,
                         std::uint16_t dialogOptions, std::uint8_t historyId)
    : TDialog(TRect(0, 0, 49, 19), titleText) {
  options |= ofCentered;
  // One byte less than the record, which leaves space for the terminating NUL.
  fileName = new TFileInputLine(TRect(3, 3, 31, 4), static_cast<int>(kFileNameRecordSize - 1));
  Insert(fileName);
  Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputName), 3), std::string(inputName), fileName));
  Insert(new THistory(TRect(31, 3, 34, 4), fileName, historyId));
  auto* scrollBar = new TScrollBar(TRect(3, 14, 34, 15));
  Insert(scrollBar);
  fileList = new TFileList(TRect(3, 6, 34, 14), scrollBar);
  Insert(fileList);
  Insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", fileList));

  int row = 3;
  // The first button added is the default, and each sits three rows below the one before. Open
  // with Help gives Open at row 3, Cancel at 6 and Help at 9; with no options Cancel is the
  // default.
  std::uint16_t defaultFlag = bfDefault;
  auto addButton = [&](const char* text, std::uint16_t command) {
    Insert(new TButton(TRect(35, row, 46, row + 2), text, command, defaultFlag));
    defaultFlag = bfNormal;
    row += 3;
  };
  if (dialogOptions & fdOpenButton) addButton("~O~pen", cmFileOpen);
  if (dialogOptions & fdOKButton) addButton("O~K~", cmFileOpen);
  if (dialogOptions & fdReplaceButton) addButton("~R~eplace", cmFileReplace);
  if (dialogOptions & fdClearButton) addButton("~C~lear", cmFileClear);
  addButton("Cancel", cmCancel);
  if (dialogOptions & fdHelpButton) addButton("~H~elp", cmHelp);

  infoPane = new TFileInfoPane(TRect(1, 16, 48, 18));
  Insert(infoPane);
  SelectNext(false);

  // A wildcard with a directory part ("src/*.*") starts in that directory;
  // one that does not exist is reported once and the current one is used.
  auto [dir, pattern] = tv::SplitPath(aWildCard);
  directory = WithSlash(dir.empty() ? tv::CurrentDirectory() : tv::FullPath(dir));
  if (!tv::IsDirectory(directory)) {
    // fdNoLoadDir silences the message as well as the listing, but the fallback to the current
    // directory still happens.
    if (!(dialogOptions & fdNoLoadDir)) MessageBox("Invalid directory", kErrorBox);
    directory = tv::CurrentDirectory();
  }
  wildCard = pattern.empty() ? "*" : pattern;
  fileName->SetText(aWildCard);
  infoPane->location = directory + wildCard;
  if (!(dialogOptions & fdNoLoadDir)) ShowDirectory(directory, wildCard);
}

// Spaces and tabs typed before or after a name are slips, not part of it: a
// file saved as "notes.lsp " would be hard to tell from "notes.lsp".
std::string TFileDialog::GetFileName() const {
  std::string typed = fileName->Text();
  std::size_t first = typed.find_first_not_of(" \t");
  // A blank field stands for the directory shown: "/tmp/" gives "/tmp", which Valid then treats as
  // a directory to list.
  if (first == std::string::npos) return tv::FullPath("", directory);
  std::size_t last = typed.find_last_not_of(" \t");
  return tv::FullPath(std::string_view(typed).substr(first, last - first + 1), directory);
}

bool TFileDialog::ShowDirectory(const std::string& dir, const std::string& wildcard) {
  // FullPath drops the trailing slash except for the root. It is put back because `directory +
  // wildCard` and GetFileName build on it.
  std::string full = WithSlash(tv::FullPath(dir));
  if (!tv::IsDirectory(full)) {
    MessageBox("Invalid directory", kErrorBox);
    return false;
  }
  int error = 0;
  if (!fileList->ReadDirectory(full, wildcard, error)) {
    MessageBox("Cannot read directory %s: %s", {full, std::strerror(error)}, kErrorBox);
    return false;
  }
  // The constructor passes these very members as arguments. That works because `full` is already
  // computed and assigning a string to itself leaves it unchanged.
  directory = full;
  wildCard = wildcard;
  infoPane->location = directory + wildCard;
  infoPane->DrawView();
  return true;
}

// Commands such as Cancel and Clear need only the base class's consent. For the rest the order
// matters: wildcards, then directories, then file names. The first two browse instead of closing,
// so they return false even on success.
bool TFileDialog::Valid(std::uint16_t command) {
  if (!TDialog::Valid(command)) return false;
  if (command != cmFileOpen && command != cmFileReplace && command != cmFileInit && command != cmOK) return true;
  std::string name = GetFileName();
  if (tv::HasWildcards(name)) {
    auto [dir, pattern] = tv::SplitPath(name);
    // The text is set after the listing, because reading it focuses the first entry, whose
    // broadcast may put that entry's name in the field.
    if (ShowDirectory(dir, pattern)) fileName->SetText(pattern);
    fileName->DrawView();
    return false;
  }
  if (tv::IsDirectory(name)) {
    if (ShowDirectory(name, wildCard)) fileName->SetText(wildCard);
    fileName->DrawView();
    return false;
  }
  // SetData sends cmFileInit for the browsing above alone; a plain name must not raise the error
  // boxes below.
  if (command == cmFileInit) return false;
  auto [dir, base] = tv::SplitPath(name);
  if (!tv::IsDirectory(dir)) {
    MessageBox("Invalid directory", kErrorBox);
    return false;
  }
  // GetData can store 4095 bytes and a NUL, so a longer name would be cut and could denote another
  // file.
  if (base.empty() || name.size() >= kFileNameRecordSize) {
    MessageBox("Invalid file name.", kErrorBox);
    return false;
  }
  return true;
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmFileOpen:
      case cmFileReplace:
      case cmFileClear:
        EndModal(event.message.command);
        ClearEvent(event);
        break;
      default:
        break;
    }
  } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
    EndModal(cmFileOpen);
    ClearEvent(event);
  }
}

std::size_t TFileDialog::DataSize() { return kFileNameRecordSize; }

void TFileDialog::GetData(void* record) {
  std::string name = GetFileName();
  char* out = static_cast<char*>(record);
  // Valid does not check the length for Clear, so the copy is limited here too.
  std::size_t length = std::min(name.size(), kFileNameRecordSize - 1);
  std::memcpy(out, name.data(), length);
  out[length] = '\0';
}

void TFileDialog::SetData(const void* record) {
  const char* in = static_cast<const char*>(record);
  // The bound stops the scan at the end of a record that holds no NUL.
  std::string text(in, strnlen(in, kFileNameRecordSize));
  fileName->SetText(text);
  if (text.empty()) return;
  if (tv::HasWildcards(text) || tv::IsDirectory(GetFileName())) {
    // The result is ignored: cmFileInit is refused in every case, and the call is made for the
    // listing it causes.
    Valid(cmFileInit);
    return;
  }
  // A file name: show its directory, so Save as starts beside the file.
  auto [dir, base] = tv::SplitPath(GetFileName());
  // The list is read again only if the file lies in another directory. One that does not exist is
  // passed over without a message.
  if (tv::IsDirectory(dir) && WithSlash(dir) != directory) ShowDirectory(dir, wildCard);
}
