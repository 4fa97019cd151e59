#include "interp/library/pair_ops.h"

#include <gtest/gtest.h>

#include <cmath>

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
