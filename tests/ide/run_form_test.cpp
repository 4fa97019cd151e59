// F4 runs the top-level form at the cursor and walks on; F5 without a
// selection points at F4; Execute > Clear output empties the output window
// in one undoable step.
#include <gtest/gtest.h>

#include <string>

#include "ide/ide_commands.h"
#include "ide/timed_notice.h"
#include "interp/output_sink.h"
#include "run/run_selection.h"
#include "tests/ide/ide_fixture.h"
#include "tv/driver/keys.h"
#include "tv/widgets/status_line.h"

namespace {

class RunFormTest : public IdeFixture {
 protected:
  // An editor holding `text` with the cursor at `cursor` and nothing selected.
  TFileEditor* EditorAt(const std::string& text, std::size_t cursor) {
    TEditWindow* window = NewEditorWith(text);
    window->editor->SetSelect(cursor, cursor);
    Step();
    return window->editor;
  }
  std::string Notice() const { return static_cast<TStatusLine*>(StatusLine)->Notice(); }
};

TEST_F(RunFormTest, F4WalksTheFileFormByForm) {
  Start();
  const std::string program =
      "; squares\r\n"
      "(DEFUN SQ (X)\r\n"
      "  (* X X))   ; a comment after it\r\n"
      "\r\n"
      "(SQ 12) 'DONE\r\n";
  TFileEditor* editor = EditorAt(program, 0);
  const std::string outputs[] = {"SQ\r\n", "SQ\r\n144\r\n", "SQ\r\n144\r\nDONE\r\n"};
  const std::string cursorAt[] = {"(SQ 12)", "'DONE", ""};
  for (int press = 0; press < 3; ++press) {
    SCOPED_TRACE(press);
    Press(kbF4);
    EXPECT_EQ(OutputText(), outputs[press]);
    EXPECT_EQ(program.substr(editor->CursorPos(), cursorAt[press].size()), cursorAt[press]);
    EXPECT_FALSE(editor->HasSelection());
  }
  // At the end of the last form there is nothing more to run.
  Press(kbF4);
  EXPECT_EQ(OutputText(), outputs[2]);
}

// The same output, error line and error mark as F5 over a selection of the
// form's text, whatever the form does.
TEST_F(RunFormTest, F4RunsAsF5RunsTheFormsText) {
  struct Case {
    std::string before;  // text before the form; the cursor stands in the form
    std::string form;
    std::string after;
  } cases[] = {
      {"(+ 1 1)\r\n", "(CAR 2 3)", "\r\n(+ 2 2)"},
      {"", "(CONCAT \"a)(\" \"b\")", " (X)"},
      {"(A)\r\n", "(+ 1\r\n  (* 2 3)", ""},  // not closed: the reader's error
      {"", "(PRINC \"hi\")", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    app_.reset();
    Start();
    const std::string text = c.before + c.form + c.after;
    TFileEditor* byF5 = NewEditorWith(text)->editor;
    byF5->SetSelect(c.before.size(), c.before.size() + c.form.size());
    Press(kbF5);
    const std::string f5Output = OutputText();
    const bool f5Marked = byF5->HasErrorMark();
    const std::size_t f5From = byF5->ErrorMarkFrom();
    const std::size_t f5To = byF5->ErrorMarkTo();
    Command(cmClearOutput);
    ASSERT_EQ(OutputText(), "");

    TFileEditor* byF4 = EditorAt(text, c.before.size() + 1);
    Press(kbF4);
    EXPECT_EQ(OutputText(), f5Output);
    EXPECT_EQ(byF4->HasErrorMark(), f5Marked);
    EXPECT_EQ(byF4->ErrorMarkFrom(), f5From);
    EXPECT_EQ(byF4->ErrorMarkTo(), f5To);
  }
}

TEST_F(RunFormTest, F4InTheOutputWindowRunsNothing) {
  Start();
  app_->OutputWindow()->editor->InsertText("(+ 1 2)");
  app_->OutputWindow()->editor->SetSelect(0, 0);
  Press(kbF4);
  EXPECT_EQ(OutputText(), "(+ 1 2)");
}

TEST_F(RunFormTest, F5WithNothingSelectedPointsAtF4ForAFewSeconds) {
  Start();
  EditorAt("(+ 1 2)", 0);
  Press(kbF5);
  EXPECT_EQ(OutputText(), "");
  EXPECT_EQ(Notice(), kRunFormNotice);
  EXPECT_NE(Row(24).find("F4 runs the form at the cursor"), std::string::npos) << Row(24);
  Pause(static_cast<int>(kTimedNoticeMs) + 200);
  EXPECT_EQ(Notice(), "");
  EXPECT_NE(Row(24).find("F5 Execute"), std::string::npos) << Row(24);
}

TEST_F(RunFormTest, ClearOutputIsOneStepThatUndoTakesBack) {
  Start();
  NewEditorWith("(+ 1 2) (+ 3 4)");
  Press(kbF5);
  ASSERT_EQ(OutputText(), "3\r\n7\r\n");
  Command(cmClearOutput);
  EXPECT_EQ(OutputText(), "");
  app_->OutputWindow()->Select();
  Step();
  Press(kbCtrlZ);
  EXPECT_EQ(OutputText(), "3\r\n7\r\n");
  // Clearing an empty output window changes nothing to undo.
  Command(cmClearOutput);
  Command(cmClearOutput);
  Press(kbCtrlZ);
  EXPECT_EQ(OutputText(), "3\r\n7\r\n");
}

}  // namespace
