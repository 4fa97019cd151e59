// The evaluation-step budget: a form ends with error 21 at exactly the step
// after the budget, whatever the interrupt check's rounds, and at the same
// step every time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "interp/interpreter.h"
#include "run_helper.h"

namespace krelvane {
namespace {

using lisp_test::RunLines;

// The output of program's last form run with the given budget, after setup
// has run without one, in a fresh interpreter.
std::string LastLine(const std::string& setup, const std::string& program, std::uint64_t budget,
                     bool compiled) {
  Interpreter interp;
  interp.compiled.enabled = compiled;
  RunLines(interp, setup);
  interp.SetStepBudget(budget);
  return RunLines(interp, program);
}

// The fewest steps with which program gives expected.
std::uint64_t StepsNeeded(const std::string& setup, const std::string& program, const std::string& expected,
                          bool compiled) {
  std::uint64_t low = 1, high = 1;
  while (LastLine(setup, program, high, compiled) != expected) {
    if (high > (std::uint64_t{1} << 24)) {
      ADD_FAILURE() << "never gives " << expected << ": " << LastLine(setup, program, high, compiled);
      return 0;
    }
    high *= 2;
  }
  while (low < high) {
    const std::uint64_t mid = low + (high - low) / 2;
    if (LastLine(setup, program, mid, compiled) == expected)
      high = mid;
    else
      low = mid + 1;
  }
  return low;
}

TEST(StepBudget, EndsTheFormAtExactlyTheStepPastTheBudget) {
  struct Case {
    const char* setup;
    const char* program;
    const char* value;
  };
  const Case cases[] = {
      {"", "(PROGN 1 (+ 2 3))", "5"},
      {"(SETQ I 0)", "(PROGN (LOOP (SETQ I (+ I 1)) (UNTIL (= I 700))) I)", "700"},
      {"(DEFUN DOWN (N) (IF (= N 0) 'BOTTOM (DOWN (- N 1))))", "(DOWN 3000)", "BOTTOM"},
      {"(DEFUN SPIN (N) (PROGN (SETQ I 0) (LOOP (SETQ I (+ I 1)) (UNTIL (= I N))) I))", "(SPIN 2500)",
       "2500"},
  };
  // On a large stack, as the runner evaluates: the recursion is deep.
  Interpreter::RunDeep([&] {
    for (const Case& c : cases) {
      for (bool compiled : {true, false}) {
        SCOPED_TRACE(std::string(c.program) + (compiled ? " compiled" : " evaluated"));
        const std::uint64_t needed = StepsNeeded(c.setup, c.program, c.value, compiled);
        ASSERT_GT(needed, 1u);
        EXPECT_EQ(LastLine(c.setup, c.program, needed, compiled), c.value);
        EXPECT_EQ(LastLine(c.setup, c.program, needed - 1, compiled), "Error 21");
        // The same count in another fresh interpreter.
        EXPECT_EQ(StepsNeeded(c.setup, c.program, c.value, compiled), needed);
      }
    }
  }, std::size_t{256} << 20);
}

TEST(StepBudget, ASpentBudgetRefusesEveryFormUntilANewOneIsSet) {
  Interpreter interp;
  interp.SetStepBudget(5000);
  EXPECT_EQ(RunLines(interp, "(SETQ K 7) (LOOP 1) (SETQ K 8)"), "7|Error 21");
  EXPECT_EQ(interp.callDepth, 0);
  EXPECT_EQ(RunLines(interp, "(+ 1 2)"), "Error 21");
  interp.SetStepBudget(0);  // no budget
  EXPECT_EQ(RunLines(interp, "(+ 1 2) K"), "3|7");
  interp.SetStepBudget(100);
  EXPECT_EQ(RunLines(interp, "(+ 1 2)"), "3");
}

TEST(StepBudget, TheInterruptHookIsStillAskedWhileABudgetRuns) {
  Interpreter interp;
  int polls = 0;
  interp.SetInterruptHook([&] { return ++polls == 3; });
  interp.SetStepBudget(1000000);
  EXPECT_EQ(RunLines(interp, "(LOOP 1)"), "Error 21");
  EXPECT_EQ(polls, 3);
}

}  // namespace
}  // namespace krelvane
