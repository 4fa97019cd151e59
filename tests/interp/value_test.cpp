#include "interp/value.h"

#include <gtest/gtest.h>

#include "interp/interpreter.h"

namespace krelvane {
namespace {

TEST(ValueTest, ConstructorsStartFromNil) {
  Value v;
  MakeString(v, "old", "this text is much longer than thirty-two characters");
  MakeNumber(v, "N", 5);
  EXPECT_EQ(v.kind, ValueKind::Number);
  EXPECT_EQ(v.number, 5);
  EXPECT_TRUE(v.text.Empty());
  EXPECT_EQ(v.name.View(), "N");
  EXPECT_EQ(v.transient, 1);
  EXPECT_EQ(v.car, nullptr);
  MakeString(v, "", "0123456789012345678901234567890123456789");
  EXPECT_EQ(v.text.View(), "01234567890123456789012345678901");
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
