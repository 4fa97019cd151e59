// + - * / % POWER SQRT SIN COS TAN ASIN ACOS ATAN RAND RND.
//
// Reals are computed in extended precision and each result is rounded once,
// straight to the stored format (RoundExtended). A result that the stored format cannot hold
// (beyond its largest magnitude, or no real at all: division by zero, the square
// root of a negative number, an angle function outside its domain) ends the form
// with error 9, as does an operand of an integer operator beyond 32 bits.
#include <cmath>
#include <cstdint>

#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"
#include "interp/library/library.h"
#include "interp/library/pair_ops.h"

namespace krelvane {

namespace {

// An extended result rounded to the stored format, or false when the stored
// format cannot hold it (beyond the largest magnitude, or no real at all).
bool StoredFromExtended(long double x, double& stored) {
  stored = RoundExtended(x);
  return std::fabs(stored) <= kLargestReal;
}

bool StoreReal(Interpreter& interp, Value& form, long double x) {
  double stored = 0;
  if (!StoredFromExtended(x, stored)) return Fail(interp, kErrorNotNumber);
  SetStoredNumber(form, stored);
  return true;
}

// A whole number of magnitude below bound (a power of two no larger than 2^62).
bool WholeBelow(double x, double bound) {
  return std::fabs(x) < bound && x == static_cast<double>(static_cast<std::int64_t>(x));
}

// Whole numbers below 2^50 in magnitude add and subtract exactly in double
// precision, and below 2^26 they multiply exactly.
constexpr double kExactSumBound = 1125899906842624.0;  // 2^50
constexpr double kExactFactorBound = 67108864.0;       // 2^26

}  // namespace

bool CombineNumbersInGeneral(Interpreter& interp, Fold fold, double accumulator, double number,
                             double& out) {
  if (fold != Fold::Divide && WholeBelow(accumulator, kExactSumBound) &&
      WholeBelow(number, kExactSumBound) &&
      (fold != Fold::Multiply ||
       (WholeBelow(accumulator, kExactFactorBound) && WholeBelow(number, kExactFactorBound)))) {
    // Exact in double precision, so the same as in extended precision.
    const double exact = fold == Fold::Add        ? accumulator + number
                         : fold == Fold::Subtract ? accumulator - number
                                                  : accumulator * number;
    out = StoredReal(exact);
    return true;
  }
  const long double left = accumulator;
  const long double right = number;
  long double result = 0;
  switch (fold) {
    case Fold::Add: result = left + right; break;
    case Fold::Subtract: result = left - right; break;
    case Fold::Multiply: result = left * right; break;
    case Fold::Divide:
      if (right == 0) return Fail(interp, kErrorNotNumber);
      result = left / right;
      break;
  }
  if (!StoredFromExtended(result, out)) return Fail(interp, kErrorNotNumber);
  return true;
}

namespace {

// The folds: each argument is evaluated and tested in turn, the accumulator is
// always the left operand, and a single argument comes back unchanged. With no
// argument at all the result is the operation's identity (0 for + and -, 1 for
// * and /).
bool FoldNumbers(Interpreter& interp, Value& form, Fold fold) {
  double accumulator = 0;
  if (const PlainPair pair = PlainPairOf(form)) {
    // The common (OP X Y) with a number or symbol on each side: no argument
    // list to measure and nothing that could move the operands.
    double number = 0;
    if (!NumberOf(interp, *pair.first, form, accumulator) ||
        !NumberOf(interp, *pair.second, form, number) ||
        !CombineNumbers(interp, fold, accumulator, number, accumulator)) {
      return false;
    }
    SetStoredNumber(form, accumulator);
    return true;
  }
  Arguments args(form);
  accumulator = (fold == Fold::Add || fold == Fold::Subtract) ? 0.0 : 1.0;
  bool first = true;
  while (const Value* argument = args.Next()) {
    double number = 0;
    if (!NumberOf(interp, *argument, form, number)) return false;
    if (first) {
      accumulator = number;
      first = false;
      continue;
    }
    if (!CombineNumbers(interp, fold, accumulator, number, accumulator)) return false;
  }
  // The accumulator always holds a stored real (an operand's, or one rounded
  // above), so it goes into the result without another rounding.
  SetStoredNumber(form, accumulator);
  return true;
}

// Evaluates the one argument a real function reads: error 5 when there is none,
// error 9 when its value is not a number.
bool EvalRealArgument(Interpreter& interp, Arguments& args, long double& x) {
  Value operand;
  if (!EvalNextArgument(interp, args, operand)) return false;
  if (operand.kind != ValueKind::Number) return Fail(interp, kErrorNotNumber);
  x = operand.number;
  return true;
}

using RealFunction = bool (*)(long double x, long double& result);

// SIN, COS, TAN, ASIN, ACOS, ATAN read their first argument only and leave the
// others unevaluated; a form without any argument is a wrong argument count.
bool ApplyRealFunction(Interpreter& interp, Value& form, RealFunction function) {
  Arguments args(form);
  long double x = 0;
  if (!EvalRealArgument(interp, args, x)) return false;
  long double result = 0;
  if (!function(x, result)) return Fail(interp, kErrorNotNumber);
  return StoreReal(interp, form, result);
}

constexpr long double kHalfPi = 1.570796326794896619231321691639751442L;

bool Sine(long double x, long double& r) {
  r = std::sin(x);
  return true;
}
bool Cosine(long double x, long double& r) {
  r = std::cos(x);
  return true;
}
bool Tangent(long double x, long double& r) {
  const long double c = std::cos(x);
  if (c == 0) return false;
  r = std::sin(x) / c;
  return true;
}
bool Arctangent(long double x, long double& r) {
  r = std::atan(x);
  return true;
}
// arctan(x / sqrt(1 - x*x)): the arc sine inside (-1, 1); at +-1, where the
// formula divides by zero, its limit +-pi/2; beyond them no real.
bool Arcsine(long double x, long double& r) {
  const long double rest = 1 - x * x;
  if (rest < 0) return false;
  r = rest == 0 ? std::copysign(kHalfPi, x) : std::atan(x / std::sqrt(rest));
  return true;
}
// arctan(sqrt(1 - x*x) / x): the arc cosine for 0 < x <= 1 and the arc cosine
// minus pi for -1 <= x < 0; at 0, where the formula divides by zero, pi/2 (the
// arc cosine of 0); beyond +-1 no real.
bool Arccosine(long double x, long double& r) {
  const long double rest = 1 - x * x;
  if (rest < 0) return false;
  r = x == 0 ? kHalfPi : std::atan(std::sqrt(rest) / x);
  return true;
}

// Evaluates both arguments of % or POWER (both before testing either kind) and
// rounds them to 32-bit integers.
bool EvalTwoIntegers(Interpreter& interp, Value& form, std::int32_t& a, std::int32_t& b) {
  Arguments args(form);
  if (args.Count() != 2) return Fail(interp, kErrorArgumentCount);
  Value first, second;
  if (!EvalNextArgument(interp, args, first)) return false;
  if (!EvalNextArgument(interp, args, second)) return false;
  if (first.kind != ValueKind::Number || second.kind != ValueKind::Number) {
    return Fail(interp, kErrorNotNumber);
  }
  if (!RoundToInt32(first.number, a) || !RoundToInt32(second.number, b)) {
    return Fail(interp, kErrorNotNumber);
  }
  return true;
}

std::int16_t Low16Signed(std::int32_t x) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(x) & 0xFFFFu));
}

}  // namespace

bool OpAdd(Interpreter& interp, Value& form) { return FoldNumbers(interp, form, Fold::Add); }
bool OpSubtract(Interpreter& interp, Value& form) { return FoldNumbers(interp, form, Fold::Subtract); }
bool OpMultiply(Interpreter& interp, Value& form) { return FoldNumbers(interp, form, Fold::Multiply); }
bool OpDivide(Interpreter& interp, Value& form) { return FoldNumbers(interp, form, Fold::Divide); }

bool OpSin(Interpreter& interp, Value& form) { return ApplyRealFunction(interp, form, Sine); }
bool OpCos(Interpreter& interp, Value& form) { return ApplyRealFunction(interp, form, Cosine); }
bool OpTan(Interpreter& interp, Value& form) { return ApplyRealFunction(interp, form, Tangent); }
bool OpAsin(Interpreter& interp, Value& form) { return ApplyRealFunction(interp, form, Arcsine); }
bool OpAcos(Interpreter& interp, Value& form) { return ApplyRealFunction(interp, form, Arccosine); }
bool OpAtan(Interpreter& interp, Value& form) { return ApplyRealFunction(interp, form, Arctangent); }

bool OpSqrt(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 1) return Fail(interp, kErrorArgumentCount);
  long double x = 0;
  if (!EvalRealArgument(interp, args, x)) return false;
  if (x < 0) return Fail(interp, kErrorNotNumber);
  return StoreReal(interp, form, std::sqrt(x));
}

// The remainder of the rounded operands, the quotient cut toward zero: it has
// the sign of the first. A divisor that rounds to 0 has no remainder.
bool OpRemainder(Interpreter& interp, Value& form) {
  std::int32_t a = 0, b = 0;
  if (!EvalTwoIntegers(interp, form, a, b)) return false;
  if (b == 0) return Fail(interp, kErrorNotNumber);
  const std::int64_t remainder = static_cast<std::int64_t>(a) % static_cast<std::int64_t>(b);
  MakeNumber(form, "", static_cast<double>(remainder));
  return true;
}

// The rounded operands cut to signed 16 bits, then IntPower with 32-bit
// wrap-around. A negative exponent has no integer power (repeated
// multiplication never reaches it): error 9.
bool OpPower(Interpreter& interp, Value& form) {
  std::int32_t a = 0, b = 0;
  if (!EvalTwoIntegers(interp, form, a, b)) return false;
  const std::int16_t base = Low16Signed(a);
  const std::int16_t exponent = Low16Signed(b);
  if (exponent < 0) return Fail(interp, kErrorNotNumber);
  MakeNumber(form, "", static_cast<double>(IntPower(base, exponent)));
  return true;
}

// A linear congruential generator over one 32-bit seed that lives as long as
// the interpreter. The bound is the low 16 bits of the rounded argument, read
// unsigned; a bound of 0 gives 0.
bool OpRand(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 1) return Fail(interp, kErrorUnexpectedClose);
  Value operand;
  if (!EvalNextArgument(interp, args, operand)) return false;
  if (operand.kind != ValueKind::Number) return Fail(interp, kErrorNotNumber);
  std::int32_t rounded = 0;
  if (!RoundToInt32(operand.number, rounded)) return Fail(interp, kErrorNotNumber);
  const std::uint64_t bound = static_cast<std::uint32_t>(rounded) & 0xFFFFu;
  interp.randSeed = interp.randSeed * 134775813u + 1u;
  const std::uint64_t drawn = (static_cast<std::uint64_t>(interp.randSeed) * bound) >> 32;
  MakeNumber(form, "", static_cast<double>(drawn));
  return true;
}

bool OpRnd(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 1) return Fail(interp, kErrorArgumentCount);
  long double x = 0;
  if (!EvalRealArgument(interp, args, x)) return false;
  MakeNumber(form, "", RoundHalfEven(static_cast<double>(x)));
  return true;
}

}  // namespace krelvane
