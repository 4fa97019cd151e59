#include "interp/library/arguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ios>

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

// Extended values are rounded once, straight to the 40-bit significand. The
// first cases lie just past a halfway point of the stored format by less than
// half a double's last place: through double they would land on the halfway
// point and round to even, the wrong way.
TEST(RoundExtended, RoundsOnceToTheNearestStoredValue) {
  const long double half = std::ldexp(1.0L, -40);   // half a last place of 1
  const long double past = std::ldexp(1.0L, -55);   // below half a double's last place
  const long double unit = std::ldexp(1.0L, -39);   // a last place of 1
  struct Case {
    long double x;
    double expected;
  } cases[] = {
      {1 + half + past, static_cast<double>(1 + unit)},
      {-(1 + half + past), static_cast<double>(-(1 + unit))},
      {1 + half - past, 1.0},
      {1 + unit + half - past, static_cast<double>(1 + unit)},  // through double: up to 1 + 2 units
      {1 + half, 1.0},                                      // a true halfway point: to even
      {1 + unit + half, static_cast<double>(1 + 2 * unit)},  // halfway, odd below: up
      {200 + std::ldexp(1.0L, -33) + std::ldexp(1.0L, -48), 200 + std::ldexp(1.0, -32)},
      {0.0L, 0.0},
      {static_cast<long double>(kSmallestReal), kSmallestReal},
      {static_cast<long double>(kSmallestReal) / 4, 0.0},
      {static_cast<long double>(kLargestReal), kLargestReal},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundExtended(c.x), c.expected) << static_cast<double>(c.x);
  }
  EXPECT_TRUE(std::signbit(RoundExtended(-0.0L)));
  // Beyond the largest stored magnitude the value is left for the caller to refuse.
  EXPECT_GT(RoundExtended(std::ldexp(1.0L, 127)), kLargestReal);
  EXPECT_TRUE(std::isinf(RoundExtended(std::ldexp(1.0L, 2000))));
}

// The plain way to round an extended value once: scale its significand to 40
// bits and round that to the nearest integer (halves to even).
long double RoundSignificandDirectly(long double x) {
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(x), &exponent);
  return std::copysign(std::ldexp(std::nearbyint(std::ldexp(fraction, 40)), exponent - 40), x);
}

// Around every halfway point of the stored format, at distances on both sides
// from below the extended format's last place to beyond a double's, the result
// is what rounding the extended value directly gives.
TEST(RoundExtended, AgreesWithRoundingTheExtendedValueDirectly) {
  std::uint64_t state = 12345;
  auto next_bits = [&state] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state >> 24;
  };
  int tried = 0;
  for (int i = 0; i < 2000; ++i) {
    // A stored value in [1, 2), scaled by a power of two within the range.
    const long double stored = 1 + std::ldexp(static_cast<long double>(next_bits() & ((1u << 30) - 1)), -39) +
                               std::ldexp(static_cast<long double>(next_bits() & 511), -39 + 30);
    const int scale = static_cast<int>(next_bits() % 200) - 100;
    const long double halfway = std::ldexp(stored + std::ldexp(1.0L, -40), scale);
    for (int offset = 0; offset <= 16; ++offset) {
      for (int sign : {1, -1}) {
        const long double x = halfway + sign * std::ldexp(1.0L, scale - 64 + offset);
        for (long double value : {x, -x}) {
          ++tried;
          ASSERT_EQ(RoundExtended(value), static_cast<double>(RoundSignificandDirectly(value)))
              << std::hexfloat << static_cast<double>(value);
        }
      }
    }
  }
  EXPECT_GT(tried, 0);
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
