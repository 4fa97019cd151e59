#include "interp/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "interp/interpreter.h"

namespace krelvane {
namespace {

TEST(ValueTest, ConstructorsStartFromNil) {
  Value v;
  MakeString(v, "old", "this text is much longer than thirty-two characters");
  MakeNumber(v, "N", 5);
  EXPECT_EQ(v.kind, ValueKind::Number);
  EXPECT_EQ(v.number, 5);
  EXPECT_TRUE(v.TextView().empty());
  EXPECT_EQ(v.name.View(), "N");
  EXPECT_FALSE(v.truth);
  EXPECT_EQ(v.car, nullptr);
  MakeString(v, "", "0123456789012345678901234567890123456789");
  EXPECT_EQ(v.TextView(), "01234567890123456789012345678901");
}

// The number field keeps the stored 6-byte format: whatever double is
// written, what reads back is that double rounded by RoundReal, the sign of
// zero included, and copies of the record carry it unchanged.
TEST(ValueTest, NumberFieldHoldsTheStoredFormat) {
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          -2.5,
                          0.1,
                          1099511627777.0,  // 2^40 + 1: one bit more than the format holds
                          123456789012345.0,
                          kLargestReal,
                          -kLargestReal,
                          kSmallestReal,
                          kSmallestReal / 3,
                          1e39,
                          -1e39,
                          std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          3.0e-39};
  for (double x : cases) {
    Value v;
    v.number = x;
    const Value copy = v;
    const double expected = RoundReal(x);
    EXPECT_EQ(static_cast<double>(copy.number), expected) << x;
    EXPECT_EQ(std::signbit(static_cast<double>(copy.number)), std::signbit(expected)) << x;
  }
}

// Marks are 16 bits: after 65,536 new walks a cell marked long ago must not
// count as marked again.
TEST(ValueTest, OldMarksDoNotReturnWhenTheEpochWraps) {
  CellStore store;
  CellRef c = store.Allocate(NilValue, CellState::Old);
  store.NewEpoch();
  EXPECT_TRUE(store.TestAndMark(c));
  EXPECT_TRUE(store.IsMarked(c));
  for (int i = 0; i < 65536; ++i) {
    store.NewEpoch();
    EXPECT_FALSE(store.IsMarked(c)) << "after " << i + 1 << " walks";
    if (store.IsMarked(c)) break;
  }
  EXPECT_TRUE(store.TestAndMark(c));
  store.Release(c);
}

TEST(ValueTest, IntPowerWrapsAt32Bits) {
  EXPECT_EQ(IntPower(2, 10), 1024);
  EXPECT_EQ(IntPower(0, 0), 1);
  EXPECT_EQ(IntPower(-3, 3), -27);
  EXPECT_EQ(IntPower(2, 31), INT32_MIN);
  EXPECT_EQ(IntPower(2, 32), 0);
}

}  // namespace
}  // namespace krelvane
