#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <thread>

#include "ide/ide_commands.h"
#include "interp/output_sink.h"
#include "run/run_selection.h"
#include "tests/ide/ide_fixture.h"
#include "tv/driver/keys.h"

namespace {

class RunCommandTest : public IdeFixture {
 protected:
  // What the headless run of the same selection writes, in a fresh
  // interpreter with the same message file.
  std::string HeadlessOutput(const std::string& selection) {
    krelvane::Interpreter fresh;
    krelvane::StringSink sink;
    krelvane::RunSelection(fresh, selection, sink, program_.Dir() + "error.lst");
    return sink.text;
  }
};

TEST_F(RunCommandTest, F5WritesOneLinePerFormWithPrincTraceAndTheErrorLine) {
  Start();
  const std::string program =
      "(+ 1 2)\n"
      "; a comment\n"
      "(PRINC \"hi \")\n"
      "(DEFUN SQ (X) (* X X))\n"
      "(TRACE (SQ 3))\n"
      "(NO-SUCH 1)\n"
      "(+ 5 5)\n";
  NewEditorWith(program);
  Press(kbF5);
  std::string output = OutputText();
  EXPECT_EQ(output, HeadlessOutput(program));
  EXPECT_EQ(output.rfind("3\r\nhi ", 0), 0u) << output;
  EXPECT_NE(output.find("\r\nSQ\r\n"), std::string::npos) << output;
  EXPECT_NE(output.find("9\r\nError 4: Message 4\r\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("10"), std::string::npos) << "the form after the error ran: " << output;
  // The lines show in the output window at once.
  EXPECT_TRUE(ScreenHas("Error 4: Message 4")) << Screen();
}

// The mark and F8 land on the failing expression inside the selection,
// which need not start at the top of the text.
TEST_F(RunCommandTest, TheErrorMarkAndF8PointAtTheFailingExpression) {
  Start();
  const std::string before = "(+ 0 0)\n";
  const std::string selection =
      "(DEFUN FACT (N) (IF (= N 0) 1 (* (FACT (- N 1)) N)))\n"
      "(FACT \"five\")\n";
  TFileEditor* editor = NewEditorWith(before + selection)->editor;
  editor->SetSelect(before.size(), before.size() + selection.size());
  Press(kbF5);
  EXPECT_EQ(OutputText(), HeadlessOutput(selection));
  const std::size_t failing = before.size() + selection.find("(- N 1)");
  ASSERT_TRUE(editor->HasErrorMark());
  EXPECT_EQ(editor->ErrorMarkFrom(), failing);
  EXPECT_EQ(editor->ErrorMarkTo(), failing + std::string("(- N 1)").size());
  editor->SetSelect(0, 0);
  Press(kbF8);
  EXPECT_EQ(editor->CursorPos(), failing);
}

TEST_F(RunCommandTest, DefinitionsPersistFromRunToRun) {
  Start();
  NewEditorWith("(SETQ A 40)");
  Press(kbF5);
  NewEditorWith("(+ A 2)");
  Press(kbF5);
  EXPECT_EQ(OutputText(), "40\r\n42\r\n");
}

TEST_F(RunCommandTest, NothingHappensWithoutASelectionOrFromTheOutputWindow) {
  Start();
  // The output window is the current window after start-up.
  ASSERT_EQ(Desktop->current, app_->OutputWindow());
  app_->OutputWindow()->editor->InsertText("(+ 1 2)", true);
  Step();
  std::string before = OutputText();
  Press(kbF5);
  EXPECT_EQ(OutputText(), before);

  TEditWindow* editor = NewEditorWith("(+ 1 2)");
  editor->editor->SetSelect(3, 3);
  Step();
  Press(kbF5);
  EXPECT_EQ(OutputText(), before);
  EXPECT_FALSE(editor->editor->HasSelection());
}

TEST_F(RunCommandTest, OnlyTheNewestOutputWindowReceivesOutput) {
  Start();
  TEditWindow* first = app_->OutputWindow();
  Command(cmOutputWindow);
  TEditWindow* second = app_->OutputWindow();
  ASSERT_NE(first, second);
  ASSERT_NE(second, nullptr);
  NewEditorWith("(* 6 7)");
  Press(kbF5);
  EXPECT_EQ(second->editor->GetText(), "42\r\n");
  EXPECT_EQ(first->editor->GetText(), "");
}

TEST_F(RunCommandTest, RunningAfterTheOutputWindowWasClosedOpensANewOne) {
  Start();
  Press(kbAltF3);  // closes the output window (nothing in it to save)
  ASSERT_EQ(app_->OutputWindow(), nullptr);
  TEditWindow* source = NewEditorWith("(+ 2 2)");
  Press(kbF5);
  ASSERT_NE(app_->OutputWindow(), nullptr);
  EXPECT_EQ(OutputText(), "4\r\n");
  // The window that ran stays current, so F5 runs it again.
  EXPECT_EQ(Desktop->current, source);
  Press(kbF5);
  EXPECT_EQ(OutputText(), "4\r\n4\r\n");
}

TEST_F(RunCommandTest, WithoutAnOutputFileTheRunDropsItsOutput) {
  std::filesystem::remove(program_.path() / "LISP.OUT");
  bool shown = false;
  terminal_->PushCheck([&] { shown = ScreenHas("Error reading file"); });
  terminal_->PushKey(kbEnter);
  Start();
  EXPECT_TRUE(shown);
  EXPECT_EQ(app_->OutputWindow(), nullptr);

  // A run tries the output window again, fails the same way, and drops the text.
  NewEditorWith("(+ 1 2)");
  terminal_->PushKey(kbF5);
  terminal_->PushKey(kbEnter);
  Step();
  EXPECT_EQ(app_->OutputWindow(), nullptr);
  EXPECT_FALSE(ScreenHas("Error reading file"));

  // Once the file is back, the next run opens the window and writes into it.
  program_.Write("LISP.OUT", "");
  Press(kbF5);
  EXPECT_EQ(OutputText(), "3\r\n");
}

TEST_F(RunCommandTest, OutputIsShownAtABoundedRateAndCompletelyAtTheEnd) {
  Start();
  OutputWindowSink& sink = app_->outputSink();
  int flushesBefore = terminal_->FlushCount();
  // The first piece after a quiet spell shows at once.
  sink.PrintString("first ");
  EXPECT_EQ(OutputText(), "first ");
  EXPECT_EQ(terminal_->FlushCount(), flushesBefore + 1);
  // A stream of pieces within one refresh interval is held back...
  for (int i = 0; i < 1000; ++i) sink.PrintString("x");
  EXPECT_EQ(OutputText(), "first ");
  EXPECT_EQ(terminal_->FlushCount(), flushesBefore + 1);
  // ...until the interval has passed,
  terminal_->AdvanceTime(OutputWindowSink::kRefreshIntervalMs);
  sink.PrintString("y");
  EXPECT_EQ(OutputText(), "first " + std::string(1000, 'x') + "y");
  EXPECT_EQ(terminal_->FlushCount(), flushesBefore + 2);
  // or the run ends.
  sink.PrintString("z");
  EXPECT_TRUE(sink.HasPending());
  sink.Flush();
  EXPECT_FALSE(sink.HasPending());
  EXPECT_EQ(OutputText().back(), 'z');
}

TEST_F(RunCommandTest, ALongRunFillsTheOutputWindowAndShowsItsEnd) {
  Start();
  std::string program;
  for (int i = 0; i < 2000; ++i) program += "(+ " + std::to_string(i) + " 0)\n";
  NewEditorWith(program);
  Press(kbF5);
  std::string output = OutputText();
  EXPECT_EQ(output.substr(output.size() - 6), "1999\r\n");
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 2000);
  // The window shows the last lines, with the cursor on the empty one after them.
  EXPECT_EQ(Row(21).rfind("│1999 ", 0), 0u) << Screen();
  EXPECT_EQ(Row(22).rfind("│    ", 0), 0u) << Screen();
}

// A terminal whose next screen update during a run runs out of memory (the
// interpreter runs its forms on a thread of its own).
class FailingTerminal : public MemoryTerminal {
 public:
  using MemoryTerminal::MemoryTerminal;
  void Flush() override {
    if (failNextFlush && std::this_thread::get_id() != mainThread_) {
      failNextFlush = false;
      throw std::bad_alloc();
    }
    MemoryTerminal::Flush();
  }
  bool failNextFlush = false;

 private:
  std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(RunCommandTest, RunningOutOfMemoryWhileShowingOutputIsReportedNotFatal) {
  auto terminal = std::make_unique<FailingTerminal>(80, 25);
  FailingTerminal* failing = terminal.get();
  UseTerminal(std::move(terminal));
  Start();
  NewEditorWith("(+ 1 2)\n(+ 3 4)");
  failing->failNextFlush = true;
  std::string shown;
  Key(kbF5);
  terminal_->PushCheck([&] { shown = Screen(); });
  Key(kbEnter);
  Step();
  EXPECT_NE(shown.find("Not enough memory available"), std::string::npos) << shown;
  // The text inserted before the failure stays; the rest of that run was dropped.
  EXPECT_EQ(OutputText().rfind("3", 0), 0u) << OutputText();
  // The next run works again.
  Press(kbF5);
  EXPECT_NE(OutputText().find("3\r\n7\r\n"), std::string::npos) << OutputText();
}

}  // namespace
