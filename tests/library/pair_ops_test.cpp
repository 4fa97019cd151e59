#include "interp/library/pair_ops.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ios>
#include <random>
#include <vector>

#include "interp/interpreter.h"

namespace krelvane {
namespace {

// The shortcut (a result of double precision taken as it is when it is of
// the stored format already) must give exactly what the general path gives,
// for every operation: at the bounds of the old whole-number shortcut, near
// the ends of the stored range, for results on either side of a halfway
// point, and for random stored reals of every size.
TEST(CombineNumbersTest, ShortcutAgreesWithTheGeneralPath) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                2.0,
                                3.0,
                                1073741824.0,
                                549755813887.0,
                                549755813888.0,
                                549755813889.0,
                                -549755813888.0,
                                -549755813889.0,
                                1099511627775.0,
                                1099511627776.0,
                                2.5,
                                -7.75,
                                0.1,
                                1.0 / 3.0,
                                1 + std::ldexp(1.0, -39),
                                std::ldexp(1.0, -40),
                                std::ldexp(1.0, -128),
                                std::ldexp(1.0, -127),
                                std::ldexp(1.0, 126),
                                std::ldexp(1.0, 125),
                                kLargestReal,
                                -kLargestReal};
  std::mt19937_64 random(20261226);
  for (int i = 0; i < 400; ++i) {
    const double significand = std::uniform_real_distribution<double>(1.0, 2.0)(random);
    const int exponent = std::uniform_int_distribution<int>(i % 2 == 0 ? -12 : -128, i % 2 == 0 ? 45 : 126)(random);
    const double x = RoundReal(std::ldexp(significand, exponent));
    values.push_back(i % 3 == 0 ? -x : x);
    values.push_back(std::nearbyint(x));
  }
  Interpreter interp;
  const char* names[] = {" + ", " - ", " * ", " / "};
  for (double a : values) {
    for (double b : values) {
      for (Fold fold : {Fold::Add, Fold::Subtract, Fold::Multiply, Fold::Divide}) {
        double quick = 0;
        double general = 0;
        const bool quickOk = CombineNumbers(interp, fold, a, b, quick);
        const bool generalOk = CombineNumbersInGeneral(interp, fold, a, b, general);
        ASSERT_EQ(quickOk, generalOk) << std::hexfloat << a << names[static_cast<int>(fold)] << b;
        if (!quickOk) continue;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(general))
            << std::hexfloat << a << names[static_cast<int>(fold)] << b << " gave " << quick << ", not "
            << general;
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
