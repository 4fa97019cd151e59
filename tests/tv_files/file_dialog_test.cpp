/*
 * Drives the file dialog over a real temporary tree and checks its list, name field, messages and
 * result. Keys and checks are queued on the memory terminal first; running the dialog then works
 * through them in order, so each check sees the state left by the keys before it. The record
 * handed to the dialog sets its starting name or wildcard and holds the chosen path afterwards.
 * Tests that only look at a newly built dialog keep it in a unique_ptr and do not run it.
 */
#include "tv/files/file_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dialog_fixture.h"
#include "tv/core/commands.h"

namespace {

// The tree holds two .lsp files, two other files and two directories, so a change of wildcard
// alters the file part of the list while the directories stay.
class FileDialogTest : public DialogTest {
 protected:
  FileDialogTest() {
    tree.Add("beta.lsp", "(+ 1 2)");
    tree.Add("Alpha.lsp");
    tree.Add("notes.txt");
    tree.Add("README");
    tree.Add("src/inner.lsp");
    tree.Add("docs/");
  }
  // The result goes either into a unique_ptr or to Execute; once Execute has returned, the tests
  // no longer touch the pointer.
  TFileDialog* NewDialog(const std::string& wildcard = "*.lsp", std::uint16_t options = fdOpenButton | fdHelpButton) {
    return new TFileDialog(tree.Path() + "/" + wildcard, "Open a file", "~N~ame", options, 100);
  }
  static std::vector<std::string> Names(const TFileDialog& dialog) {
    std::vector<std::string> names;
    for (const tv::FileEntry& entry : dialog.fileList->Entries()) names.push_back(entry.name);
    return names;
  }
  // Runs the dialog with `data` as its record; returns the command, and the
  // record afterwards in `data`.
  std::uint16_t Execute(TFileDialog* dialog, std::string& data) {
    // The record has a fixed size and starts zeroed. Copying at most one byte less than that size
    // leaves a terminator even when `data` is too long.
    std::vector<char> record(kFileNameRecordSize, '\0');
    std::strncpy(record.data(), data.c_str(), record.size() - 1);
    std::uint16_t result = app->ExecuteDialog(dialog, record.data());
    data = record.data();
    return result;
  }
};

TEST_F(FileDialogTest, ListsMatchingFilesThenDirectories) {
  std::unique_ptr<TFileDialog> dialog(NewDialog());
  EXPECT_EQ(dialog->directory, tree.Path() + "/");
  EXPECT_EQ(dialog->wildCard, "*.lsp");
  EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"Alpha.lsp", "beta.lsp", "../", "docs/", "src/"}));
  std::unique_ptr<TFileDialog> all(NewDialog("*.*"));
  EXPECT_EQ(Names(*all),
            (std::vector<std::string>{"Alpha.lsp", "beta.lsp", "notes.txt", "README", "../", "docs/", "src/"}));
}

// Wide (CJK) names take two cells a character; a name longer than its list
// column is cut between characters, never inside one.
TEST_F(FileDialogTest, WideNamesAreListedWholeOrCutBetweenCharacters) {
  tree.Add("程序.lsp");
  tree.Add("文件名很长的程序文件.lsp");
  TFileDialog* dialog = NewDialog();
  std::vector<std::string> shown;
  // The rows are copied while the dialog is still on screen, because the Esc that follows closes
  // it before Execute returns.
  terminal.PushCheck([&] {
    for (int y = 0; y < 25; ++y) shown.push_back(terminal.ShownRow(y));
  });
  terminal.PushKey(kbEsc);
  std::string data;
  Execute(dialog, data);
  std::string all;
  for (const std::string& row : shown) {
    // Either mark in a row would mean that a character was split or could not be shown.
    EXPECT_EQ(row.find('?'), std::string::npos) << row;
    EXPECT_EQ(row.find("\uFFFD"), std::string::npos) << row;
    all += row + "\n";
  }
  EXPECT_NE(all.find(" 程序.lsp "), std::string::npos) << all;
  // A list column holds 14 cells of a name: seven wide characters.
  EXPECT_NE(all.find(" 文件名很长的程│"), std::string::npos) << all;
  // Seven characters fill the 14 cells, so the eighth must not appear at all.
  EXPECT_EQ(all.find("文件名很长的程序"), std::string::npos) << all;
}

TEST_F(FileDialogTest, TypedNameReturnsItsFullPath) {
  terminal.PushText("beta.lsp");
  terminal.PushKey(kbEnter);
  // The record's "*.lsp" takes the place of the "*" given to NewDialog, and the queued text in
  // turn replaces it in the name field instead of being appended.
  std::string data = "*.lsp";
  EXPECT_EQ(Execute(NewDialog("*", fdOpenButton), data), cmFileOpen);
  EXPECT_EQ(data, tree.Path() + "/beta.lsp");

  // Spaces typed around a name are not part of it (inner ones are).
  terminal.PushText("  my file.lsp  ");
  terminal.PushKey(kbEnter);
  // The first run left a full path in `data`, so the wildcard has to be set again.
  data = "*.lsp";
  // The tree has no such file: the dialog returns a name that does not exist as long as its
  // directory does.
  EXPECT_EQ(Execute(NewDialog("*", fdOpenButton), data), cmFileOpen);
  EXPECT_EQ(data, tree.Path() + "/my file.lsp");
}

TEST_F(FileDialogTest, DataWildcardFiltersAndDirectoriesNavigate) {
  TFileDialog* dialog = NewDialog("*");
  // Runs inside Execute, after the record's "*.txt" has replaced the "*" from NewDialog; that is
  // why notes.txt is the only file listed.
  terminal.PushCheck([&] {
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"notes.txt", "../", "docs/", "src/"}));
    EXPECT_TRUE(ScreenShows("notes.txt"));
    EXPECT_TRUE(ScreenShows("Open a file"));
  });
  terminal.PushText("src");
  terminal.PushKey(kbEnter);  // into src: the dialog stays open
  terminal.PushCheck([&] {
    // Entering a directory keeps the wildcard. src holds only inner.lsp, so "*.txt" leaves nothing
    // but the parent entry.
    EXPECT_EQ(dialog->directory, tree.Path("src") + "/");
    EXPECT_EQ(dialog->fileName->Text(), "*.txt");
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"../"}));
  });
  terminal.PushText("../*.lsp");
  terminal.PushKey(kbEnter);  // a new wildcard, one level up
  terminal.PushCheck([&] {
    EXPECT_EQ(dialog->directory, tree.Path() + "/");
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"Alpha.lsp", "beta.lsp", "../", "docs/", "src/"}));
  });
  // Resolved against the dialog's directory, which the previous step moved back to the root of the
  // tree.
  terminal.PushText("src/inner.lsp");
  terminal.PushKey(kbEnter);
  std::string data = "*.txt";
  EXPECT_EQ(Execute(dialog, data), cmFileOpen);
  EXPECT_EQ(data, tree.Path("src/inner.lsp"));
}

TEST_F(FileDialogTest, BadNamesExplainAndKeepTheDialogOpen) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"nodir/x.lsp", "Invalid directory"},
      {"nodir/*.lsp", "Invalid directory"},
      {"notes.txt/x", "Invalid directory"},
  };
  // The checks capture `c` and the fixture by reference, so Execute has to run them before the
  // iteration ends. The third case uses an existing file where a directory is needed.
  for (const Case& c : cases) {
    TFileDialog* dialog = NewDialog();
    terminal.PushText(c.typed);
    terminal.PushKey(kbEnter);
    terminal.PushCheck([&] { EXPECT_TRUE(ScreenShows(c.message)) << c.typed << "\n" << terminal.Dump(); });
    terminal.PushKey(kbEnter);  // closes the message box
    terminal.PushCheck([&] {
      EXPECT_FALSE(ScreenShows(c.message)) << c.typed;
      EXPECT_TRUE(ScreenShows("Open a file")) << c.typed;
    });
    terminal.PushKey(kbEsc);
    std::string data;
    EXPECT_EQ(Execute(dialog, data), cmCancel) << c.typed;
  }
}

TEST_F(FileDialogTest, UnreadableDirectoryIsReported) {
  // Mode 0 does not keep root out, so the error this test waits for would not come up.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every directory";
  tree.Add("locked/");
  ::chmod(tree.Path("locked").c_str(), 0);
  TFileDialog* dialog = NewDialog();
  terminal.PushText("locked");
  terminal.PushKey(kbEnter);
  terminal.PushCheck([&] { EXPECT_TRUE(ScreenShows("Cannot read directory")); });
  // Enter closes only the message box; the dialog is still open and takes the Esc.
  terminal.PushKey(kbEnter);
  terminal.PushKey(kbEsc);
  std::string data;
  EXPECT_EQ(Execute(dialog, data), cmCancel);
  ::chmod(tree.Path("locked").c_str(), 0755);
}

TEST_F(FileDialogTest, ListFocusFillsTheNameAndADoubleClickChooses) {
  TFileDialog* dialog = NewDialog();
  terminal.PushKey(kbTab);  // to the list
  terminal.PushCheck([&] {
    // A failed ASSERT leaves just this lambda; the keys queued after it are still handled.
    ASSERT_TRUE(dialog->fileList->GetState(sfSelected));
    EXPECT_EQ(dialog->fileName->Text(), "Alpha.lsp");
    EXPECT_TRUE(dialog->infoPane->hasEntry);
  });
  terminal.PushKey(kbDown);
  terminal.PushCheck([&] {
    EXPECT_EQ(dialog->fileName->Text(), "beta.lsp");
    EXPECT_TRUE(ScreenShows("beta.lsp"));
    // The file's contents, "(+ 1 2)", are seven bytes long.
    EXPECT_EQ(dialog->infoPane->entry.size, 7u);
    EXPECT_TRUE(ScreenShows(" 7 ")) << terminal.Dump();  // its size in the info pane
  });
  terminal.PushKey(kbDown);
  // The third entry is the parent directory. For a directory the name field gets the entry
  // followed by the current wildcard, "../" plus "*.lsp".
  terminal.PushCheck([&] { EXPECT_EQ(dialog->fileName->Text(), "../*.lsp"); });
  // Back on beta.lsp, so that Enter in the list accepts a file and does not change directory.
  terminal.PushKey(kbUp);
  terminal.PushKey(kbEnter);
  std::string data;
  EXPECT_EQ(Execute(dialog, data), cmFileOpen);
  EXPECT_EQ(data, tree.Path("beta.lsp"));
}

TEST_F(FileDialogTest, SaveAsStartsBesideTheFile) {
  // The constructor gets only a bare wildcard; the full path in the record is what moves the
  // dialog into src, and the typed "copy.lsp" is then resolved there.
  auto* dialog = new TFileDialog("*.lsp", "Save file as", "~N~ame", fdOKButton, 101);
  terminal.PushCheck([&] {
    EXPECT_EQ(dialog->directory, tree.Path("src") + "/");
    EXPECT_EQ(dialog->fileName->Text(), tree.Path("src/inner.lsp"));
    EXPECT_TRUE(ScreenShows("Save file as"));
    // With fdOKButton and without fdOpenButton, the word "Open" must not appear anywhere on the
    // screen.
    EXPECT_TRUE(ScreenShows("O") && !ScreenShows("Open"));
  });
  terminal.PushText("copy.lsp");
  terminal.PushKey(kbEnter);
  std::string data = tree.Path("src/inner.lsp");
  EXPECT_EQ(Execute(dialog, data), cmFileOpen);
  EXPECT_EQ(data, tree.Path("src/copy.lsp"));
}

}  // namespace

namespace {

TEST_F(FileDialogTest, MissingStartDirectoryFallsBackToTheCurrentOne) {
  // The fixture's destructor leaves this directory before its `tree` member is destroyed and
  // removes it.
  ASSERT_EQ(::chdir(tree.Path("src").c_str()), 0);
  // The message box comes up while the dialog is being constructed, so this check and the Enter
  // that closes the box must be queued before NewDialog is called.
  terminal.PushCheck([&] { EXPECT_TRUE(ScreenShows("Invalid directory")) << terminal.Dump(); });
  terminal.PushKey(kbEnter);
  std::unique_ptr<TFileDialog> dialog(NewDialog("nodir/*.lsp"));
  EXPECT_EQ(dialog->directory, tree.Path("src") + "/");
  EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"inner.lsp", "../"}));
}

}  // namespace
