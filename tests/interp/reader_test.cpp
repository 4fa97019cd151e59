#include <gtest/gtest.h>

#include <string>

#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/printer.h"

namespace krelvane {
namespace {

// Reads the first form of text; returns its printed form, "Nil" for a Nil
// value, or "Error n".
std::string ReadFirst(Interpreter& interp, const std::string& text) {
  interp.Source().SetText(text);
  interp.Source().SkipBlanks();
  Value v = NilValue;
  if (!interp.ReadForm(v)) return "Error " + std::to_string(ErrorNumber(interp.LastError()));
  if (v.kind == ValueKind::Nil) return "Nil";
  return FormatValue(v);
}

struct ReadCase {
  const char* source;
  const char* printed;
};

class ReaderCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReaderCases, ReadsAs) {
  Interpreter interp;
  EXPECT_EQ(ReadFirst(interp, GetParam().source), GetParam().printed) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, ReaderCases,
    ::testing::Values(
        ReadCase{"(+ 1 2)", "(+ 1 2)"}, ReadCase{"( + 1 2 )", "(+ 1 2)"},
        ReadCase{"(+\r\n 1\r\n 2)", "(+ 1 2)"}, ReadCase{"()", "Nil"}, ReadCase{"( )", "Nil"},
        ReadCase{"(A ())", "(A NIL)"}, ReadCase{"'A", "(QUOTE A)"},
        ReadCase{"'(1 2)", "(QUOTE 1 2)"}, ReadCase{"'()", "(QUOTE)"},
        ReadCase{"\"abc\"", "abc"}, ReadCase{"\"\"abc\"", "\"abc"},
        ReadCase{"\"0123456789012345678901234567890123456789\"", "01234567890123456789012345678901"},
        ReadCase{"-5", "-5"}, ReadCase{"-.5", "-0.5000000000"}, ReadCase{"-", "-"},
        ReadCase{"-A", "-A"}, ReadCase{"1.2.3", "0"}, ReadCase{".", "0"}, ReadCase{"5.", "5"},
        ReadCase{".5", "0.5000000000"}, ReadCase{"+5", "+5"}, ReadCase{"A.B", "A.B"},
        ReadCase{"abc", "ABC"}, ReadCase{"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOP"},
        ReadCase{"[x]", "[X]"}, ReadCase{"(A\"x\")", "(A X)"}, ReadCase{"(1E5)", "(1 5)"},
        ReadCase{"2X", "2"}, ReadCase{"(A ; note\r\nB)", "(A NIL)"},
        ReadCase{"(DEFUN F (X)\r\n; c\r\n(+ X 1))", "(DEFUN F (X) NIL (+ X 1))"},
        ReadCase{"(A # B)", "(A NIL B)"}, ReadCase{"( 1 2", "Error 1"}, ReadCase{")", "Error 2"},
        ReadCase{"')", "Error 2"}, ReadCase{"\"abc", "Error 3"}, ReadCase{"'X", "(QUOTE X)"},
        ReadCase{"'", "(QUOTE)"}, ReadCase{"; only a comment", "Nil"},
        ReadCase{"1234567890123456789012345678901234567890", " 1.70141183460314489E+0038"}));

// A literal is rounded once, to the nearest value of the stored format. Each
// of these lies just past a halfway point of the stored format and below the
// double nearest to it, so read as a double first it rounds the wrong way.
TEST(ReaderTest, NumbersAreRoundedOnceToTheNearestStoredValue) {
  struct Case {
    const char* source;
    double stored;
  };
  for (const Case& c : {Case{"1.00017742", 1.0001774200009095}, Case{"-1.00017742", -1.0001774200009095},
                        Case{"0.5", 0.5}, Case{"32767", 32767.0}}) {
    Interpreter interp;
    interp.Source().SetText(c.source);
    interp.Source().SkipBlanks();
    Value v = NilValue;
    ASSERT_TRUE(interp.ReadForm(v)) << c.source;
    ASSERT_EQ(v.kind, ValueKind::Number) << c.source;
    EXPECT_EQ(static_cast<double>(v.number), c.stored) << c.source;
  }
}

TEST(ReaderTest, CurrentCharacterAfterAtomIsTheNextOne) {
  Interpreter interp;
  interp.Source().SetText("ABC)");
  interp.Source().SkipBlanks();
  Value v = NilValue;
  ASSERT_TRUE(interp.ReadForm(v));
  EXPECT_EQ(interp.Source().Current(), ')');
}

TEST(ReaderTest, ReadsAListOfAHundredThousandElements) {
  Interpreter interp;
  std::string text = "(";
  for (int i = 0; i < 100000; ++i) text += "1 ";
  text += ")";
  interp.Source().SetText(text);
  interp.Source().SkipBlanks();
  Value v = NilValue;
  ASSERT_TRUE(interp.ReadForm(v));
  EXPECT_EQ(ListLength(v), 100000);
}

TEST(ReaderTest, DeepNestingEndsWithRecursionError) {
  Interpreter interp;
  std::string text(1000000, '(');
  interp.Source().SetText(text);
  interp.Source().SkipBlanks();
  Value v = NilValue;
  EXPECT_FALSE(interp.ReadForm(v));
  EXPECT_EQ(interp.LastError(), kErrorRecursionTooDeep);
  interp.Sweep();
  EXPECT_EQ(interp.LiveCellCount(), interp.ReachableCellCount());
}

}  // namespace
}  // namespace krelvane
