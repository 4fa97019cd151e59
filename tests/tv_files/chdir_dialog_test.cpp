/*
 * Drives the change-directory dialog with scripted keys over a small directory tree and checks its
 * input line, its tree and the process's working directory. Keys and checks are queued before
 * ExecuteDialog runs, so each check sees the dialog as the keys queued ahead of it left it. The
 * working directory is state of the whole process, and the fixture sets it before any dialog is
 * built.
 */
#include "tv/files/chdir_dialog.h"

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "tv/core/commands.h"
#include "tv/files/path_name.h"
#include "tv/widgets/input_line.h"

namespace {

class ChDirDialogTest : public DialogTest {
 protected:
  ChDirDialogTest() {
    tree.Add("work/src/");
    tree.Add("work/docs/");
    // The dialog starts from the process's directory, so this has to come before its construction.
    EXPECT_EQ(::chdir(tree.Path("work").c_str()), 0);
  }
};

TEST_F(ChDirDialogTest, ShowsTheTreeOfTheCurrentDirectory) {
  // This dialog is never executed, so the test owns and deletes it.
  std::unique_ptr<TChDirDialog> dialog(new TChDirDialog(cdHelpButton, 101));
  EXPECT_EQ(dialog->dirInput->Text(), tree.Path("work"));
  int rows = dialog->dirList->range;
  ASSERT_GE(rows, 4);
  EXPECT_EQ(dialog->dirList->GetText(0, 40), "/");
  // Counting from the end makes the rows independent of how deep the test tree lies: the last
  // three are work, docs and src.
  EXPECT_EQ(dialog->dirList->focused, rows - 3);
  EXPECT_NE(dialog->dirList->GetText(rows - 3, 40).find("└─┬work"), std::string::npos);
  EXPECT_NE(dialog->dirList->GetText(rows - 2, 40).find("├──docs"), std::string::npos);
  EXPECT_NE(dialog->dirList->GetText(rows - 1, 40).find("└──src"), std::string::npos);
}

TEST_F(ChDirDialogTest, OkChangesTheProcessDirectory) {
  auto* dialog = new TChDirDialog(cdNormal, 101);
  terminal.PushText("src");  // relative to the current directory
  terminal.PushKey(kbEnter);
  EXPECT_EQ(app->ExecuteDialog(dialog, nullptr), cmOK);
  // CurrentDirectory ends in a slash, unlike the path in the input line.
  EXPECT_EQ(tv::CurrentDirectory(), tree.Path("work/src") + "/");
}

TEST_F(ChDirDialogTest, NonexistentDirectoryKeepsTheDialogOpen) {
  auto* dialog = new TChDirDialog(cdHelpButton, 101);
  terminal.PushText("/no/such/directory");
  terminal.PushKey(kbEnter);
  terminal.PushCheck([&] { EXPECT_TRUE(ScreenShows("Invalid directory")) << terminal.Dump(); });
  // The first Enter brought up the error message; this one dismisses it, and the dialog must still
  // be there.
  terminal.PushKey(kbEnter);
  terminal.PushCheck([&] { EXPECT_TRUE(ScreenShows("Change Directory")); });
  terminal.PushKey(kbEsc);
  EXPECT_EQ(app->ExecuteDialog(dialog, nullptr), cmCancel);
  EXPECT_EQ(tv::CurrentDirectory(), tree.Path("work") + "/");
}

TEST_F(ChDirDialogTest, ChdirAndRevertButtons) {
  auto* dialog = new TChDirDialog(cdNormal, 101);
  terminal.PushKey(kbTab);   // to the tree
  terminal.PushKey(kbDown);  // docs
  // Moving through the tree already updates the input line, before any button is pressed.
  terminal.PushCheck([&] { EXPECT_EQ(dialog->dirInput->Text(), tree.Path("work/docs")); });
  terminal.PushKey(kbAltC);  // Chdir: the tree now shows docs
  terminal.PushCheck([&] {
    int rows = dialog->dirList->range;
    EXPECT_NE(dialog->dirList->GetText(rows - 1, 40).find("docs"), std::string::npos);
    EXPECT_EQ(dialog->dirInput->Text(), tree.Path("work/docs"));
  });
  terminal.PushKey(kbAltR);  // Revert: back to the process's directory
  terminal.PushCheck([&] { EXPECT_EQ(dialog->dirInput->Text(), tree.Path("work")); });
  terminal.PushKey(kbEsc);
  EXPECT_EQ(app->ExecuteDialog(dialog, nullptr), cmCancel);
  // The Chdir button moved only the dialog's tree; the process stayed in work, which is where
  // Revert returned to.
  EXPECT_EQ(tv::CurrentDirectory(), tree.Path("work") + "/");
}

}  // namespace
