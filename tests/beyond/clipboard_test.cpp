// The desktop's clipboard: cut and copy hand their text to the terminal, and
// a paste from the terminal goes in as one piece of text.
#include <gtest/gtest.h>

#include <string>

#include "tests/ide/ide_fixture.h"
#include "tv/driver/keys.h"

namespace {

class ClipboardTest : public IdeFixture {};

TEST_F(ClipboardTest, APasteIsOnePieceAndOneUndoStepWithItsOwnIndentation) {
  struct Case {
    const char* before;  // the editor's text, the cursor at its end
    const char* pasted;  // as the terminal sends it
    const char* after;
  };
  const Case cases[] = {
      // CR line breaks become the text's own; the editor's automatic indent
      // (which typing Enter after "  (A" would apply) leaves the paste alone.
      {"  (A", "B\r(C\r  D)\r", "  (AB\n(C\n  D)\n"},
      {"x\r\ny", "1\r2\n3\r\n4", "x\r\ny1\r\n2\r\n3\r\n4"},
      {"", "λ \"é\"", "λ \"é\""},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    TEditWindow* window = NewEditorWith(c.before);
    window->editor->SetSelect(window->editor->TextSize(), window->editor->TextSize());
    terminal_->PushPaste(c.pasted);
    Step();
    EXPECT_EQ(window->editor->GetText(), c.after);
    Command(cmUndo);
    EXPECT_EQ(window->editor->GetText(), c.before) << "the paste is not one undo step";
  }
}

TEST_F(ClipboardTest, TypingThenPastingUndoesThePasteAlone) {
  Start();
  TEditWindow* window = NewEditorWith("");
  Type("ab");
  terminal_->PushPaste("cd");
  Step();
  EXPECT_EQ(window->editor->GetText(), "abcd");
  Command(cmUndo);
  EXPECT_EQ(window->editor->GetText(), "ab");
}

TEST_F(ClipboardTest, APasteDuringARunIsKeptForAfterIt) {
  Start();
  TEditWindow* window = NewEditorWith("(LOOP (SETQ I 1))");
  Key(kbF5);
  terminal_->PushWait(10);
  Key(kbEnd);
  terminal_->PushPaste(" ; first");
  terminal_->PushPaste(" ; second");
  Key(kbCtrlC);
  Step();
  EXPECT_EQ(window->editor->GetText(), "(LOOP (SETQ I 1)) ; first ; second");
}

TEST_F(ClipboardTest, APasteIntoADialogsInputLineIsTypedThereWithoutItsLineBreak) {
  Start();
  NewEditorWith("(A)");
  TEvent find;
  find.what = evCommand;
  find.message.command = cmFind;
  terminal_->PushEvent(find);
  terminal_->PushPaste("needle\r");
  std::string dialog;
  terminal_->PushCheck([&] { dialog = Screen(); });
  Key(kbEsc);
  Step();
  EXPECT_NE(dialog.find("needle"), std::string::npos) << dialog;
  EXPECT_NE(dialog.find("Find"), std::string::npos) << "the line break pressed a button: " << dialog;
}

TEST_F(ClipboardTest, CutAndCopyHandTheirTextToTheTerminal) {
  Start();
  TEditWindow* window = NewEditorWith("(+ 1 2) (* 3 4)");
  window->editor->SetSelect(0, 7);
  Command(cmCopy);
  EXPECT_EQ(terminal_->Clipboard(), "(+ 1 2)");
  window->editor->SetSelect(8, 15);
  Command(cmCut);
  EXPECT_EQ(terminal_->Clipboard(), "(* 3 4)");
  EXPECT_EQ(window->editor->GetText(), "(+ 1 2) ");
}

}  // namespace
