#include <gtest/gtest.h>

#include <string>

#include "ide/run_monitor.h"
#include "run/run_selection.h"
#include "tests/ide/ide_fixture.h"
#include "tv/driver/keys.h"

namespace {

class InterruptTest : public IdeFixture {
 protected:
  // Runs `program` (all of it selected in a new editor) and stops it with
  // `stopKey` once it has run for 600 ms of terminal time; the status line
  // seen meanwhile lands in statusWhileRunning_. The step scripted after the
  // key is taken at the terminal's next poll and notes whether the run had
  // ended by then (its stop hook is gone): the poll that reads the key must
  // be the run's last.
  void RunAndStop(const std::string& program, uint16_t stopKey = kbCtrlC) {
    NewEditorWith(program);
    Key(kbF5);
    terminal_->PushWait(600);
    terminal_->PushCheck([this] {
      statusWhileRunning_ = Row(24);
      screenWhileRunning_ = Screen();
    });
    Key(stopKey);
    terminal_->PushCheck([this] { overAtTheNextPoll_ = !interpreter_->HasInterruptHook(); });
    Step();
  }

  // The value of `form` in a fresh run, as its output line.
  std::string Evaluate(const std::string& form) {
    krelvane::StringSink sink;
    krelvane::RunSelection(*interpreter_, form, sink, program_.Dir() + "error.lst");
    return sink.text;
  }

  std::string statusWhileRunning_;
  std::string screenWhileRunning_;
  bool overAtTheNextPoll_ = false;
};

// Endless programs of every shape the evaluator can loop in: a LOOP of
// compound forms, a LOOP inside a user function (the stop must unwind its
// depth), and a LOOP whose body is bare atoms (no compound form is
// evaluated, so only the check on every evaluation catches it).
TEST_F(InterruptTest, EveryKindOfEndlessRunStopsWithTheInterruptedErrorLine) {
  struct Case {
    const char* program;
    uint16_t key;
  };
  const Case cases[] = {
      {"(SETQ I 0)\n(LOOP (SETQ I (+ I 1)))\n(SETQ J 5)\n", kbCtrlC},
      {"(SETQ I 0)\n(DEFUN SPIN (N) (LOOP (SETQ I (+ I N))))\n(SPIN 1)\n(SETQ J 5)\n", kbCtrlBreak},
      {"(SETQ I 0)\n(LOOP 1 2)\n(SETQ J 5)\n", kbCtrlC},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    app_->OutputWindow()->editor->SetText("");
    RunAndStop(c.program, c.key);
    const std::string output = OutputText();
    EXPECT_NE(output.find("Error 21: Message 21\r\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("5\r\n"), std::string::npos) << "the rest of the selection ran: " << output;
    EXPECT_TRUE(ScreenHas("Error 21: Message 21")) << Screen();
    EXPECT_EQ(interpreter_->callDepth, 0);
    EXPECT_EQ(interpreter_->lookupDepth, 0);
    // The bindings made before the stop are kept; J was never set.
    EXPECT_EQ(Evaluate("(< -1 I)"), "T\r\n");
    EXPECT_EQ(Evaluate("J"), "Error 4: Message 4\r\n");
    EXPECT_TRUE(overAtTheNextPoll_) << "the run went on after the stop key";
  }
}

TEST_F(InterruptTest, TheStatusLineTellsHowToStopALongRunAndGetsItsKeysBack) {
  Start();
  const std::string keys = Row(24).substr(0, 69);
  RunAndStop("(LOOP (SETQ I 1))");
  EXPECT_NE(statusWhileRunning_.find("Running...  Ctrl+C Stop"), std::string::npos) << statusWhileRunning_;
  EXPECT_EQ(Row(24).substr(0, 69), keys);
  EXPECT_EQ(Row(24).find("Running"), std::string::npos) << Row(24);
}

// A value that takes longer to print than to compute (A prints as about 2^41
// pieces): while it is written the status line tells how to stop, and the
// stop key ends the output with the error line.
TEST_F(InterruptTest, PrintingAHugeValueShowsTheNoticeAndStops) {
  Start();
  RunAndStop("(SETQ A (LIST 1))\n(SETQ I 0)\n(LOOP (SETQ A (LIST A A)) (SETQ I (+ I 1)) (UNTIL (= I 40)))\nA\n(SETQ J 5)\n");
  EXPECT_NE(statusWhileRunning_.find("Running...  Ctrl+C Stop"), std::string::npos) << statusWhileRunning_;
  const std::string output = OutputText();
  const std::string end = "Error 21: Message 21\r\n";
  ASSERT_GE(output.size(), end.size());
  EXPECT_EQ(output.substr(output.size() - end.size()), end);
  EXPECT_EQ(Evaluate("J"), "Error 4: Message 4\r\n");
}

TEST_F(InterruptTest, OutputPrintedDuringARunShowsWhileItRuns) {
  Start();
  RunAndStop("(PRINC \"first\") (PRINC \"second\") (LOOP (SETQ I 1))");
  EXPECT_NE(screenWhileRunning_.find("│second "), std::string::npos) << screenWhileRunning_;
}

TEST_F(InterruptTest, KeysTypedDuringARunAreHandledAfterItInOrder) {
  Start();
  TEditWindow* source = NewEditorWith("(LOOP (SETQ I 1))");
  Key(kbF5);
  terminal_->PushWait(10);
  Key(kbEnd);
  terminal_->PushText("ab");
  Key(kbCtrlC);
  terminal_->PushText("c");
  Step();
  EXPECT_EQ(source->editor->GetText(), "(LOOP (SETQ I 1))abc");
  EXPECT_NE(OutputText().find("Error 21"), std::string::npos) << OutputText();
}

TEST_F(InterruptTest, AShortRunIsNotTouched) {
  Start();
  NewEditorWith("(+ 1 2)");
  Press(kbF5);
  EXPECT_EQ(OutputText(), "3\r\n");
  EXPECT_FALSE(interpreter_->HasInterruptHook());
}

}  // namespace
