// Reclamation, cycles, long lists and nesting: each test fails (wrong output,
// a sanitizer report, growth or a crash) without the mechanism it names.
#include <gtest/gtest.h>

#include <string>

#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/printer.h"
#include "run_helper.h"

namespace krelvane {
namespace {

using lisp_test::RunLines;

#if defined(KRELVANE_SANITIZE)
constexpr std::size_t kDeepStackBytes = std::size_t{768} << 20;  // sanitizer frames are large
#else
constexpr std::size_t kDeepStackBytes = std::size_t{64} << 20;
#endif

class Soundness : public ::testing::Test {
 protected:
  // After every Sweep the store holds exactly what the global bindings reach.
  void ExpectOnlyReachable() { EXPECT_EQ(interp.LiveCellCount(), interp.ReachableCellCount()); }

  Value Global(const char* name) {
    Value v;
    MakeNamed(v, name, ValueKind::Symbol);
    EXPECT_TRUE(interp.EvalSymbol(v));
    interp.lookupDepth = 0;
    return v;
  }

  // A list of n numbers 0..n-1, made in the current form.
  Value NumberList(int n) {
    Value list = NilValue;
    for (int i = n; i-- > 0;) {
      Value x;
      MakeNumber(x, "", i);
      interp.MakeCons(list, x, list);
    }
    return list;
  }

  Interpreter interp;
};

TEST_F(Soundness, ReplacedBindingLeavesSharedCellsAlone) {
  EXPECT_EQ(RunLines(interp, "(SETQ A '(1 (2 3) 4)) (SETQ B A) (SETQ A NIL) B"),
            "(1 (2 3) 4)|(1 (2 3) 4)|NIL|(1 (2 3) 4)");
  ExpectOnlyReachable();
  EXPECT_EQ(RunLines(interp, "(SETQ B 0) B"), "0|0");
  ExpectOnlyReachable();
}

TEST_F(Soundness, RebindingToTheRestKeepsTheRest) {
  RunLines(interp, "(SETQ L '(1 2 3))");
  const std::size_t before = interp.LiveCellCount();
  Value rest = *Global("L").cdr;  // (SETQ L (CDR L))
  interp.Define(rest, Name("L"));
  interp.Sweep();
  EXPECT_EQ(FormatValue(Global("L")), "(2 3)");
  EXPECT_LT(interp.LiveCellCount(), before);  // the first pair went
  ExpectOnlyReachable();
}

// A global set again within one form is written over in its binding cell.
TEST_F(Soundness, GlobalSetAgainInOneFormKeepsWhatOthersShare) {
  EXPECT_EQ(RunLines(interp, "(SETQ L '(1 2 3))"
                             "(PROGN (SETQ L (CDR L)) (SETQ M L) (SETQ L (CDR L)) (SETQ L (CONS 9 L)) (LIST L M))"),
            "(1 2 3)|((9 3) (2 3))");
  ExpectOnlyReachable();
  EXPECT_EQ(RunLines(interp, "(PROGN (SETQ M 0) (SETQ M L) (SETQ L M) (SETF (CAR M) 5) (LIST L M))"),
            "((5 3) (5 3))");
  ExpectOnlyReachable();
  EXPECT_EQ(RunLines(interp, "(PROGN (SETQ L 1) (SETQ L (+ L 1)) (SETQ L L) L)"), "2");
  ExpectOnlyReachable();
  EXPECT_EQ(RunLines(interp, "(PROGN (SETQ X 1) (SETQ X 2) (SETF (SETQ X X) 5))"), "5");
  EXPECT_EQ(RunLines(interp, "X"), "2");
  ExpectOnlyReachable();
}

// The marking walk follows a list along its rest and takes atoms at once:
// elements that are lists, elements shared, a rest that is kept already and
// a pair whose rest is an atom must all survive the Sweep, and nothing else.
TEST_F(Soundness, ListsMadeInAFormKeepEveryKindOfElement) {
  EXPECT_EQ(RunLines(interp,
                     "(SETQ OLD '(8 9)) (SETQ L OLD) (SETQ I 0)"
                     " (LOOP (SETQ E (LIST I \"S\" (LIST I))) (SETQ L (CONS E L)) (SETQ L (CONS E L))"
                     " (SETQ L (CONS I L)) (SETQ I (+ I 1)) (UNTIL (= I 3)))"
                     " (SETQ D (CONS 1 2)) (SETQ E 0)"),
            "(8 9)|(8 9)|0|T|(1 2)|0");
  ExpectOnlyReachable();
  EXPECT_EQ(RunLines(interp, "L D OLD"),
            "(2 (2 S (2)) (2 S (2)) 1 (1 S (1)) (1 S (1)) 0 (0 S (0)) (0 S (0)) 8 9)|(1 2)|(8 9)");
  ExpectOnlyReachable();
}

TEST_F(Soundness, ConsOfAValueWithItselfIsReleasedOnce) {
  RunLines(interp, "(SETQ X '(1 2))");
  Value x = Global("X");
  Value both;
  interp.MakeCons(both, x, x);
  interp.Define(both, Name("Y"));
  interp.Sweep();
  EXPECT_EQ(FormatValue(Global("Y")), "((1 2) 1 2)");
  EXPECT_EQ(RunLines(interp, "(SETQ X 0 Y 0) X"), "0|0");
  ExpectOnlyReachable();
}

TEST_F(Soundness, SetfIntoAKeptBindingKeepsTheNewCells) {
  EXPECT_EQ(RunLines(interp, "(SETQ L 1) (SETF (PROGN L) '(7 8 9)) L"), "1|(7 8 9)|(7 8 9)");
  ExpectOnlyReachable();
  EXPECT_EQ(RunLines(interp, "L"), "(7 8 9)");
}

TEST_F(Soundness, SetfIntoAKeptListKeepsTheNewCells) {
  RunLines(interp, "(SETQ L '(1 2 3))");
  Value l = Global("L");
  Value fresh = NumberList(3);  // made in this form, written into kept cells
  interp.WriteCell(l.car, fresh);
  interp.Sweep();
  EXPECT_EQ(FormatValue(Global("L")), "((0 1 2) 2 3)");
  ExpectOnlyReachable();
}

// A value copied out of a binding that has since ended (its depth released,
// or the binding replaced) names a place no program reads: SETF yields the
// value and writes nothing that any binding or list shows.
TEST_F(Soundness, SetfThroughAnEndedBindingWritesNowhere) {
  EXPECT_EQ(RunLines(interp, "(DEFUN F (X) X) (SETF (F 5) 7)"), "F|7");
  EXPECT_EQ(RunLines(interp, "(SETQ X 1) (SETF (SETQ X X) 5) X"), "1|5|1");
  EXPECT_EQ(RunLines(interp, "(LET ((Y 2)) ((SETF (LET ((Z 3)) (Z)) 4)))"), "4");
  // F's binding cell is released, then handed out again as Z's binding.
  EXPECT_EQ(RunLines(interp, "(SETQ Z 0) (SETF (SETQ Z (F 6)) 8) Z"), "0|8|6");
  EXPECT_EQ(RunLines(interp, "(SETQ L '(1 2)) (SETF (F L) 9) L (SETF (CAR (F L)) 3) L"), "(1 2)|9|(1 2)|3|(3 2)");
  ExpectOnlyReachable();
}

// A DEFUN form copied out of a binding that the definition replaces (or cuts
// off, a parameter of the same name) names that ended binding: SETF on it
// writes nowhere, also once the released cell has been handed out again as a
// new binding. Copied out of any other binding, it names that binding as a
// place.
TEST(SoundnessOfDefun, ADefinitionCopiedFromTheBindingItReplacesNamesAnEndedBinding) {
  struct Case {
    const char* program;
    const char* expected;
    const char* after;  // the next run: nothing was written through the old cell
    const char* expected_after;
  };
  const Case cases[] = {
      {"(SETQ F '(DEFUN F () 1)) (SETQ Z 0) (SETF (SETQ Z (EVAL F)) 5)",
       "(DEFUN F NIL 1)|0|5", "Z F (F)", "F|F|1"},
      {"(PROGN (SETQ F '(DEFUN F () 1)) (SETF (EVAL F) 5))", "5", "F (F)", "F|1"},
      {"(DEFUN H (G) (EVAL G)) (SETQ Z 0) (SETF (SETQ Z (H '(DEFUN G () 1))) 5)",
       "H|0|5", "Z (G)", "G|1"},
      // Copied out of the binding of another name: that cell is still the place.
      {"(SETQ C '(DEFUN G () 1)) (SETF (EVAL C) 7) C", "(DEFUN G NIL 1)|7|7", "(G)", "1"},
  };
  for (const Case& c : cases) {
    Interpreter interp;
    EXPECT_EQ(RunLines(interp, c.program), c.expected) << c.program;
    EXPECT_EQ(RunLines(interp, c.after), c.expected_after) << c.program;
    EXPECT_EQ(interp.LiveCellCount(), interp.ReachableCellCount()) << c.program;
  }
}

TEST_F(Soundness, CyclesAreMeasuredComparedPrintedAndReclaimed) {
  RunLines(interp, "(SETQ C '(1 2 3))");
  Value c = Global("C");
  interp.WriteCell(c.cdr->cdr->cdr, c);  // (SETF (CDR (CDR (CDR C))) C)
  interp.Sweep();
  c = Global("C");
  EXPECT_EQ(ListLength(c), 3);
  EXPECT_TRUE(ListsEqual(c, c));
  EXPECT_EQ(FormatValue(c), "(1 2 3 ...)");
  interp.WriteCell(c.car, c);  // and the first element is the list itself
  interp.Sweep();
  EXPECT_TRUE(ValuesEqual(Global("C"), Global("C")));
  EXPECT_EQ(RunLines(interp, "(SETQ D C) (SETQ C 0 D 0)"), "((...) 2 3 ...)|0");
  ExpectOnlyReachable();
}

TEST_F(Soundness, MillionElementListIsMeasuredComparedPrintedReclaimed) {
  const std::size_t empty = interp.LiveCellCount();
  Value big = NumberList(1000000);
  interp.Define(big, Name("BIG"));
  Value copy = NumberList(1000000);
  EXPECT_TRUE(ListsEqual(big, copy));
  interp.Sweep();
  big = Global("BIG");
  EXPECT_EQ(ListLength(big), 1000000);
  const std::string text = FormatValue(big);
  EXPECT_EQ(text.substr(0, 8), "(0 1 2 3");
  EXPECT_EQ(text.substr(text.size() - 19), " 999999.0000000000)");
  EXPECT_EQ(RunLines(interp, "(SETQ BIG NIL)"), "NIL");
  EXPECT_LE(interp.LiveCellCount(), empty + 1);
  ExpectOnlyReachable();
}

// A Sweep that leaves most of a large pool free gives the memory of the
// chunks that hold no cell in use back; the pool grows again into those
// chunks, and what the globals reach stays intact.
TEST_F(Soundness, ASweepThatFreesMostOfThePoolGivesItsMemoryBack) {
  RunLines(interp, "(SETQ KEEP '(1 2 3))");
  const std::size_t base = interp.Cells().ChunksInUse();
  // Two cells each: about 40 chunks.
  constexpr int kElements = static_cast<int>(CellStore::kChunkCells * 20);
  interp.Define(NumberList(kElements), Name("BIG"));
  interp.Sweep();
  const std::size_t peak = interp.Cells().ChunksInUse();
  ASSERT_GE(peak, base + CellStore::kReturnMinChunks);
  EXPECT_EQ(interp.Cells().ChunksReturned(), 0u);  // most of the pool is in use
  EXPECT_EQ(RunLines(interp, "(SETQ BIG NIL)"), "NIL");
  // Kept: the chunks of what the globals reach, and the newest one.
  EXPECT_LE(interp.Cells().ChunksInUse(), base + 3);
  EXPECT_EQ(interp.Cells().ChunksInUse() + interp.Cells().ChunksReturned(), peak);
  EXPECT_EQ(RunLines(interp, "KEEP"), "(1 2 3)");
  ExpectOnlyReachable();
  interp.Define(NumberList(kElements), Name("BIG"));
  interp.Sweep();
  EXPECT_EQ(ListLength(Global("BIG")), kElements);
  EXPECT_EQ(interp.Cells().ChunksInUse() + interp.Cells().ChunksReturned(), peak);
  EXPECT_EQ(RunLines(interp, "(CAR KEEP) (SETQ BIG NIL) (LIST 4 5)"), "1|NIL|(4 5)");
  ExpectOnlyReachable();
}

TEST_F(Soundness, HundredThousandFormsDoNotGrowMemory) {
  RunLines(interp, "(SETQ X '(1 2 3)) (DEFUN F (A) (LET ((B A)) (B)))");
  const std::size_t before = interp.LiveCellCount();
  std::string program;
  for (int i = 0; i < 100000; ++i) program += "(SETQ X (F '(1 2 3)))\n";
  const std::string out = RunLines(interp, program);
  EXPECT_EQ(out.substr(0, 8), "(1 2 3)|");
  EXPECT_EQ(interp.LiveCellCount(), before);
  ExpectOnlyReachable();
}

TEST_F(Soundness, EndedDepthsReleaseTheirCellsAtOnce) {
  const std::size_t before = interp.LiveCellCount();
  for (int i = 0; i < 1000000; ++i) {
    interp.OpenDepth();
    interp.Define(TrueValue, Name("P"));
    interp.OpenDepth();
    interp.Define(TrueValue, Name("Q"));
    interp.ReleaseDepth();
    interp.ReleaseDepth();
  }
  EXPECT_EQ(interp.LiveCellCount(), before);
  EXPECT_EQ(interp.symbolTable.depthLog.size(), 0u);
}

TEST_F(Soundness, BindingDepthIsNotLimitedTo255) {
  for (int d = 1; d <= 1000; ++d) {
    interp.OpenDepth();
    if (d == 300) interp.Define(TrueValue, Name("DEEP"));
  }
  interp.lookupDepth = 300;
  EXPECT_TRUE(interp.IsBound(Name("DEEP")));
  interp.lookupDepth = 299;
  EXPECT_FALSE(interp.IsBound(Name("DEEP")));
  Value v;
  MakeNamed(v, "DEEP", ValueKind::Symbol);
  EXPECT_TRUE(interp.EvalSymbol(v));
  EXPECT_EQ(interp.lookupDepth, 300);
  for (int d = 1; d <= 1000; ++d) interp.ReleaseDepth();
  EXPECT_FALSE(interp.EvalSymbol(v));
}

TEST_F(Soundness, EndlessRecursionEndsWithError19) {
  EXPECT_EQ(RunLines(interp, "(DEFUN F () (F)) (F) 1"), "F|Error 19");
  EXPECT_EQ(interp.callDepth, 0);
  EXPECT_EQ(RunLines(interp, "(SETQ X '(EVAL X)) (EVAL X)"), "(EVAL X)|Error 19");
  EXPECT_EQ(RunLines(interp, "(DEFUN G () (APPLY G NIL)) (G)"), "G|Error 19");
  EXPECT_EQ(RunLines(interp, "(DEFUN H (X) (MAP H '(1))) (H 1)"), "H|Error 19");
  EXPECT_EQ(RunLines(interp, "(SETQ Y 5) Y"), "5|5");
  ExpectOnlyReachable();
}

TEST_F(Soundness, EndlessRecursionOnTheLargeStackEndsWithError19) {
  std::string out;
  Interpreter::RunDeep(
      [&] { out = RunLines(interp, "(DEFUN F (X) (LET ((Y X)) ((F Y)))) (F 1)"); },
      kDeepStackBytes);
  EXPECT_EQ(out, "F|Error 19");
  EXPECT_GT(interp.peakCallDepth, 100000);
  EXPECT_EQ(interp.callDepth, 0);
  ExpectOnlyReachable();
}

TEST_F(Soundness, CellLimitEndsTheFormWithError20) {
  interp.SetCellLimit(interp.LiveCellCount() + 5000);
  EXPECT_EQ(RunLines(interp, "(SETQ K 1) (LOOP (MAP (LAMBDA (X) (PROGN X)) '(1 2 3))) 2"), "1|Error 20");
  EXPECT_EQ(RunLines(interp, "K"), "1");
  ExpectOnlyReachable();
  // Kept data filling the limit does not stop the form that lets it go.
  interp.SetCellLimit(interp.LiveCellCount() + 5000);
  EXPECT_EQ(RunLines(interp, "(SETQ BIG (MAP (LAMBDA (X) (PROGN X)) '(1 2 3 4 5 6 7 8 9)))"),
            "(1 2 3 4 5 6 7 8 9)");
  interp.SetCellLimit(interp.LiveCellCount() - 1);
  EXPECT_EQ(RunLines(interp, "(SETQ BIG NIL) K"), "NIL|1");
  EXPECT_EQ(RunLines(interp, "(LIST 1 2)"), "(1 2)");
}

}  // namespace
}  // namespace krelvane

namespace krelvane {
namespace {

TEST_F(Soundness, HundredThousandNestedCallsWork) {
  std::string out;
  Interpreter::RunDeep(
      [&] {
        out = RunLines(interp,
                       "(DEFUN DOWN (N) (IF (= N 0) 'BOTTOM (DOWN (- N 1)))) (DOWN 100000)");
      });
  EXPECT_EQ(out, "DOWN|BOTTOM");
  EXPECT_GE(interp.peakCallDepth, 100000);
  ExpectOnlyReachable();
}

TEST_F(Soundness, DeadDepthsDoNotPileUpDuringAForm) {
  RunLines(interp, "(DEFUN FIB (N) (IF (< N 2) N (+ (FIB (- N 1)) (FIB (- N 2)))))");
  // (FIB 20) makes 21891 calls; with their bindings kept to the end of the
  // form it would pass the limit and end with error 20.
  interp.SetCellLimit(interp.LiveCellCount() + 1000);
  EXPECT_EQ(RunLines(interp, "(FIB 20)"), "6765");
}

}  // namespace
}  // namespace krelvane

namespace krelvane {
namespace {

// Walking a kept list of 100,000 elements down by SETQ drops more kept cells
// in one form than the collector lists; it then finds them by a walk of the
// store. What another binding still shares stays, the rest goes.
TEST_F(Soundness, DroppingManyKeptCellsInOneFormReleasesExactlyTheUnreachable) {
  EXPECT_EQ(RunLines(interp,
                     "(SETQ L NIL) (SETQ I 0)"
                     " (LOOP (SETQ L (CONS I L)) (SETQ I (+ I 1)) (UNTIL (= I 100000)))"
                     " (SETQ N 0)"
                     " (LOOP (SETQ L (CDR L)) (SETQ N (+ N 1)) (IF (= N 99997) (SETQ KEEP L))"
                     " (UNTIL (NULL L)))"
                     " KEEP"),
            "NIL|0|T|0|T|(2 1 0)");
  ExpectOnlyReachable();
  EXPECT_EQ(RunLines(interp, "(SETQ KEEP NIL) (LIST 1 2)"), "NIL|(1 2)");
  ExpectOnlyReachable();
}

}  // namespace
}  // namespace krelvane
