// The keys of the environment, pressed through the real routing: the status
// line first, then the menu bar, then the focused view.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ide/ide_commands.h"
#include "ide/program_dir.h"
#include "tests/ide/ide_fixture.h"
#include "tv/driver/keys.h"
#include "tests/support/read_file.h"

namespace {

// Works on one program file: StartOnProgram() sets programFile_, so it has to run before
// FileText() is used.
class KeyBindingsTest : public IdeFixture {
 protected:
  // Starts on one file, prog.lsp, and makes its window current.
  TEditWindow* StartOnProgram(const std::string& text = "(+ 1 2)") {
    // Write() gives the path that FileText() reads later, while the application gets the bare name
    // and finds it in the current directory.
    programFile_ = work_.Write("prog.lsp", text);
    Start({"prog.lsp"});
    TEditWindow* window = EditWindows().front();
    window->Select();
    Step();
    return window;
  }

  // What the screen showed while a modal view ran after `key`; `close` ends it.
  std::string ScreenDuring(uint16_t key, std::initializer_list<uint16_t> close) {
    // All input is queued before Step(): the key opens the view, the check copies the screen, and
    // the `close` keys end it. Too few of them would leave the view open for the next step of the
    // test.
    std::string shown;
    Key(key);
    terminal_->PushCheck([&] { shown = Screen(); });
    for (uint16_t closing : close) Key(closing);
    Step();
    return shown;
  }

  // Reads the disk and not the editor, so it shows only what has been saved.
  std::string FileText() const { return ReadFile(programFile_); }

  std::string programFile_;
};

TEST_F(KeyBindingsTest, F5RunsEvenThoughTheWindowMenuShowsItBesideZoom) {
  TEditWindow* window = StartOnProgram();
  window->editor->SetSelect(0, window->editor->TextSize());
  TRect before = window->GetBounds();
  Press(kbF5);
  EXPECT_EQ(OutputText(), "3\r\n");
  // Unchanged bounds show that the key ran the selection and did not zoom the window.
  EXPECT_EQ(window->GetBounds(), before);
}

TEST_F(KeyBindingsTest, AltF5Zooms) {
  TEditWindow* window = StartOnProgram();
  Press(kbAltF5);
  EXPECT_EQ(window->GetBounds(), Desktop->GetExtent());
  Press(kbAltF5);
  // The second press restores the size from before the zoom, 80 by 15 at the top of the desktop.
  EXPECT_EQ(window->GetBounds(), TRect(0, 0, 80, 15));
}

TEST_F(KeyBindingsTest, CtrlF5MovesTheSelectedWindowOrOpensAnOutputWindowWhenNoneIsSelected) {
  TEditWindow* window = StartOnProgram();
  Key(kbCtrlF5);
  Key(kbDown);
  // Ctrl+F5 starts a move, Down shifts the window by one row and Enter accepts it: rows 0 to 15
  // become 1 to 16, with the size unchanged.
  Key(kbEnter);
  Step();
  EXPECT_EQ(window->GetBounds(), TRect(0, 1, 80, 16));
  // Still the program and the output window: with a window selected, the key opens no other.
  EXPECT_EQ(EditWindows().size(), 2u);

  Press(kbAltF3);  // prog.lsp
  Press(kbAltF3);  // the output window
  ASSERT_EQ(EditWindows().size(), 0u);
  Press(kbCtrlF5);
  ASSERT_EQ(EditWindows().size(), 1u);
  EXPECT_EQ(EditWindows().front(), app_->OutputWindow());
}

TEST_F(KeyBindingsTest, F1F3F10AndAltXReachTheirCommands) {
  StartOnProgram();
  EXPECT_NE(ScreenDuring(kbF1, {kbEnter}).find("Could not open help file."), std::string::npos);
  EXPECT_NE(ScreenDuring(kbF3, {kbEsc}).find("Open a file"), std::string::npos);
  std::string menu = ScreenDuring(kbF10, {kbEsc, kbEsc});
  EXPECT_NE(menu.find("Execute"), std::string::npos) << menu;
  EXPECT_FALSE(ScreenHas("Open a file"));
  // Comes last because it ends the application. Nothing was modified, so no question has to be
  // answered.
  Press(kbAltX);
  EXPECT_EQ(app_->endState, cmQuit);
}

TEST_F(KeyBindingsTest, AltLettersOpenTheirSubmenus) {
  StartOnProgram();
  struct Case {
    uint16_t key;
    const char* firstItem;
  } cases[] = {
      {kbAltF, "New"}, {kbAltE, "Undo"}, {kbAltS, "Find..."},
      {kbAltT, "Run"}, {kbAltW, "Tile"}, {kbAltH, "Online Help guide"},
  };
  // The two Esc keys close each menu fully, so the next Alt letter starts from the desktop.
  for (const Case& c : cases) {
    std::string shown = ScreenDuring(c.key, {kbEsc, kbEsc});
    EXPECT_NE(shown.find(c.firstItem), std::string::npos) << c.firstItem << "\n" << shown;
  }
}

TEST_F(KeyBindingsTest, AltF3ClosesF6AndShiftF6Cycle) {
  TEditWindow* program = StartOnProgram();
  TEditWindow* output = app_->OutputWindow();
  Press(kbF6);
  EXPECT_EQ(Desktop->current, output);
  Press(kbShiftF6);
  EXPECT_EQ(Desktop->current, program);
  Press(kbAltF3);
  EXPECT_EQ(EditWindows().size(), 1u);
  // With the program window closed, the output window takes over as the current one.
  EXPECT_EQ(Desktop->current, output);
}

TEST_F(KeyBindingsTest, F2SavesAndAltBackspaceUndoes) {
  TEditWindow* window = StartOnProgram("(+ 1 2)");
  window->editor->SetSelect(0, 0);
  Type("X");
  EXPECT_EQ(window->editor->GetText(), "X(+ 1 2)");
  Press(kbAltBack);
  EXPECT_EQ(window->editor->GetText(), "(+ 1 2)");
  // The undo left the cursor at the start, so the new letter goes in front of the text.
  Type("Y");
  Press(kbF2);
  EXPECT_EQ(FileText(), "Y(+ 1 2)");
  EXPECT_FALSE(window->editor->IsModified());
}

TEST_F(KeyBindingsTest, TheClipboardKeys) {
  TEditWindow* window = StartOnProgram("abc def");
  TEditor* editor = window->editor;
  // Selects `count` characters from the start of the text, as a user does.
  auto select = [&](int skip, int count) {
    // Plain Right moves and Shift+Right extends: select(4, 3) on "abc def" passes over "abc " and
    // selects "def".
    Key(kbCtrlHome);
    for (int i = 0; i < skip; ++i) Key(kbRight);
    for (int i = 0; i < count; ++i) Key(kbRight, kbShift);
    Step();
  };
  select(0, 3);
  Press(kbCtrlIns);
  EXPECT_EQ(Clipboard->SelectedText(), "abc");
  select(4, 3);
  Press(kbShiftDel);
  EXPECT_EQ(editor->GetText(), "abc ");
  EXPECT_EQ(Clipboard->SelectedText(), "def");
  // Goes to the start first, so "def" is pasted in front of "abc " and gives "defabc ".
  Press(kbCtrlHome);
  Press(kbShiftIns);
  EXPECT_EQ(editor->GetText(), "defabc ");
  select(0, 3);
  Press(kbCtrlDel);
  EXPECT_EQ(editor->GetText(), "abc ");
  EXPECT_EQ(Clipboard->SelectedText(), "def");
}

// Keys that people try first in an editor window, beside the classic ones.
TEST_F(KeyBindingsTest, CtrlSSavesAndCtrlFOpensFind) {
  TEditor* editor = StartOnProgram("(+ 1 2)")->editor;
  editor->SetSelect(0, 0);
  Type("X");
  Press(kbCtrlS);
  EXPECT_EQ(FileText(), "X(+ 1 2)");
  EXPECT_FALSE(editor->IsModified());

  // Ctrl+F: the Find dialog; "2" found selects it, and Ctrl+L finds the next.
  std::string shown;
  // The two matches are at offsets 0 and 4, which gives the positions expected below.
  editor->SetText("2 a 2 b");
  Key(kbCtrlF);
  terminal_->PushCheck([&] { shown = Screen(); });
  // Queued after Ctrl+F, so the text goes into the dialog's input line and not into the editor.
  terminal_->PushText("2");
  Key(kbEnter);
  Step();
  EXPECT_NE(shown.find("Find"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Text to find"), std::string::npos) << shown;
  EXPECT_EQ(editor->SelStart(), 0u);
  EXPECT_EQ(editor->SelEnd(), 1u);
  // Repeats the search from the end of the first match, offset 1, without opening the dialog
  // again.
  Press(kbCtrlL);
  EXPECT_EQ(editor->SelStart(), 4u);
}

// The conventions of today's editors, all in one editor window.
TEST_F(KeyBindingsTest, UndoRedoAndTheClipboardOnCtrlLetters) {
  TEditor* editor = StartOnProgram("abc")->editor;
  Press(kbCtrlA);
  EXPECT_EQ(editor->SelectedText(), "abc");
  Press(kbCtrlC);
  EXPECT_EQ(Clipboard->SelectedText(), "abc");
  Press(kbCtrlX);
  EXPECT_EQ(editor->GetText(), "");
  Press(kbCtrlV);
  // Two pastes make two undo steps: Ctrl+Z takes back only the second, and Ctrl+R puts it in
  // again.
  Press(kbCtrlV);
  EXPECT_EQ(editor->GetText(), "abcabc");
  Press(kbCtrlZ);
  EXPECT_EQ(editor->GetText(), "abc");
  Press(kbCtrlR);
  EXPECT_EQ(editor->GetText(), "abcabc");
}

// Ctrl+S in the output window saves LISP.OUT, as F2 does there.
TEST_F(KeyBindingsTest, CtrlSInTheOutputWindowSavesItsFile) {
  Start();
  app_->OutputWindow()->editor->InsertText("42\r\n");
  // No window is selected first: after a start without files the key has to reach the output
  // window by itself.
  Press(kbCtrlS);
  EXPECT_EQ(ReadFile(OutputFileIn(app_->ProgramDir())), "42\r\n");
}

}  // namespace
