// The keys people try first in an editor window, through the real routing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ide/ide_commands.h"
#include "tests/ide/ide_fixture.h"
#include "tv/driver/keys.h"

namespace {

class EditorShortcutsTest : public IdeFixture {
 protected:
  TEditor* StartOnProgram(const std::string& text) {
    programFile_ = work_.Write("prog.lsp", text);
    Start({"prog.lsp"});
    TEditWindow* window = EditWindows().front();
    window->Select();
    Step();
    return window->editor;
  }
  std::string FileText() const {
    std::ifstream in(programFile_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string programFile_;
};

TEST_F(EditorShortcutsTest, CtrlSSavesAndCtrlFOpensFind) {
  TEditor* editor = StartOnProgram("(+ 1 2)");
  editor->SetSelect(0, 0);
  Type("X");
  Press(kbCtrlS);
  EXPECT_EQ(FileText(), "X(+ 1 2)");
  EXPECT_FALSE(editor->IsModified());

  // Ctrl+F: the Find dialog; "2" found selects it, and Ctrl+L finds the next.
  std::string shown;
  editor->SetText("2 a 2 b");
  Key(kbCtrlF);
  terminal_->pushCheck([&] { shown = Screen(); });
  terminal_->pushText("2");
  Key(kbEnter);
  Step();
  EXPECT_NE(shown.find("Find"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Text to find"), std::string::npos) << shown;
  EXPECT_EQ(editor->SelStart(), 0u);
  EXPECT_EQ(editor->SelEnd(), 1u);
  Press(kbCtrlL);
  EXPECT_EQ(editor->SelStart(), 4u);
}

// The conventions of today's editors, all in one editor window.
TEST_F(EditorShortcutsTest, UndoRedoAndTheClipboardOnCtrlLetters) {
  TEditor* editor = StartOnProgram("abc");
  Press(kbCtrlA);
  EXPECT_EQ(editor->SelectedText(), "abc");
  Press(kbCtrlC);
  EXPECT_EQ(Clipboard->SelectedText(), "abc");
  Press(kbCtrlX);
  EXPECT_EQ(editor->GetText(), "");
  Press(kbCtrlV);
  Press(kbCtrlV);
  EXPECT_EQ(editor->GetText(), "abcabc");
  Press(kbCtrlZ);
  EXPECT_EQ(editor->GetText(), "abc");
  Press(kbCtrlR);
  EXPECT_EQ(editor->GetText(), "abcabc");
}

// Ctrl+S in the output window saves LISP.OUT, as F2 does there.
TEST_F(EditorShortcutsTest, CtrlSInTheOutputWindowSavesItsFile) {
  Start();
  LiveOutputWindow()->editor->InsertText("42\r\n");
  Press(kbCtrlS);
  std::ifstream in(OutputFileName(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "42\r\n");
}

}  // namespace
