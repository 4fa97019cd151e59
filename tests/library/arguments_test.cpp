#include "interp/library/arguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace krelvane {
namespace {

// The shortcut must agree with RoundReal everywhere, the sign of zero included.
TEST(StoredReal, AgreesWithRoundReal) {
  const double cases[] = {0.0,     -0.0,   1.0,     -7.0,    32767.0, 1e12,    1099511627776.0,
                          0.1,     1.0 / 3, -2.5e-7, 1e300,   -1e300,  1e-300,  kLargestReal,
                          kSmallestReal, kSmallestReal / 2, std::nextafter(kLargestReal, 1e308),
                          4503599627370497.0};
  for (double x : cases) {
    const double expected = RoundReal(x);
    const double got = StoredReal(x);
    EXPECT_EQ(got, expected) << x;
    EXPECT_EQ(std::signbit(got), std::signbit(expected)) << x;
  }
}

TEST(RoundToInt32, HalvesGoToEvenAndRangeIsChecked) {
  struct Case {
    double x;
    bool fits;
    std::int32_t value;
  } cases[] = {
      {0.5, true, 0},          {1.5, true, 2},   {2.5, true, 2},          {-2.5, true, -2},
      {2.6, true, 3},          {-0.4, true, 0},  {2147483647.0, true, 2147483647},
      {-2147483648.0, true, INT32_MIN},          {2147483647.5, false, 0}, {-2147483649.0, false, 0},
      {1e20, false, 0},
  };
  for (const Case& c : cases) {
    std::int32_t value = 0;
    EXPECT_EQ(RoundToInt32(c.x, value), c.fits) << c.x;
    if (c.fits) {
      EXPECT_EQ(value, c.value) << c.x;
    }
  }
}

}  // namespace
}  // namespace krelvane
