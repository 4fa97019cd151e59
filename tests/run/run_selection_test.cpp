#include "run/run_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "interp/interpreter.h"
#include "interp/output_sink.h"
#include "tests/support/temp_dir.h"

namespace krelvane {
namespace {

// Messages that name their own code, so every error line shows which code it
// reports.
constexpr std::string_view kMessages =
    "m1\nm2\nm3\nm4\nm5\nm6\nm7\nm8\nm9\nm10\nm11\nm12\nm13\nm14\nm15\nm16\nm17\nm18\nm19\nm20\nm21\n";

class RunSelectionTest : public ::testing::Test {
 protected:
  RunSelectionTest() { dir_.Write("error.lst", kMessages); }

  std::string Run(std::string_view selection) {
    StringSink sink;
    last_ = RunSelection(interp_, selection, sink, dir_.path() / "error.lst");
    return sink.text;
  }

  TempDir dir_;
  Interpreter interp_;
  RunOutcome last_;
};

TEST_F(RunSelectionTest, EachEvaluatedFormWritesOneLine) {
  struct Case {
    const char* selection;
    const char* output;
  } cases[] = {
      {"(+ 1 2)", "3\r\n"},
      {"(+ 1 2)\r\n(* 2 3)\r\n", "3\r\n6\r\n"},
      {"1 2\t3", "1\r\n2\r\n3\r\n"},
      {"; only a comment\r\n   ; and another", ""},
      {"() (+ 1 1)", "2\r\n"},
      {"# (+ 2 2)", "4\r\n"},
      {"(PROGN (PRINC \"x\") 1)", "x 1\r\n"},
      {"2X 3", "2\r\n3\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.selection), c.output) << c.selection;
    EXPECT_FALSE(last_.errorReported) << c.selection;
  }
}

TEST_F(RunSelectionTest, WithoutASinkItWritesToTheInterpretersOwn) {
  StringSink own;
  interp_.SetOutput(&own);
  RunSelection(interp_, "(+ 1 2)", dir_.path() / "error.lst");
  EXPECT_EQ(own.text, "3\r\n");
  EXPECT_EQ(Run("(* 2 3)"), "6\r\n");
  EXPECT_EQ(interp_.Output(), &own) << "a run with its own sink puts the old one back";
  EXPECT_EQ(own.text, "3\r\n");
}

TEST_F(RunSelectionTest, EmptySelectionDoesNothing) {
  EXPECT_EQ(Run(""), "");
  EXPECT_EQ(last_.formsEvaluated, 0);
  EXPECT_FALSE(last_.errorReported);
}

TEST_F(RunSelectionTest, FirstErrorEndsTheRunAndKeepsEarlierBindings) {
  EXPECT_EQ(Run("(SETQ A 1)\n(SETQ B (UNBOUND))\n(SETQ C 3)\n"), "1\r\nError 4: m4\r\n");
  EXPECT_TRUE(last_.errorReported);
  EXPECT_EQ(last_.formsEvaluated, 2);
  EXPECT_EQ(Run("A (ISVAR B) (ISVAR C)"), "1\r\nNIL\r\nNIL\r\n");
}

TEST_F(RunSelectionTest, ReadErrorsWriteTheirLine) {
  EXPECT_EQ(Run("(+ 1 2)\n(1 2"), "3\r\nError 1: m1\r\n");
  EXPECT_EQ(Run(") (+ 1 2)"), "Error 2: m2\r\n");
  EXPECT_EQ(Run("\"abc"), "Error 3: m3\r\n");
  EXPECT_TRUE(last_.errorReported);
}

// The error mark: the innermost list form whose evaluation failed, when the
// reader read its text in this run, else the top-level form that was running.
// Compiled and evaluated function bodies must point at the same place.
TEST(ErrorPlaceTest, MarksTheInnermostFailingFormOfTheSelection) {
  struct Case {
    const char* earlier;  // run first, in a run of its own
    const char* selection;
    const char* output;
    const char* marked;
  } cases[] = {
      // An operand whose value an operator refuses is marked.
      {"", "(+ 1 (CAR 2 3))", "Error 8: m8\r\n", "(CAR 2 3)"},
      {"", "(* 2 '(1 2))", "Error 8: m8\r\n", "(* 2 '(1 2))"},
      {"", "(DEFUN FACT (N) (IF (= N 0) 1 (* (FACT (- N 1)) N)))\n(FACT \"five\")",
       "FACT\r\nError 8: m8\r\n", "(- N 1)"},
      {"", "(DEFUN FACT (N) (IF (= N 0) 1 (* N (FACT (- N 1)))))\n(FACT \"five\")",
       "FACT\r\nError 8: m8\r\n", "(* N (FACT (- N 1)))"},
      {"", "(DEFUN FIB (N) (IF (< N 2) N (+ (FIB (- N 1)) (FIB (- N 2)))))\n(FIB 'A)",
       "FIB\r\nError 12: m12\r\n", "(< N 2)"},
      {"", "(SETQ I 0) (LOOP (SETQ I (+ I \"x\")) (UNTIL (= I 3)))", "0\r\nError 8: m8\r\n",
       "(+ I \"x\")"},
      {"", "(DEFUN F (X) (G X)) (DEFUN G (Y) (CAR (UNBOUND Y))) (F 1)", "F\r\nG\r\nError 4: m4\r\n",
       "(UNBOUND Y)"},
      {"", "(SETQ CODE '(- 1 \"x\")) (EVAL CODE)", "(- 1 x)\r\nError 8: m8\r\n", "(- 1 \"x\")"},
      // A call whose arguments do not fit, or whose value is refused.
      {"", "(DEFUN F (X) X) (+ 1 (F 1 2))", "F\r\nError 5: m5\r\n", "(F 1 2)"},
      {"", "(DEFUN F (X) X) (+ 1 (F \"a\"))", "F\r\nError 8: m8\r\n", "(F \"a\")"},
      // A call in the branch of an IF, and a call as an argument.
      {"", "(DEFUN F (X) X) (DEFUN G (N) (IF (= N 0) (F 1 2) 0)) (G 0)", "F\r\nG\r\nError 5: m5\r\n",
       "(F 1 2)"},
      {"", "(DEFUN F (X) X) (DEFUN G (N) (F (F N N))) (G 1)", "F\r\nG\r\nError 5: m5\r\n", "(F N N)"},
      {"", "(DEFUN F (X) X) (DEFUN G (N) (F (/ N 0))) (G 1)", "F\r\nG\r\nError 9: m9\r\n", "(/ N 0)"},
      // A loop's SETQ and UNTIL, which the loop runs without the general path.
      {"", "(SETQ I 0) (LOOP (SETQ I J) (UNTIL (= I 3)))", "0\r\nError 4: m4\r\n", "(SETQ I J)"},
      {"", "(LOOP (UNTIL K))", "Error 4: m4\r\n", "(UNTIL K)"},
      {"",
       "(SETQ I 100000000000000000000000000000000000000)\n"
       "(LOOP (SETQ I (+ I 100000000000000000000000000000000000000)) (UNTIL (= I 0)))",
       " 9.99999999999918186E+0037\r\nError 9: m9\r\n",
       "(+ I 100000000000000000000000000000000000000)"},
      // A form with no list inside it, and a failure of the outermost form.
      {"", "(+ 1 X)", "Error 4: m4\r\n", "(+ 1 X)"},
      {"", "(1 2)", "Error 4: m4\r\n", "(1 2)"},
      // Functions defined by an earlier run: their text is not in this one.
      {"(DEFUN FACT (N) (IF (= N 0) 1 (* N (FACT (- N 1)))))", "(+ 2 (FACT \"five\"))",
       "Error 8: m8\r\n", "(+ 2 (FACT \"five\"))"},
      // Code made while running: its cells may be those of a form the Sweep released.
      {"", "(+ 1 2) (EVAL (LIST '+ 1 \"x\"))", "3\r\nError 8: m8\r\n", "(EVAL (LIST '+ 1 \"x\"))"},
  };
  TempDir dir;
  dir.Write("error.lst", kMessages);
  for (const Case& c : cases) {
    for (const bool compiled : {true, false}) {
      Interpreter interp;
      interp.compiled.enabled = compiled;
      StringSink sink;
      RunSelection(interp, c.earlier, sink, dir.path() / "error.lst");
      sink.text.clear();
      const RunOutcome outcome = RunSelection(interp, c.selection, sink, dir.path() / "error.lst");
      const std::string_view text = c.selection;
      SCOPED_TRACE(std::string(c.selection) + (compiled ? " (compiled)" : " (evaluated)"));
      EXPECT_EQ(sink.text, c.output);
      ASSERT_TRUE(outcome.errorReported);
      ASSERT_GE(outcome.errorFrom, 0);
      ASSERT_LE(outcome.errorTo, static_cast<std::int64_t>(text.size()));
      EXPECT_EQ(text.substr(static_cast<std::size_t>(outcome.errorFrom),
                            static_cast<std::size_t>(outcome.errorTo - outcome.errorFrom)),
                c.marked);
      EXPECT_EQ(outcome.errorAt, outcome.errorFrom);
      EXPECT_FALSE(outcome.readerError);
    }
  }
}

TEST_F(RunSelectionTest, AReadErrorMarksWhereReadingStopped) {
  const std::string_view text = "(DEFUN F (X) (CAR X))\n(F (LIST 1 (+ 2 3)";
  EXPECT_EQ(Run(text), "F\r\nError 1: m1\r\n");
  EXPECT_TRUE(last_.readerError);
  EXPECT_EQ(text.substr(static_cast<std::size_t>(last_.errorFrom)), "(F (LIST 1 (+ 2 3)");
  EXPECT_EQ(last_.errorAt, static_cast<std::int64_t>(text.size()));
}

TEST_F(RunSelectionTest, StateCarriesOverToTheNextRun) {
  Run("(DEFUN SQ (X) (* X X)) (SETQ N 4)");
  EXPECT_EQ(Run("(SQ N)"), "16\r\n");
  EXPECT_EQ(interp_.callDepth, 0);
  EXPECT_EQ(interp_.lookupDepth, 0);
}

TEST_F(RunSelectionTest, ErrorSwitchesTheTraceOff) {
  EXPECT_EQ(Run("(TRACE (CAR (UNBOUND)))"), "CAR,UNBOUND,Error 4: m4\r\n");
  EXPECT_FALSE(interp_.TraceOn());
  EXPECT_EQ(Run("(CAR '(1))"), "1\r\n");
}

TEST_F(RunSelectionTest, ErrorAfterNestedCallsLeavesDepthZero) {
  EXPECT_EQ(Run("(DEFUN F (X) (G X)) (DEFUN G (Y) (CAR (UNBOUND Y))) (F 1)"),
            "F\r\nG\r\nError 4: m4\r\n");
  EXPECT_EQ(interp_.callDepth, 0);
  EXPECT_EQ(Run("(SETQ X 7) (DEFUN H () X) (H)"), "7\r\nH\r\n7\r\n");
}

// A sink that notes how many cells are in use at every line end, that is after
// each form and before its Sweep.
class CountingSink : public OutputSink {
 public:
  explicit CountingSink(Interpreter& interp) : interp_(interp) {}
  void PrintString(std::string_view s) override {
    if (s.find('\n') != std::string_view::npos) {
      peak = std::max(peak, interp_.LiveCellCount());
      ++lines;
    }
  }
  std::size_t peak = 0;
  int lines = 0;

 private:
  Interpreter& interp_;
};

#ifdef KRELVANE_STRESS
constexpr int kSmallForms = 2000;  // stress builds poison every released cell and never reuse it
#else
constexpr int kSmallForms = 100000;
#endif

TEST_F(RunSelectionTest, ManySmallFormsDoNotGrowMemory) {
  Run("(SETQ KEEP (LIST 1 2 3))");
  const std::size_t held = interp_.LiveCellCount();
  std::string selection;
  for (int i = 0; i < kSmallForms; ++i) selection += "(LIST 1 (CONS 2 KEEP))\n";
  CountingSink sink(interp_);
  RunOutcome outcome = RunSelection(interp_, selection, sink, dir_.path() / "error.lst");
  EXPECT_FALSE(outcome.errorReported);
  EXPECT_EQ(sink.lines, kSmallForms);
  // Each form makes a few cells and its Sweep takes them back.
  EXPECT_LT(sink.peak, held + 1000);
  EXPECT_EQ(interp_.LiveCellCount(), held);
}

}  // namespace
}  // namespace krelvane

namespace krelvane {
namespace {

// Evaluation runs on a thread of its own; an exception thrown deep inside it
// (here from the interrupt poll, as the C++ library throws std::bad_alloc when
// memory runs out) must end the form with error 20, not the program, and leave
// no depth open behind it.
TEST_F(RunSelectionTest, AnExceptionDuringEvaluationEndsTheFormWithError20) {
  Run("(DEFUN DOWN (N) (IF (= N 0) 0 (DOWN (- N 1))))");
  int polls = 0;
  interp_.SetInterruptHook([&] {
    if (++polls == 3) throw std::bad_alloc();
    return false;
  });
  EXPECT_EQ(Run("(SETQ K 7) (DOWN 100000) (SETQ K 8)"), "7\r\nError 20: m20\r\n");
  EXPECT_TRUE(last_.errorReported);
  EXPECT_EQ(interp_.callDepth, 0);
  interp_.SetInterruptHook(nullptr);
  EXPECT_EQ(Run("K (DOWN 3) N"), "7\r\n0\r\nError 4: m4\r\n");
  EXPECT_EQ(interp_.LiveCellCount(), interp_.ReachableCellCount());
}

// Printing a value far larger than memory (A doubled 40 times prints about
// 2^41 pieces) asks for an interrupt as evaluation does. The stop key is
// pressed once 64 KB are out; the next poll ends the output with error 21,
// wherever the printer is, inside the value or inside PRINC's argument. The
// sink refuses once to take more than 4 MB, so a printer that never asks
// ends with error 20 instead of running on.
TEST_F(RunSelectionTest, PrintingAHugeValueStopsAtTheNextPollAfterTheStopKey) {
  Run("(SETQ A (LIST 1)) (SETQ I 0) (LOOP (SETQ A (LIST A A)) (SETQ I (+ I 1)) (UNTIL (= I 40)))");
  class CappedSink : public OutputSink {
   public:
    void PrintString(std::string_view s) override {
      if (!full && text.size() > (4u << 20)) {
        full = true;
        throw std::length_error("the sink is full");
      }
      text.append(s);
      if (text.size() >= (64u << 10)) stopKey = true;
    }
    std::string text;
    bool stopKey = false;
    bool full = false;
  };
  for (const char* selection : {"A", "(PRINC A)", "(PROGN (TRACE (PRINC A)) 5)"}) {
    SCOPED_TRACE(selection);
    CappedSink sink;
    int polls = 0, pollsAfterKey = 0;
    interp_.SetInterruptHook([&] {
      ++polls;
      if (sink.stopKey) ++pollsAfterKey;
      return sink.stopKey;
    });
    last_ = RunSelection(interp_, selection, sink, dir_.path() / "error.lst");
    interp_.SetInterruptHook(nullptr);
    EXPECT_TRUE(last_.errorReported);
    const std::string end = "Error 21: m21\r\n";
    ASSERT_GE(sink.text.size(), end.size());
    EXPECT_EQ(sink.text.substr(sink.text.size() - end.size()), end);
    EXPECT_GT(polls, 1);  // asked while printing, before the key
    EXPECT_EQ(pollsAfterKey, 1);
    // At most one poll's worth of pieces went out after the key.
    EXPECT_LT(sink.text.size(), (64u << 10) + 32 * Interpreter::kEvalsPerInterruptCheck);
  }
  EXPECT_EQ(Run("(+ 1 2)"), "3\r\n");
}

TEST(RunDeepTest, AnExceptionIsThrownAgainOnTheCallingThread) {
  EXPECT_THROW(Interpreter::RunDeep([] { throw std::length_error("too long"); }),
               std::length_error);
}

}  // namespace
}  // namespace krelvane
