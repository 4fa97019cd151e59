#include <gtest/gtest.h>

#include "ide/ide_commands.h"
#include "tests/ide/ide_fixture.h"
#include "tv/driver/keys.h"

namespace {

using StartupTest = IdeFixture;

TEST_F(StartupTest, TheFirstScreen) {
  Start();
  EXPECT_EQ(Row(0).rfind("  File  Edit  Search  Execute  Window  Help", 0), 0u) << Screen();
  EXPECT_EQ(Row(24).rfind(" Alt-X Exit  F1 Help  F3 Open  Alt-F3 Close  Alt-F5 Zoom  F5 Execute", 0), 0u) << Screen();
  // The output window on desktop rows 16 to 22 (screen rows 17 to 23), active,
  // empty, titled with its file.
  TEditWindow* output = app_->OutputWindow();
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->GetBounds(), TRect(0, 16, 80, 23));
  EXPECT_EQ(Desktop->current, output);
  EXPECT_TRUE(output->GetState(sfActive));
  EXPECT_EQ(output->editor->fileName, program_.Dir() + "LISP.OUT");
  EXPECT_NE(Row(17).find("LISP.OUT"), std::string::npos) << Screen();
  EXPECT_NE(Row(17).find("═"), std::string::npos) << "active frame: " << Row(17);
  EXPECT_EQ(output->editor->GetText(), "");
  // Nothing else is visible; the clipboard window is there, hidden.
  EXPECT_EQ(EditWindows().size(), 1u);
  ASSERT_NE(app_->ClipboardWindow(), nullptr);
  EXPECT_FALSE(app_->ClipboardWindow()->GetState(sfVisible));
  EXPECT_EQ(Clipboard, app_->ClipboardWindow()->editor);
  EXPECT_FALSE(Clipboard->CanUndo);
  EXPECT_EQ(app_->ClipboardWindow()->GetBounds(), TRect(0, 0, 80, 15));
}

TEST_F(StartupTest, TheFirstScreensColoursComeFromTheApplicationPalette) {
  Start();
  const TPalette& palette = *app_->GetPalette();
  // Menu bar: normal text, and the highlighted letter of "~F~ile".
  EXPECT_EQ(terminal_->AttrAt(1, 0), palette[apMenuNormal]);
  EXPECT_EQ(terminal_->AttrAt(2, 0), palette[apMenuNormal + 2]);
  // Status line: the key "Alt-X" highlighted, " Exit" normal.
  EXPECT_EQ(terminal_->AttrAt(1, 24), palette[apStatusShortcut]);
  EXPECT_EQ(terminal_->AttrAt(7, 24), palette[apStatusNormal]);
  // The active output window's frame: the blue window's active frame.
  EXPECT_EQ(terminal_->AttrAt(0, 17), palette[apBlueWindow + 1]);
}

TEST_F(StartupTest, CommandsNoEditorCanServeStartDisabled) {
  Start();
  // The output window is an editor with the focus, so it enables its own;
  // with every window closed the start-up state shows.
  Press(kbAltF3);
  ASSERT_EQ(EditWindows().size(), 0u);
  for (uint16_t command : {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSave, cmSaveAs, cmCloseAll, cmFind, cmReplace,
                           cmSearchAgain, cmTile, cmCascade}) {
    EXPECT_FALSE(TView::CommandEnabled(command)) << command;
  }
  for (uint16_t command :
       {cmNew, cmOpen, cmSaveAll, cmChangeDir, cmDosShell, cmQuit, cmRun, cmOutputWindow, cmAbout, cmShowClipboard}) {
    EXPECT_TRUE(TView::CommandEnabled(command)) << command;
  }
}

TEST_F(StartupTest, CloseAllStaysDisabledAndTileFollowsVisibleWindows) {
  Start();
  EXPECT_FALSE(TView::CommandEnabled(cmCloseAll));
  EXPECT_TRUE(TView::CommandEnabled(cmTile));
  EXPECT_TRUE(TView::CommandEnabled(cmCascade));
  Press(kbAltF3);
  // Only the hidden clipboard window is left: it does not count.
  EXPECT_FALSE(TView::CommandEnabled(cmTile));
  EXPECT_FALSE(TView::CommandEnabled(cmCascade));
  Command(cmNew);
  EXPECT_TRUE(TView::CommandEnabled(cmTile));
  EXPECT_FALSE(TView::CommandEnabled(cmCloseAll));
}

TEST_F(StartupTest, CommandLineFilesOpenInOrderAboveTheOutputWindow) {
  std::string first = work_.Write("first.lsp", "(+ 1 2)\n");
  work_.Write("sub/second.lsp", "(* 2 3)\n");
  Start({"first.lsp", "sub/../sub/second.lsp"});
  std::vector<TEditWindow*> windows = EditWindows();
  ASSERT_EQ(windows.size(), 3u);
  std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(windows[0]->editor->fileName, cwd + "/first.lsp");
  EXPECT_EQ(windows[1]->editor->fileName, cwd + "/sub/second.lsp");
  EXPECT_EQ(windows[2], app_->OutputWindow());
  EXPECT_EQ(windows[0]->GetBounds(), TRect(0, 0, 80, 15));
  EXPECT_EQ(windows[0]->editor->GetText(), "(+ 1 2)\n");
  EXPECT_EQ(Desktop->current, app_->OutputWindow());
}

TEST_F(StartupTest, AFileThatCannotBeReadIsReportedAndOpensNoWindow) {
  std::filesystem::create_directories(work_.path() / "adir");
  for (const char* argument : {"missing.lsp", "adir"}) {
    SCOPED_TRACE(argument);
    app_.reset();
    UseTerminal(80, 25);
    bool reported = false;
    terminal_->PushCheck([&] { reported = ScreenHas("Error reading file"); });
    terminal_->PushKey(kbEnter);
    Start({argument});
    EXPECT_TRUE(reported);
    EXPECT_EQ(EditWindows().size(), 1u);
    EXPECT_FALSE(ScreenHas("Error reading file"));
  }
}

// Whatever the argument, the name field starts with "*.lsp" and the dialog
// lists the Lisp files of the directory the argument names.
TEST_F(StartupTest, DirectoriesAndWildcardsOpenTheFileDialog) {
  work_.Write("src/a.lsp", "(+ 1 1)\n");
  work_.Write("src/Makefile", "all:\n");
  work_.Write("src/notes.txt", "notes\n");
  struct Case {
    std::string argument;
  } cases[] = {{"src/"}, {"src/*.txt"}, {"src/?.lsp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    std::string dialogScreen;
    app_.reset();
    UseTerminal(80, 25);
    terminal_->PushCheck([&] { dialogScreen = Screen(); });
    terminal_->PushKey(kbEsc);
    Start({c.argument});
    EXPECT_NE(dialogScreen.find("Open a file"), std::string::npos) << dialogScreen;
    EXPECT_NE(dialogScreen.find("*.lsp"), std::string::npos) << dialogScreen;
    EXPECT_NE(dialogScreen.find("a.lsp"), std::string::npos) << dialogScreen;
    EXPECT_EQ(dialogScreen.find("notes.txt"), std::string::npos) << dialogScreen;
    EXPECT_EQ(dialogScreen.find("Makefile"), std::string::npos) << dialogScreen;
    EXPECT_EQ(EditWindows().size(), 1u);
  }
}

TEST_F(StartupTest, ChoosingAFileInTheDialogOpensIt) {
  work_.Write("src/a.lsp", "(+ 1 1)\n");
  terminal_->PushText("a.lsp");
  terminal_->PushKey(kbEnter);
  Start({"src/"});
  std::vector<TEditWindow*> windows = EditWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0]->editor->fileName, std::filesystem::current_path().string() + "/src/a.lsp");
}

TEST_F(StartupTest, OnASmallScreenTheOutputWindowStaysOnTheDesktop) {
  UseTerminal(60, 15);
  Start();
  // Desktop 60 by 13: moved up by the ten rows it would overhang, cut to 60 columns.
  EXPECT_EQ(app_->OutputWindow()->GetBounds(), TRect(0, 6, 60, 13));
}

TEST_F(StartupTest, TheOutputWindowKeepsItsPlaceOnALargerScreen) {
  UseTerminal(120, 40);
  Start();
  EXPECT_NE(Row(39).find("Alt-X Exit"), std::string::npos);
  Command(cmNew);
  TEditWindow* editor = CurrentEditWindow();
  EXPECT_EQ(editor->GetBounds(), TRect(0, 0, 120, 30));
  EXPECT_EQ(app_->OutputWindow()->GetBounds(), TRect(0, 16, 80, 23));
}

}  // namespace
