// The two-operand arithmetic and comparisons, as the operators apply them to
// their arguments' values. The compiled forms (interp/compiled_forms.h) call
// them directly for (OP X Y).
#pragma once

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

// A whole number of magnitude below bound (a power of two no larger than 2^62).
inline bool WholeBelow(double x, double bound) {
  return std::fabs(x) < bound && x == static_cast<double>(static_cast<std::int64_t>(x));
}

// Sums and differences of whole numbers below 2^39 are whole and below 2^40,
// which the stored format's 40-bit significand holds exactly: no rounding.
inline constexpr double kShortcutBound = 549755813888.0;  // 2^39

inline bool CombineNumbers(Interpreter& interp, Fold fold, double accumulator, double number,
                           double& out) {
  if ((fold == Fold::Add || fold == Fold::Subtract) && WholeBelow(accumulator, kShortcutBound) &&
      WholeBelow(number, kShortcutBound)) {
    out = fold == Fold::Add ? accumulator + number : accumulator - number;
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
