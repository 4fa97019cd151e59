#include <gtest/gtest.h>

#include <string>

#include "run_helper.h"

namespace krelvane {
namespace {

using lisp_test::RunLines;

struct Case {
  const char* program;
  const char* expected;
};

class EvalCases : public ::testing::TestWithParam<Case> {};

TEST_P(EvalCases, PrintsExpected) {
  Interpreter interp;
  EXPECT_EQ(RunLines(interp, GetParam().program), GetParam().expected) << GetParam().program;
}

INSTANTIATE_TEST_SUITE_P(
    Core, EvalCases,
    ::testing::Values(
        Case{"NIL T 5 \"abc\"", "NIL|T|5|abc"},
        Case{"UNBOUND", "Error 4"},
        Case{"(1 2)", "Error 4"},
        Case{"((LAMBDA (X) X) 5)", "Error 4"},
        Case{"(SETQ X 10) (DEFUN SHOW () X) (DEFUN F (X) (SHOW)) (F 5) (SHOW)", "10|SHOW|F|5|10"},
        Case{"(SETQ F CAR) (F '(1 2))", "CAR|(F (QUOTE 1 2))"},
        Case{"(DEFUN F (X) X) (F 1 2)", "F|Error 5"},
        Case{"(DEFUN F () 42) (F)", "F|42"},
        Case{"(SETQ I 0) (LOOP (SETQ I (PROGN (SETQ J I) (IF (EVAL 'T) I I))) (UNTIL T DONE))",
             "0|DONE"},
        Case{"(LET ((X 1)) (X))", "1"},
        Case{"(LET ((X)) ())", "NIL"},
        Case{"(LET ((X 1)))", "Error 5"},
        Case{"(LET ((5 1)) ())", "Error 8"},
        Case{"(SETQ) ", "Error 7"},
        Case{"(SETQ X 1 5 2) X", "Error 8"},
        Case{"(SETQ X 1 5 2)\nX", "Error 8"},
        Case{"'X '(1 2) (QUOTE X)", "X|(1 2)|(X)"},
        Case{"'()", "Error 11"},
        Case{"(DEFUN F (X)) ", "Error 5"},
        Case{"(DEFUN F X X)", "Error 10"},
        Case{"(LAMBDA () X)", "Error 10"},
        Case{"(IF T 1 2) (IF NIL 1 2) (IF NIL 1)", "1|2|NIL"},
        Case{"(IF 0 1 2)", "Error 14"},
        Case{"(COND) (COND (T)) (COND (NIL 1))", "(COND)|T|NIL"},
        Case{"(COND 5)", "Error 10"},
        Case{"(PROGN) (AND T T) (AND T NIL) (OR NIL T) (OR 1 2)", "(PROGN)|T|NIL|T|NIL"},
        Case{"(NOT NIL) (NOT T) (NOT)", "T|NIL|Error 5"},
        Case{"(LOOP)", "Error 15"},
        Case{"(UNTIL) ", "Error 5"},
        Case{"(WHILE)", "Error 6"},
        Case{"(UNTIL T 7) (WHILE 5 X)", "7|X"},
        Case{"(EVAL '(QUOTE . 5)) (EVAL '(IF T 3)) (EVAL 5) (EVAL)", "(0 5)|3|5|Error 5"},
        Case{"(DEFUN F (X) X) (EVAL F)", "F|Error 4"},
        Case{"(TRACE 5)", "\r...OK\r5"},
        Case{"(APPLY (LAMBDA (X) (PROGN X)) 5)", "Error 10"},
        Case{"(MAP (LAMBDA (X) (PROGN X)) 5)", "Error 10"},
        Case{"(IF T)", "Error 5"},
        Case{"(LET (X) ())", "Error 10"},
        Case{"(LET ((X 1)) 5)", "Error 10"},
        Case{"(AND) (OR) (LET () ())", "T|NIL|NIL"},
        Case{"(EVAL CAR)", "Error 4"},
        Case{"(DEFUN F (X) (DEFUN X () 1) X) (F 5)", "F|X"},
        Case{"(SETQ Q 'OLD) (DEFUN REDEF () (DEFUN REDEF () 'NEW) Q) (REDEF) (REDEF)",
             "OLD|REDEF|OLD|NEW"}));

// Forms built with CONS can end their argument list in an atom. The atom is
// not an argument: an operator that needs one more reports the wrong count
// (SETQ and SETF their missing pair) instead of reading a cell that is not
// there.
INSTANTIATE_TEST_SUITE_P(
    ImproperArgumentLists, EvalCases,
    ::testing::Values(Case{"(EVAL (CONS 'NOT 5))", "Error 5"},
                      Case{"(EVAL (CONS 'NOT 'X))", "Error 5"},
                      Case{"(EVAL (CONS 'EVAL 5))", "Error 5"},
                      Case{"(EVAL (CONS 'TRACE 5)) (CAR '(1))", "Error 5"},
                      Case{"(EVAL (CONS 'LAMBDA (CONS '(X) 5)))", "Error 5"},
                      Case{"(EVAL (CONS 'LET (CONS NIL 5)))", "Error 5"},
                      Case{"(EVAL (CONS 'APPLY (CONS '+ 5)))", "Error 5"},
                      Case{"(EVAL (CONS 'MAP (CONS 'CAR 5)))", "Error 5"},
                      Case{"(EVAL (CONS 'DEFUN (CONS 'F (CONS NIL 5))))", "Error 5"},
                      Case{"(SETQ B 7) (DEFUN ADD (A B) (+ A B)) (APPLY ADD (CONS 1 2))",
                           "7|ADD|Error 5"},
                      Case{"(DEFUN ADD (A B) (+ A B)) (EVAL (CONS 'ADD (CONS 1 2)))", "ADD|Error 5"},
                      Case{"(SETQ CALL (CONS 'ONE (CONS 1 2))) (DEFUN ONE (A) A) (EVAL CALL)",
                           "(ONE 1 2)|ONE|1"},
                      Case{"(EVAL (CONS 'SETQ (CONS 'X 5)))", "Error 7"},
                      Case{"(EVAL (CONS 'SETF (CONS 'X 5)))", "Error 7"},
                      Case{"(EVAL (LIST 'NOT (CONS 'EVAL 5)))", "Error 5"}));

// The count of an assignment's pairs is tested before anything is assigned,
// also when the argument list ends in an atom.
TEST(AssignmentPairs, AnAtomEndingThePairsAssignsNothing) {
  for (const char* form : {"(EVAL (CONS 'SETQ (CONS 'X (CONS 2 (CONS 'Y 5)))))",
                           "(EVAL (CONS 'SETF (CONS 'X (CONS 2 (CONS 'Y 5)))))"}) {
    Interpreter interp;
    EXPECT_EQ(RunLines(interp, std::string("(SETQ X 1) ") + form), "1|Error 7") << form;
    EXPECT_EQ(RunLines(interp, "X (ISVAR Y)"), "1|NIL") << form;
  }
}

}  // namespace
}  // namespace krelvane
