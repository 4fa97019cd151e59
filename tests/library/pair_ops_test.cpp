#include "interp/library/pair_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ios>

#include "interp/interpreter.h"

namespace krelvane {
namespace {

// The shortcut for sums and differences of whole numbers must give exactly
// what the general path gives, up to and across its bounds.
TEST(CombineNumbersTest, WholeNumberShortcutAgreesWithTheGeneralPath) {
  const double values[] = {0.0,           -0.0,           1.0,
                           -1.0,          1073741824.0,   549755813887.0,
                           549755813888.0, 549755813889.0, -549755813888.0,
                           -549755813889.0, 1099511627775.0, 1099511627776.0,
                           2.5,           -7.75};
  Interpreter interp;
  for (double a : values) {
    for (double b : values) {
      for (Fold fold : {Fold::Add, Fold::Subtract}) {
        double quick = 0;
        double general = 0;
        ASSERT_TRUE(CombineNumbers(interp, fold, a, b, quick));
        ASSERT_TRUE(CombineNumbersInGeneral(interp, fold, a, b, general));
        EXPECT_EQ(quick, general) << a << (fold == Fold::Add ? " + " : " - ") << b;
        EXPECT_EQ(std::signbit(quick), std::signbit(general)) << a << " and " << b;
      }
    }
  }
}

// Each step of a fold is rounded once, from the extended result straight to
// the stored format. The exact results here lie just past a halfway point of
// the stored format; rounding through double first turns each into the
// halfway point and rounds it to even, one last place short.
TEST(CombineNumbersTest, ResultIsRoundedOnceFromExtendedPrecision) {
  const double half = std::ldexp(1.0, -40);
  const double past = std::ldexp(1.0, -55);
  const double unit = std::ldexp(1.0, -39);
  const double b = std::ldexp(1.0, -33) * (1 + std::ldexp(1.0, -15));
  struct Case {
    Fold fold;
    double a, b, expected;
  } cases[] = {
      {Fold::Add, 1, half + past, 1 + unit},
      {Fold::Add, 200, b, 200 + std::ldexp(1.0, -32)},
      {Fold::Subtract, 1 + unit, half - past, 1 + unit},
      {Fold::Subtract, 200, -b, 200 + std::ldexp(1.0, -32)},
      {Fold::Multiply, 256 + std::ldexp(1.0, -12), 1 + std::ldexp(1.0, -20) + std::ldexp(1.0, -35),
       256 * (1 + std::ldexp(1.0, -19) + std::ldexp(1.0, -35) + unit)},
      {Fold::Divide, 2097152, 12483, 168.00064087170176208},
  };
  Interpreter interp;
  for (const Case& c : cases) {
    double got = 0;
    ASSERT_TRUE(CombineNumbersInGeneral(interp, c.fold, c.a, c.b, got));
    EXPECT_EQ(got, c.expected) << std::hexfloat << c.a << " op " << static_cast<int>(c.fold) << " "
                               << c.b << " gave " << got;
  }
}

// Two numbers compared by the shortcut and by the general comparison agree.
TEST(CombineNumbersTest, NumberComparisonShortcutAgreesWithTheGeneralPath) {
  const double values[] = {0.0, -0.0, 1.0, -1.0, 2.5, 1e30};
  Interpreter interp;
  for (double a : values) {
    for (double b : values) {
      Value x;
      Value y;
      MakeNumber(x, "", a);
      MakeNumber(y, "", b);
      for (PairTest test : {PairTest::Greater, PairTest::Less, PairTest::GreaterEqual,
                            PairTest::LessEqual, PairTest::Equal, PairTest::NotEqual}) {
        EXPECT_EQ(TestValues(interp, test, x, y), TestValuesInGeneral(interp, test, x, y))
            << a << " " << static_cast<int>(test) << " " << b;
      }
    }
  }
}

}  // namespace
}  // namespace krelvane
