// The two-operand arithmetic and comparisons, as the operators apply them to
// their arguments' values. The compiled forms (interp/compiled_forms.h) call
// them directly for (OP X Y).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "interp/value.h"

namespace krelvane {

class Interpreter;

enum class Fold : std::uint8_t { Add, Subtract, Multiply, Divide };

// accumulator (op) number, rounded to the stored format. False, with error 9,
// when the stored format cannot hold the result (or on a division by zero).
bool CombineNumbersInGeneral(Interpreter& interp, Fold fold, double accumulator, double number,
                             double& out);

// True when r, a result of stored reals rounded once to double, is the
// result of the stored format too: its significand has no bit past the 40th
// and its magnitude lies well inside the stored range (or it is zero). The
// exact result then lies within half a unit of double precision of r, far
// closer to r than to any halfway point of the stored format, so rounding
// it once, from extended precision, gives r as well. (A zero from stored
// operands is exact: their sums, products and quotients never underflow in
// double precision.)
inline bool StoredAsItIs(double r) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(r);
  const std::uint64_t biased = (bits >> 52) & 0x7FF;
  // Exponents 2^-127 .. 2^125: one binade in from either end of the range.
  return (bits & 0x1FFF) == 0 && (biased - (1023 - 127) <= 125 + 127 || (bits << 1) == 0);
}

inline bool CombineNumbers(Interpreter& interp, Fold fold, double accumulator, double number,
                           double& out) {
  double r = 0;
  switch (fold) {
    case Fold::Add: r = accumulator + number; break;
    case Fold::Subtract: r = accumulator - number; break;
    case Fold::Multiply: r = accumulator * number; break;
    case Fold::Divide:
      if (number == 0) return CombineNumbersInGeneral(interp, fold, accumulator, number, out);
      r = accumulator / number;
      break;
  }
  if (StoredAsItIs(r)) [[likely]] {
    out = r;
    return true;
  }
  return CombineNumbersInGeneral(interp, fold, accumulator, number, out);
}

enum class PairTest : std::uint8_t { Greater, Less, GreaterEqual, LessEqual, Equal, NotEqual };

// What the comparison operator gives for two values: 1 (true), 0 (false), or
// -1 after setting the error (kinds differ, or not orderable).
int TestValuesInGeneral(Interpreter& interp, PairTest test, const Value& first, const Value& second);

// The comparison of two numbers: 1 (true) or 0.
inline int CompareNumbers(PairTest test, double a, double b) {
  switch (test) {
    case PairTest::Greater: return a > b ? 1 : 0;
    case PairTest::Less: return a < b ? 1 : 0;
    case PairTest::GreaterEqual: return a >= b ? 1 : 0;
    case PairTest::LessEqual: return a <= b ? 1 : 0;
    case PairTest::Equal: return a == b ? 1 : 0;
    case PairTest::NotEqual: return a == b ? 0 : 1;
  }
  return 0;
}

inline int TestValues(Interpreter& interp, PairTest test, const Value& first, const Value& second) {
  if (first.kind != ValueKind::Number || second.kind != ValueKind::Number)
    return TestValuesInGeneral(interp, test, first, second);
  return CompareNumbers(test, first.number, second.number);
}

}  // namespace krelvane
