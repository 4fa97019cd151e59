#include "interp/printer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "interp/interpreter.h"

namespace krelvane {
namespace {

struct NumberCase {
  double value;
  const char* text;
};

class NumberFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormat, Prints) {
  EXPECT_EQ(FormatNumber(RoundReal(GetParam().value)), GetParam().text) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormat,
    ::testing::Values(NumberCase{3, "3"}, NumberCase{-5, "-5"}, NumberCase{0, "0"},
                      NumberCase{-0.0, "0"}, NumberCase{32767, "32767"},
                      NumberCase{32768, "32768.0000000000"}, NumberCase{-40000, "-40000"},
                      NumberCase{-100000, "-100000"}, NumberCase{-2147483648.0, "-2147483648"},
                      NumberCase{-2147483649.0, "-2147483649.0000000000"},
                      NumberCase{2.5, "2.5000000000"}, NumberCase{0.1, "0.1000000000"},
                      NumberCase{-0.25, "-0.2500000000"}, NumberCase{1.0 / 3, "0.3333333333"},
                      NumberCase{2.0 / 3, "0.6666666667"}, NumberCase{1e-11, "0.0000000000"},
                      NumberCase{-1e-11, "-0.0000000000"}, NumberCase{0.99999999999, "1.0000000000"},
                      NumberCase{1e35, "99999999999936208000000000000000"},
                      NumberCase{std::ldexp(1.0, 120), " 1.32922799578491587E+0036"},
                      NumberCase{-std::ldexp(1.0, 124), "-2.12676479325586540E+0037"}));

TEST(PrinterTest, UnstorableNumbersPrintAsTheirStoredForm) {
  EXPECT_EQ(FormatNumber(HUGE_VAL), " 1.70141183460314489E+0038");
  EXPECT_EQ(FormatNumber(-HUGE_VAL), "-1.70141183460314489E+0038");
  EXPECT_EQ(FormatNumber(std::nan("")), "0");
}

TEST(PrinterTest, AtomsAndLists) {
  Interpreter interp;
  Value v;
  EXPECT_EQ(FormatValue(NilValue), "NIL");
  EXPECT_EQ(FormatValue(TrueValue), "T");
  EXPECT_EQ(FormatValue(FalseValue), "NIL");
  MakeString(v, "", "Hi there");
  EXPECT_EQ(FormatValue(v), "Hi there");
  Value one, two, inner;
  MakeNumber(one, "", 1);
  MakeNumber(two, "", 2);
  interp.MakeCons(inner, two, NilValue);
  Value list;
  interp.MakeCons(list, inner, NilValue);
  interp.MakeCons(list, one, list);
  EXPECT_EQ(FormatValue(list), "(1 (2))");
  Value improper;
  interp.MakeCons(improper, one, two);
  EXPECT_EQ(FormatValue(improper), "(1 2)");
}

TEST(PrinterTest, CyclesPrintAsEllipsis) {
  Interpreter interp;
  Value one, list;
  MakeNumber(one, "", 1);
  interp.MakeCons(list, one, NilValue);
  interp.MakeCons(list, one, list);  // (1 1)
  // Last rest cell points back at the whole list: (1 1 1 1 ...).
  interp.WriteCell(list.cdr->cdr, list);
  EXPECT_EQ(FormatValue(list), "(1 1 ...)");
  // First element is the list itself.
  interp.WriteCell(list.car, list);
  EXPECT_EQ(FormatValue(*list.car), "((...) 1 ...)");
}

TEST(PrinterTest, SharedElementsPrintTwice) {
  Interpreter interp;
  Value a, inner, outer;
  MakeNumber(a, "", 7);
  interp.MakeCons(inner, a, NilValue);
  interp.MakeCons(outer, inner, inner);
  EXPECT_EQ(FormatValue(outer), "((7) 7)");
}

TEST(PrinterTest, DeepNestingPrintsIteratively) {
  Interpreter interp;
  Value v = NilValue;
  for (int i = 0; i < 200000; ++i) {
    Value outer;
    interp.MakeCons(outer, v, NilValue);
    v = outer;
  }
  const std::string text = FormatValue(v);
  EXPECT_EQ(text.size(), 200000u * 2 + 3);
}

}  // namespace
}  // namespace krelvane
