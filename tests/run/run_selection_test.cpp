#include "run/run_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "interp/interpreter.h"
#include "interp/output_sink.h"
#include "scratch_dir.h"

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

  test_support::ScratchDir dir_;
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
  interp_.outputSink = &own;
  RunSelection(interp_, "(+ 1 2)", dir_.path() / "error.lst");
  EXPECT_EQ(own.text, "3\r\n");
  EXPECT_EQ(Run("(* 2 3)"), "6\r\n");
  EXPECT_EQ(interp_.outputSink, &own) << "a run with its own sink puts the old one back";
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

TEST_F(RunSelectionTest, StateCarriesOverToTheNextRun) {
  Run("(DEFUN SQ (X) (* X X)) (SETQ N 4)");
  EXPECT_EQ(Run("(SQ N)"), "16\r\n");
  EXPECT_EQ(interp_.callDepth, 0);
  EXPECT_EQ(interp_.lookupDepth, 0);
}

TEST_F(RunSelectionTest, ErrorSwitchesTheTraceOff) {
  EXPECT_EQ(Run("(TRACE (CAR (UNBOUND)))"), "CAR,UNBOUND,Error 4: m4\r\n");
  EXPECT_FALSE(interp_.traceOn);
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
  interp_.interruptRequested = [&] {
    if (++polls == 3) throw std::bad_alloc();
    return false;
  };
  EXPECT_EQ(Run("(SETQ K 7) (DOWN 100000) (SETQ K 8)"), "7\r\nError 20: m20\r\n");
  EXPECT_TRUE(last_.errorReported);
  EXPECT_EQ(interp_.callDepth, 0);
  interp_.interruptRequested = nullptr;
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
    interp_.interruptRequested = [&] {
      ++polls;
      if (sink.stopKey) ++pollsAfterKey;
      return sink.stopKey;
    };
    last_ = RunSelection(interp_, selection, sink, dir_.path() / "error.lst");
    interp_.interruptRequested = nullptr;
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
