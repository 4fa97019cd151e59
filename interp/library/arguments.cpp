/*
 * Evaluates operator arguments one at a time and rounds reals to whole numbers.
 */
#include "interp/library/arguments.h"

#include <cmath>

#include "interp/errors.h"
#include "interp/interpreter.h"

namespace krelvane {

bool EvalNextArgument(Interpreter& interp, Arguments& args, Value& out) {
  const Value* argument = args.Next();
  if (argument == nullptr) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  out = *argument;
  return interp.Eval(out);
}

// Halves go to even only under the default rounding mode: 2.5 gives 2.
double RoundHalfEven(double x) { return std::nearbyint(x); }

bool RoundToInt32(double x, std::int32_t& out) {
  const double r = RoundHalfEven(x);
  // Negated so that NaN fails too; 2147483647.5 has already rounded up out of range.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
  out = static_cast<std::int32_t>(r);
  return true;
}

}  // namespace krelvane
