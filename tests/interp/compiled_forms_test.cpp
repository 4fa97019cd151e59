// Compiled function bodies must be invisible: every program gives the same
// output, values and errors with them as without them. Each case runs in a
// fresh interpreter twice, with compiled forms on and off; most also state
// the expected output, so that both runs being wrong the same way shows too.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "interp/interpreter.h"
#include "run_helper.h"

namespace krelvane {
namespace {

// On a native stack of its own, as the runner and the environment evaluate
// (smaller than theirs, so that runaway recursion ends soon). With a budget,
// the run stops with error 21 after that many steps.
std::string RunWith(bool compiled, const std::string& program, bool answersInPlace = true,
                    std::uint64_t budget = 0) {
  // Declared outside the lambda because the interpreter inside is gone when the text is returned.
  // The lambda fills it by reference, so it must have finished when RunDeep returns.
  std::string output;
  // The second argument is the stack size: 64 shifted left by 20 is 67,108,864 bytes, or 64 MiB.
  // The runaway recursion case, where F calls itself with no end test, expects Error 19 as
  // ordinary output.
  Interpreter::RunDeep([&] {
    // A new interpreter for each run keeps bindings from leaking into the next. One case redefines
    // - as a product: (D 5) first gives 5 - 1 = 4 and afterwards 5 * 1 = 5. With a shared
    // interpreter the second run would start with the product and give 5 at once.
    Interpreter interp;
    interp.compiled.enabled = compiled;
    interp.compiled.answersInPlace = answersInPlace;
    // Called even when no budget was asked for, so zero, the default, has to mean no limit: FIB of
    // 15 must still reach 610 with it.
    interp.SetStepBudget(budget);
    // Values, the names that DEFUN returns and error lines land in one text, so a single
    // comparison covers results, their order and the point of failure. In the dynamic scope case
    // SETQ gives 10, the definitions give SHOW and F, (F 5) gives 5 because SHOW sees its caller's
    // X, and the last (SHOW) gives 10 because that binding has ended.
    output = lisp_test::RunText(interp, program);
  }, std::size_t{64} << 20);
  return output;
}

// One row of either table below. Rows are filled by position, so the field order must match them.
// Plain pointers are enough because they point to string literals, which last for the whole run.
struct Case {
  const char* what;
  // The forms run one after another in a single interpreter, so later ones see what earlier ones
  // left. In the self-rewriting cases CODE holds the list given to EVAL, and SETF changes it
  // during a call. With CODE as (DEFUN H () (+ (M) 1)), NTH 3, counting from zero, is the sum; the
  // CDR of its CDR is (1), which M replaces with (100) while the first operand is being worked
  // out.
  const char* program;
  // Compared character for character, line ends and number format included; fractions print with
  // ten decimals. With Y at 3, (- (* 2 Y) (+ Y 0.5)) is 6 - 3.5 = 2.5 and is assigned before the
  // next argument is read, so (* Y (- Y 1)) is 2.5 * 1.5 = 3.75. A pair that ends in an atom
  // prints without a dot: 5 consed onto 6 is (5 6).
  const char* expected;  // nullptr: only the two runs are compared
};

// Programs that change their own code, rebind heads and parameters, or fail,
// while compiled bodies run.
const Case kCases[] = {
    {"recursion", "(DEFUN FIB (N) (IF (< N 2) N (+ (FIB (- N 1)) (FIB (- N 2))))) (FIB 15)",
     "FIB\r\n610\r\n"},
    {"dynamic scope through a compiled call",
     "(SETQ X 10) (DEFUN SHOW () X) (DEFUN F (X) (SHOW)) (F 5) (SHOW)", "10\r\nSHOW\r\nF\r\n5\r\n10\r\n"},
    {"later argument sees earlier parameter",
     "(DEFUN G (A B) (+ A B)) (SETQ A 100) (DEFUN H () (G 1 A)) (H)", nullptr},
    {"the test rewrites the then part",
     "(SETQ CODE '(DEFUN F (X) (IF (G) X 0))) (EVAL CODE)"
     "(DEFUN G () (PROGN (SETF (NTH 2 (NTH 3 CODE)) 99) T)) (F 5) (F 5)",
     nullptr},
    {"the test rewrites the else part",
     "(SETQ CODE '(DEFUN F (X) (IF (G) X 0))) (EVAL CODE)"
     "(DEFUN G () (PROGN (SETF (CDR (CDR (CDR (NTH 3 CODE)))) '(42)) NIL)) (F 5) (F 5)",
     nullptr},
    {"the first operand rewrites the second",
     "(SETQ CODE '(DEFUN H () (+ (M) 1))) (EVAL CODE)"
     "(DEFUN M () (PROGN (SETF (CDR (CDR (NTH 3 CODE))) '(100)) 5)) (H) (H)",
     nullptr},
    {"the first operand of a comparison rewrites the second",
     "(SETQ CODE '(DEFUN H () (< (M) 1))) (EVAL CODE)"
     "(DEFUN M () (PROGN (SETF (CDR (CDR (NTH 3 CODE))) '(100)) 5)) (H) (H)",
     nullptr},
    {"an argument rewrites the next one",
     "(SETQ CODE '(DEFUN H () (K (M) 1))) (EVAL CODE) (DEFUN K (A B) (+ A B))"
     "(DEFUN M () (PROGN (SETF (CDR (CDR (NTH 3 CODE))) '(100)) 5)) (H) (H)",
     nullptr},
    {"the last form changes code while its number is wanted",
     "(SETQ CODE '(DEFUN G (X) (+ 1 (H X)))) (EVAL CODE)"
     "(DEFUN H (X) (SETF (CAR (CDR (CDR CODE))) '(Y)) X) (DEFUN K (N) (* 2 (G N))) (K 5)",
     "(DEFUN G (X) (+ 1 (H X)))\r\nG\r\nH\r\nK\r\n12\r\n"},
    {"a body form removes the next one",
     "(SETQ CODE '(DEFUN H () (M) (+ 1 2) (+ 3 4))) (EVAL CODE)"
     "(DEFUN M () (SETF (CDR (CDR (CDR CODE))) '((+ 5 6)))) (H) (H)",
     nullptr},
    {"the last body form appends one more",
     "(SETQ CODE '(DEFUN H () (M))) (EVAL CODE)"
     "(DEFUN M () (PROGN (SETF (CDR (CDR (CDR (CDR CODE)))) '((+ 1 2))) 'M)) (H) CODE (H)",
     nullptr},
    {"the last argument appends one more",
     "(SETQ CODE '(DEFUN H () (K (M)))) (EVAL CODE) (DEFUN K (A) A)"
     "(DEFUN M () (PROGN (SETF (CDR (CDR (NTH 3 CODE))) '(7)) 5)) (H) (H)",
     nullptr},
    {"a body form rewrites the next one",
     "(SETQ CODE '(DEFUN H () (M) (+ 1 2))) (EVAL CODE)"
     "(DEFUN M () (SETF (NTH 4 CODE) '(+ 10 20))) (H) (H)",
     nullptr},
    {"a function redefines itself while it runs",
     "(DEFUN F (N) (IF (= N 0) (PROGN (DEFUN F (N) (* N 1000)) 0) (+ 1 (F (- N 1))))) (F 3) (F 3)",
     nullptr},
    {"an operator head rebound to a function",
     "(DEFUN D (N) (- N 1)) (D 5) (DEFUN - (A B) (* A B)) (D 5)", nullptr},
    {"an operator head rebound to a number",
     "(DEFUN D (N) (- N 1)) (D 5) (SETQ - 3) (D 5)", nullptr},
    {"the comparison that an IF tests rebound, then traced",
     "(DEFUN F (N) (IF (< N 2) 'SMALL 'BIG)) (F 1) (F 5) (DEFUN < (A B) NIL) (F 1) (TRACE (F 5))"
     "(DEFUN G (N) (IF (> N 2) 'BIG)) (G 1) (G \"A\")",
     nullptr},
    {"an operator name bound as a parameter while compiled code runs",
     "(DEFUN F (N) (- N 1)) (F 5) (DEFUN H (-) (F 5)) (H 3) (H CAR) (F 5)", nullptr},
    {"an operator's binding cell overwritten within one form",
     "(DEFUN F (N) (- N 1)) (PROGN (F 5) (SETF (PROGN -) 3) (F 5)) (SETQ - CAR) (F 5)", nullptr},
    {"an operator redefined inside a compiled loop",
     "(SETQ K 0) (LOOP (SETQ K (+ K 1)) (IF (= K 2) (DEFUN + (A B) (* A 10))) (UNTIL (> K 3))) K",
     nullptr},
    {"an arithmetic argument that fails", "(DEFUN F (X) X) (DEFUN G () (F (+ 1 \"A\"))) (G)",
     "F\r\nG\r\nError 8\r\n"},
    {"an argument of plain arithmetic that fails",
     "(DEFUN F (X) X) (DEFUN G (N) (F (/ N 0))) (G 1) (DEFUN H (N) (F (* N N))) (H 1E30) (H 3)", nullptr},
    {"an arithmetic assignment that fails", "(SETQ Y 1) (DEFUN S () (SETQ Y (/ 1 0))) (S)",
     "1\r\nS\r\nError 9\r\n"},
    {"a counter that holds no number", "(DEFUN F () (SETQ I (+ I 1))) (SETQ I \"A\") (F)",
     "F\r\nA\r\nError 8\r\n"},
    {"a counter that is unbound", "(DEFUN G () (SETQ J (- J 1))) (G)", "G\r\nError 4\r\n"},
    {"a counter past the largest number",
     "(SETQ K 1000000000) (DEFUN H () (LOOP (SETQ K (* K 1000000000)) (UNTIL (< K 0)))) (H)",
     "1000000000.0000000000\r\nH\r\nError 9\r\n"},
    {"a counter bound as a parameter, then global",
     "(SETQ I 10) (DEFUN F (I) (LOOP (SETQ I (- I 3)) (UNTIL (< I 0) I))) (F 7) (LOOP (SETQ I (/ I 4)) (UNTIL (< I 1))) I",
     nullptr},
    {"nested arithmetic that fails inside", "(SETQ Y 1) (DEFUN U () (SETQ Y (- (* 2 Y) (- Y UNBOUND)))) (U)",
     "1\r\nU\r\nError 4\r\n"},
    {"nested arithmetic assigned and passed on",
     "(SETQ Y 3) (DEFUN F (A B) (LIST A B Y)) (DEFUN U () (F (SETQ Y (- (* 2 Y) (+ Y 0.5))) (* Y (- Y 1)))) (U) Y",
     "3\r\nF\r\nU\r\n(2.5000000000 3.7500000000 2.5000000000)\r\n2.5000000000\r\n"},
    {"a call head rebound to an operator", "(DEFUN F (N) (G N)) (DEFUN G (N) (+ N 1)) (F 1) (SETQ G CAR) (F 1)",
     nullptr},
    {"a compiled body traced",
     "(DEFUN T1 (N) (IF (= N 0) 'END (T1 (- N 1)))) (T1 2) (TRACE (T1 2)) (T1 1)"
     "(DEFUN T2 (N) (IF (= N 0) (TRACE (+ 1 2)) (T2 (- N 1)))) (T2 2)",
     nullptr},
    {"unbound variable", "(DEFUN F () (+ UNBOUND 1)) (F)", "F\r\nError 4\r\n"},
    {"wrong argument count", "(DEFUN F (A B) A) (DEFUN G () (F 1)) (G)", "F\r\nG\r\nError 5\r\n"},
    {"a callee redefined with another argument count",
     "(DEFUN F (A) A) (DEFUN G () (F 1)) (PROGN (G) (DEFUN F (A B) A) (G))"
     "(PROGN (DEFUN F (A B) A) (DEFUN F (B) (+ B 1)) (G))",
     nullptr},
    // A function the nodes cannot run (a parameter that is no symbol) is
    // called again and again from compiled code: each call goes to the evaluator.
    {"a callee with no compiled parameters, called repeatedly",
     "(DEFUN H (1) 2) (DEFUN K () (H 3) (H 3) (H 3)) (K) (SETQ I 0) (LOOP (H I) (SETQ I (+ I 1)) (UNTIL (= I 5)))",
     "H\r\nK\r\n2\r\n0\r\nT\r\n"},
    {"operand not a number", "(DEFUN F (X) (+ X 1)) (F \"A\")", "F\r\nError 8\r\n"},
    {"test not a truth value", "(DEFUN F (X) (IF X 1 2)) (F 3)", nullptr},
    {"kinds differ", "(DEFUN F (X) (< X 1)) (F \"A\")", nullptr},
    {"number too large", "(DEFUN F (X) (* X X)) (F 1E30)", nullptr},
    {"division by zero", "(DEFUN F (X) (/ 1 X)) (F 0)", nullptr},
    {"runaway recursion", "(DEFUN F (N) (+ 1 (F N))) (F 1)", "F\r\nError 19\r\n"},
    {"results keep their records",
     "(SETQ L '(1 2 3)) (DEFUN F (X) X) (SETF (F L) 5) L (DEFUN G () L) (SETF (G) 7) L", nullptr},
    {"parameters that are not symbols", "(DEFUN F (1 B) B) (F 2 3)", nullptr},
    {"a function without a body", "(DEFUN F (A) ) (F 3)", nullptr},
    {"a lambda called through APPLY and MAP",
     "(SETQ SQ (LAMBDA (X) (* X X))) (APPLY SQ '(4)) (MAP SQ '(1 2 3))", nullptr},
    {"a counting loop", "(SETQ I 0) (LOOP (SETQ I (+ I 1)) (UNTIL (= I 10) I))", "0\r\nI\r\n"},
    {"a list built and summed",
     "(SETQ L NIL) (SETQ I 0) (LOOP (SETQ L (CONS I L)) (SETQ I (+ I 1)) (UNTIL (= I 5))) L"
     "(SETQ S 0) (LOOP (SETQ S (+ S (CAR L))) (SETQ L (CDR L)) (UNTIL (NULL L))) S",
     nullptr},
    // A global set again in its form gets its pair made in its binding cell.
    {"CONS assigned to the global it extends",
     "(SETQ L NIL) (SETQ K 0) (LOOP (SETQ L (CONS K L)) (SETQ L (CONS L L)) (SETQ K (+ K 1)) (UNTIL (= K 2))) L"
     "(SETF (CAR (CDR L)) 7) L (LOOP (SETQ X \"AB\") (SETQ X (CONS X X)) (UNTIL T)) X"
     "(LOOP (SETQ Y 'NAME) (SETQ Y (CONS 1 Y)) (UNTIL T)) Y (LOOP (SETQ Y T) (SETQ Y (CONS Y NIL)) (AND Y Y) (UNTIL T))",
     nullptr},
    {"CONS assigned as a body's value, a parameter, an operator's name",
     "(SETQ L NIL) (DEFUN F () (SETQ L (CONS 1 L)) (SETQ L (CONS 2 L))) (F) (SETF (F) 5) L"
     "(DEFUN G (L) (SETQ L (CONS 1 L)) (SETQ L (CONS 2 L)) L) (G NIL) L"
     "(LOOP (SETQ CAR (CONS 1 NIL)) (SETQ CAR (CONS 2 CAR)) (UNTIL T)) CAR",
     nullptr},
    {"CONS assigned from an unbound name",
     "(SETQ L NIL) (LOOP (SETQ L (CONS 1 L)) (SETQ L (CONS NOWHERE L)) (UNTIL T)) L"
     "(LOOP (SETQ L (CONS 1 L)) (SETQ L (CONS L NOWHERE)) (UNTIL T)) L",
     nullptr},
    {"WHILE with a result", "(SETQ I 0) (LOOP (WHILE (< I 3) 'DONE) (SETQ I (+ I 1))) I", nullptr},
    {"the loop body rewritten while it runs",
     "(SETQ CODE '(LOOP (M) (SETQ I (+ I 1)) (UNTIL (= I 3)))) (SETQ I 0)"
     "(DEFUN M () (SETF (CDR (CDR CODE)) '((SETQ I (+ I 10)) (UNTIL (> I 3))))) (EVAL CODE) I",
     nullptr},
    {"the value of a loop is its last form's in the last round",
     "(SETQ K 0) (LOOP (UNTIL (= K 3)) (SETQ K (+ K 1)))"
     "(SETQ K 0) (LOOP (UNTIL (= K 2)) (SETQ K (+ K 1)) (WHILE (< K 5)))"
     "(SETQ K 0) (LOOP (SETQ K (+ K 1)) (UNTIL (> K 2) 'DONE) (SETQ J (* K 2)))"
     "(SETQ K 0) (LOOP (SETQ K (+ K 1)) (WHILE (< K 3)) (UNTIL (> K 9)))",
     "0\r\n4\r\n0\r\nT\r\n0\r\n6\r\n0\r\nNIL\r\n"},
    {"calls as arithmetic operands",
     "(DEFUN K () 7) (DEFUN V (X) X) (DEFUN A (X) (* X 2)) (DEFUN I (X) (IF (< X 0) (- X) X)) "
     "(DEFUN M (X) (SETQ Y X) (+ X 1)) (DEFUN C (X) (COND ((< X 0) 1) (T 2))) "
     "(+ (K) (+ (V 3) (+ (A 4) (+ (I -5) (+ (M 6) (C 1))))))",
     "K\r\nV\r\nA\r\nI\r\nM\r\nC\r\n22\r\n"},
    {"a call as an operand gives no number",
     "(DEFUN S () \"A\") (+ 1 (S))", "S\r\nError 8\r\n"},
    {"a call as an operand gives the false of an IF without else",
     "(DEFUN N (X) (IF (< X 0) X)) (- 1 (N 5))", "N\r\nError 8\r\n"},
    {"a call as an operand whose IF tests a value",
     "(DEFUN P (X) (IF (NULL X) 0 (+ 1 (P (CDR X))))) (* 2 (P '(A B C)))", "P\r\n6\r\n"},
    {"a list walked by NULL, CAR and CDR of bindings",
     "(DEFUN LEN (L) (IF (NULL L) 0 (+ 1 (LEN (CDR L))))) (LEN '(A B C)) "
     "(SETQ L '(1 (2) 3)) (SETQ N 0) (LOOP (SETQ L (CDR L)) (SETQ N (+ N 1)) (UNTIL (NULL L))) N "
     "(SETQ L 5) (LOOP (SETQ L (CDR L)) (UNTIL (NULL L) GONE)) "
     "(SETQ L '((1) 2)) (LOOP (SETQ L (CAR L)) (SETQ N L) (UNTIL (NULL (CDR L)))) N",
     "LEN\r\n3\r\n(1 (2) 3)\r\n0\r\nT\r\n3\r\n5\r\nGONE\r\n((1) 2)\r\nT\r\n(1)\r\n"},
    {"CAR of a list that does not start with a number",
     "(SETQ L '((1) 2)) (SETQ S 0) (LOOP (SETQ S (+ S (CAR L))) (SETQ L (CDR L)) (UNTIL (NULL L)))",
     "((1) 2)\r\n0\r\nError 8\r\n"},
    {"NULL of an unbound name", "(LOOP (UNTIL (NULL NOWHERE)))", "Error 4\r\n"},
    // A loop runs its assignments and tests of plain operands itself, and
    // hands a form on whenever what it reads is not what that takes.
    {"a loop's plain forms, and each way they are handed on",
     "(SETQ S \"AB\") (SETQ N 0) (LOOP (SETQ S (CDR S)) (SETQ N (+ N 1)) (UNTIL (NULL S) N)) "
     "(SETQ W \"B\") (LOOP (SETQ W (CONS W W)) (SETQ W (CAR W)) (UNTIL (= W \"B\") W)) "
     "(SETQ G 0) (SETQ H NIL) (DEFUN F () (LOOP (SETQ G (+ G 1)) (SETQ H (CONS G H)) (UNTIL (= G 4) H))) (F) "
     "(DEFUN P (G) (LOOP (SETQ G (+ G 1)) (SETQ G (+ G 1)) (UNTIL (> G 4) G))) (P 0) G "
     "(SETQ Z (LOOP (SETQ K 0) (SETQ K (+ K 1)) (WHILE (< K 1) 'OUT))) (SETF Z 3) K "
     "(SETQ K 0) (SETQ Q NIL) (LOOP (SETQ K (+ K 1)) (SETQ A 1) (SETQ B 2) (SETQ C 3) (SETQ D 4) (SETQ E 5) "
     "(SETQ Q (CONS K Q)) (SETQ R (CDR Q)) (UNTIL (= K 3))) Q R "
     "(SETQ L (LIST 1 2)) (LOOP (SETQ L (CONS 0 L)) (SETQ L (CDR L)) (SETQ L (CDR L)) (UNTIL (NULL L))) L "
     "(LOOP (SETQ NULL (+ 1 2)) (SETQ NULL (+ NULL 1)) (UNTIL T)) NULL",
     nullptr},
    {"a loop's operand turns into a string",
     "(SETQ K 0) (SETQ X 1) (LOOP (SETQ K (+ K X)) (IF (= K 3) (SETQ X \"A\")) (UNTIL (> K 5))) K",
     nullptr},
    {"a loop's product grows out of range",
     "(SETQ K 2) (LOOP (SETQ K (- 10 K)) (SETQ K (* K K)) (UNTIL (< K 0)))", nullptr},
    {"a loop's CAR of a number", "(SETQ L '(1 2)) (LOOP (SETQ X (+ (CAR 5) 1)) (UNTIL T))", nullptr},
    {"a loop's CAR of a list of names", "(SETQ L '(A)) (SETQ M 0) (LOOP (SETQ M (+ M (CAR L))) (UNTIL T))",
     nullptr},
    {"a loop in a function", "(DEFUN F (N) (LOOP (SETQ N (- N 1)) (UNTIL (< N 1) 'END))) (F 4)", nullptr},
    {"SETQ of a parameter and of a global",
     "(DEFUN F (X) (SETQ X (+ X 1)) X) (F 1) (SETQ Y 5) (DEFUN G () (SETQ Y 7)) (G) Y (ISVAR X)", nullptr},
    {"places from compiled CAR, CDR and CONS",
     "(SETQ L '(1 2 3)) (DEFUN F () (CAR L)) (SETF (F) 9) L (DEFUN G () (CDR L)) (SETF (G) '(8)) L"
     "(DEFUN H () (CONS 0 L)) (SETF (H) 5) L",
     nullptr},
    {"CAR, CDR and NULL of atoms", "(DEFUN F (X) (CAR X)) (F 5) (F NIL) (DEFUN G (X) (NULL (CDR X))) (G '(1))",
     nullptr},
    // A compiled call ends its parameters' bindings itself, whatever became
    // of them meanwhile.
    {"a parameter named twice", "(DEFUN F (X X) X) (F 1 2) (DEFUN G (X Y X) (+ X Y)) (G 1 2 3) X", nullptr},
    {"a parameter cut off by a global definition", "(DEFUN H (X) (DEFUN X () 7) (X)) (H 5) (X) (H 6)", nullptr},
    {"a parameter cut off by a definition at a shallower depth",
     "(DEFUN H (X) (DEFUN X () 7) (X)) (DEFUN G (DEFUN) (+ (H 5) (X))) (G DEFUN) X", nullptr},
    {"parameters assigned, returned and written through",
     "(DEFUN P (A B C) B) (SETF (P 1 2 3) 9) (DEFUN Q (A) (SETQ A 4) (+ A 1)) (Q 1) (SETQ A 3)"
     "(DEFUN ID (A) A) (SETF (ID A) 7) A (DEFUN R (A B) (SETF B 8) (LIST A B)) (R (ID 1) (Q 2))",
     nullptr},
    // Arguments that are all literals, bindings or arithmetic of those are
    // bound without running anything, until one does not give its value so.
    {"arguments read in place",
     "(DEFUN G (A B C) (LIST A B C)) (G 1 (+ 2 3) \"S\") (SETQ K 5) (G K (- K 1) (* K 0.5)) "
     "(DEFUN E (A B) (LIST A B)) (SETQ A 9) (E 7 A) (E A (+ A 1)) (DEFUN D (A A) A) (D 1 (+ A 1))",
     "G\r\n(1 5 S)\r\n5\r\n(5 4 2.5000000000)\r\nE\r\n9\r\n(7 7)\r\n(9 10)\r\nD\r\n2\r\n"},
    {"an argument read in place names nothing", "(DEFUN G (A B C) (LIST A B C)) (G 1 2 NOWHERE)", nullptr},
    {"an argument read in place adds a string", "(DEFUN G (A B) B) (SETQ K 1) (G 1 (+ K \"X\"))", nullptr},
    {"an argument read in place out of range", "(DEFUN G (A B) B) (G 1 (* 1E30 1E30))", nullptr},
    {"an argument read in place divides by zero", "(DEFUN G (A B) B) (SETQ K 1) (G (/ K 0) 2)", nullptr},
    {"arguments read in place to a parameter named as an operator",
     "(DEFUN P (+ B) (LIST + B)) (P 1 (+ 2 3))", nullptr},
    {"strings and truth values compared",
     "(DEFUN F (A B) (IF (< A B) \"yes\" \"no\")) (F \"a\" \"b\") (F T NIL) (DEFUN G (A) (= A NIL)) (G 0)",
     nullptr},
};

// Calls to a function whose body is one IF, with arguments read in place:
// the IF's test is worked out before the arguments are bound, and a literal,
// a binding or a missing part chosen is given without binding them.
// Calls to a function whose body is one IF, with arguments read in place:
// the IF's test is worked out before the arguments are bound, and a literal,
// a binding or a missing part chosen is given without binding them. (Only
// calls inside a function body are compiled, so each case calls from one.)
const Case kAnsweredCalls[] = {
    {"a parameter given, from a literal, arithmetic or a binding, as a value or a number",
     "(DEFUN F (A B) (IF (< A B) A B)) (SETQ K 4) (DEFUN R () (CONS (F 1 2) (CONS (F 3 2) (CONS (+ 1 (F 1 2)) "
     "(CONS (F K (- K 1)) (CONS (+ (F K (- K 1)) 0.5) (CONS (F 2.5 K) (F K 9)))))))) (R)",
     "F\r\n4\r\nR\r\n(1 2 2 3 3.5000000000 2.5000000000 4)\r\n"},
    {"literals chosen, and a text where a number is wanted",
     "(DEFUN G (N) (IF (= N 0) \"zero\" 7)) (DEFUN R (N) (G N)) (R 0) (R 1) (DEFUN S (N) (+ 1 (G N))) (S 1) "
     "(S 0)",
     "G\r\nR\r\nzero\r\n7\r\nS\r\n8\r\nError 8\r\n"},
    {"no else part",
     "(DEFUN H (N) (IF (> N 0) N)) (DEFUN R (N) (H N)) (R 1) (R 0) (DEFUN S (N) (+ 1 (H N))) (S 1) (S 0)",
     "H\r\nR\r\n1\r\nNIL\r\nS\r\n2\r\nError 8\r\n"},
    {"a binding that is no parameter, and an unbound name",
     "(SETQ GV 5) (DEFUN J (N) (IF (< N 0) GV N)) (DEFUN R (N) (CONS (J N) (+ (J N) 1))) (R -1) (R 3) "
     "(DEFUN U (N) (IF (< N 0) NOWHERE N)) (DEFUN S (N) (U N)) (S 1) (S -1)",
     "5\r\nJ\r\nR\r\n(5 6)\r\n(3 4)\r\nU\r\nS\r\n1\r\nError 4\r\n"},
    {"texts and lists passed through",
     "(DEFUN S (A B) (IF (NULL B) A B)) (DEFUN R () (CONS (S \"x\" NIL) (CONS (S \"x\" \"yz\") "
     "(CONS (S '(1 2) NIL) (S NIL '(3)))))) (R) (DEFUN Q () (+ 1 (S \"x\" NIL))) (Q)",
     nullptr},
    {"SETF on a call's value: a parameter's ended binding, or the binding read",
     "(DEFUN P (A B) (IF (< A B) A B)) (SETQ X 3) (DEFUN R () (P X 5)) (SETF (R) 7) X "
     "(SETQ GV 5) (DEFUN J (N) (IF (< N 0) GV N)) (DEFUN S (N) (J N)) (SETF (S -1) 8) GV (SETF (S 2) 6) GV",
     "P\r\n3\r\nR\r\n7\r\n3\r\n5\r\nJ\r\nS\r\n8\r\n8\r\n6\r\n8\r\n"},
    {"a test that is not of two numbers",
     "(DEFUN F (A B) (IF (< A B) A B)) (DEFUN R () (CONS (F \"a\" \"b\") (F T 1))) (R) "
     "(DEFUN Z (A) (IF (NULL A) 1 A)) (DEFUN Q () (CONS (Z 0) (CONS (Z NIL) (Z (- 1 1))))) (Q)",
     nullptr},
    {"an argument that reads a parameter bound before it",
     "(DEFUN E (A B) (IF (< A B) A B)) (SETQ A 9) (DEFUN R () (CONS (E 1 A) (CONS (E 1 (+ A 1)) (E 10 A)))) (R)",
     "E\r\n9\r\nR\r\n(1 1 10)\r\n"},
    {"a parameter named twice", "(DEFUN D (A A) (IF (< A 5) A 0)) (DEFUN R () (CONS (D 1 7) (D 7 1))) (R)",
     "D\r\nR\r\n(0 1)\r\n"},
    {"an argument that names nothing", "(DEFUN F (A B) (IF (< A B) A B)) (DEFUN R () (F 1 NOWHERE)) (R)",
     nullptr},
    {"an argument of a text", "(DEFUN F (A B) (IF (< A B) A B)) (DEFUN R () (F 1 (+ 1 \"X\"))) (R)", nullptr},
    {"an argument out of range", "(DEFUN F (A B) (IF (< A B) A B)) (DEFUN R () (F (* 1E30 1E30) 1)) (R)",
     nullptr},
    {"a part that runs code binds as usual",
     "(DEFUN W (N) (IF (= N 0) 'DONE (W (- N 1)))) (W 50) (DEFUN V (N M) (IF (< N M) (CONS N M) M)) "
     "(DEFUN R () (CONS (V 1 2) (V 3 2))) (R) (DEFUN Q (N) (IF (< N 1) N (PROGN (SETQ N 0) (Q N)))) (Q 5)",
     nullptr},
    {"recursions ending in parameters",
     "(DEFUN FIB (N) (IF (< N 2) N (+ (FIB (- N 1)) (FIB (- N 2))))) (FIB 16) "
     "(DEFUN TAK (X Y Z) (IF (< Y X) (TAKB (TAKB (- X 1) Y Z) (TAKB (- Y 1) Z X) (TAKB (- Z 1) X Y)) Z)) "
     "(DEFUN TAKB (A B C) (IF (< B A) (TAK (TAK (- A 1) B C) (TAK (- B 1) C A) (TAK (- C 1) A B)) C)) "
     "(TAK 12 8 4) (TAK 3 2 1)",
     "FIB\r\n987\r\nTAK\r\nTAKB\r\n5\r\n2\r\n"},
    {"the function or an operator rebound, and the trace",
     "(DEFUN F (A B) (IF (< A B) A B)) (DEFUN R () (F 1 2)) (R) (DEFUN F (A B) (IF (< A B) B A)) (R) "
     "(DEFUN < (A B) NIL) (R) (TRACE (R))",
     nullptr},
};

// The run with in-place answers is the pivot for two others. The first of these differs from it in
// one switch only, so a mismatch there points to the answering step; the second checks against the
// evaluator without compiled forms. EXPECT rather than ASSERT lets the remaining rows run after a
// mismatch.
TEST(CompiledFormsTest, CallsAnsweredBeforeBindingBehaveAsBound) {
  // The chosen part also decides what SETF on a call writes to. With X at 3, (P X 5) picks the
  // parameter A, so SETF of 7 changes only that ended binding and X still prints 3. (S -1) reaches
  // the global GV, so SETF of 8 changes GV itself; (S 2) picks the parameter N, and after SETF of
  // 6 GV still prints 8.
  for (const Case& c : kAnsweredCalls) {
    // Kept in a variable because it is compared up to three times. When a parameter is named
    // twice, the later argument has to win even though nothing is bound: (D 1 7) tests 7 < 5 and
    // gives 0, (D 7 1) tests 1 < 5 and gives 1, hence (0 1).
    const std::string answered = RunWith(true, c.program);
    // An argument may read a parameter bound earlier in the same call, and answering without
    // binding has to respect that. With a global A of 9, the second argument of (E 10 A) is 10,
    // not 9; 10 < 10 is false, so B gives 10. Of the three calls in that row only this one tells
    // the two readings apart, as (E 1 A) and (E 1 (+ A 1)) give 1 either way.
    EXPECT_EQ(answered, RunWith(true, c.program, /*answersInPlace=*/false)) << c.what;
    EXPECT_EQ(answered, RunWith(false, c.program)) << c.what;
    // Comparing a std::string with a null pointer is undefined, so rows without an expected text
    // must skip this check.
    if (c.expected != nullptr) {
      // One run is enough here, as the other two have just been compared with it. In the first row
      // F gives the smaller argument, so with K at 4 the list is 1, 2, 1 + 1 = 2, 3, 3 + 0.5 =
      // 3.5, 2.5 and 4.
      EXPECT_EQ(answered, c.expected) << c.what;
    }
  }
}

// The same steps are counted, so a step budget ends the run at the same
// point with calls answered or bound.
TEST(CompiledFormsTest, CallsAnsweredBeforeBindingCountTheSameSteps) {
  // In the first program R builds (1 3 1 7 8): F gives 1, then 1 + 2; J gives the global GV, which
  // is 1, then the literal 7, and last 7 + 1. Q chooses an unbound name, and S compares a number
  // with a text. The second program adds nested calls through FIB, and (H 0), whose IF has no else
  // part and so gives no number to add to 1.
  const char* const programs[] = {
      "(DEFUN F (A B) (IF (< A B) A B)) (SETQ GV 1) (DEFUN J (N) (IF (< N 0) GV 7)) "
      "(DEFUN R () (CONS (F 1 2) (CONS (+ 1 (F 3 2)) (CONS (J -1) (CONS (J 1) (+ (J 1) (J -1))))))) (R) "
      "(DEFUN U (N) (IF (< N 0) NOWHERE N)) (DEFUN Q () (U -1)) (Q) (DEFUN S () (+ 1 (F 2 \"x\"))) (S)",
      "(DEFUN FIB (N) (IF (< N 2) N (+ (FIB (- N 1)) (FIB (- N 2))))) (FIB 7) "
      "(DEFUN H (N) (IF (> N 0) N)) (DEFUN R () (CONS (H 1) (+ 1 (H 0)))) (R)",
  };
  // No expected text is given, since the output depends on the budget; the two ways are compared
  // only with each other.
  for (const char* program : programs) {
    // Starts at 1 because 0 would lift the limit. Raising the budget by one moves the stop by one
    // step, so many stopping points are tried in turn; once the budget exceeds what a program
    // needs, its full output is compared. With two programs and two runs per budget this makes
    // 1,600 interpreters.
    for (std::uint64_t budget = 1; budget <= 400; ++budget) {
      // The budget turns a step count into visible text. If one way took 29 steps to a result and
      // the other 30, some budget near there would let one print it and stop the other. Compiled
      // forms are on in both runs, so nothing is required here of the evaluator's own count.
      EXPECT_EQ(RunWith(true, program, true, budget), RunWith(true, program, false, budget))
          << program << " with a budget of " << budget;
    }
  }
}

// A function rewritten during its own call must end as it does in the evaluator. In the row whose
// last form changes code, (K 5) calls (G 5), which calls (H 5). H changes the parameter list in
// CODE from (X) to (Y) and still returns its own X, 5; G adds 1, K doubles 6, and the output ends
// in 12.
TEST(CompiledFormsTest, ProgramsBehaveTheSameCompiledOrNot) {
  // The loop rows rest on two rules. A round is finished even after its exit test has come true:
  // with (UNTIL (= K 3)) before (SETQ K (+ K 1)), the round that starts at 3 still adds one and
  // the loop gives 4. The result part of UNTIL comes back as written, not evaluated: (UNTIL (= I
  // 10) I) gives the name I, not 10.
  for (const Case& c : kCases) {
    const std::string compiled = RunWith(true, c.program);
    const std::string evaluated = RunWith(false, c.program);
    EXPECT_EQ(compiled, evaluated) << c.what;
    if (c.expected != nullptr) {
      // In the row that walks lists, L at 5 is an atom whose CDR is expected to be NIL, so that
      // loop ends in its first round with GONE. In the row before it, P counts three elements as 1
      // + 1 + 1 + 0, and doubling gives 6.
      EXPECT_EQ(compiled, c.expected) << c.what;
    }
  }
}

}  // namespace
}  // namespace krelvane
