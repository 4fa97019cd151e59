#include "interp/library/arguments.h"

#include <bit>
#include <cmath>

#include "interp/interpreter.h"
#include "run/errors.h"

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

double StoredReal(double x) {
  constexpr std::uint64_t kBelowSignificand = (std::uint64_t{1} << 13) - 1;  // 52 - 39 bits
  const double magnitude = std::fabs(x);
  if ((std::bit_cast<std::uint64_t>(x) & kBelowSignificand) == 0 && magnitude <= kLargestReal &&
      (magnitude >= kSmallestReal || x == 0.0)) {
    return x;
  }
  return RoundReal(x);
}

double MoveOffHalfway(long double x, double nearest) {
  const long double error = x - static_cast<long double>(nearest);
  if (error == 0) return nearest;
  return std::nextafter(nearest, error > 0 ? HUGE_VAL : -HUGE_VAL);
}

double RoundHalfEven(double x) { return std::nearbyint(x); }

bool RoundToInt32(double x, std::int32_t& out) {
  const double r = RoundHalfEven(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
  out = static_cast<std::int32_t>(r);
  return true;
}

}  // namespace krelvane
