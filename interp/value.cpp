#include "interp/value.h"

#include <cmath>
#include <unordered_set>
#include <vector>

namespace krelvane {

namespace {

// Rounds |x| to a 40-bit significand without clamping.
double RoundMagnitude(double x) {
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
  return std::ldexp(std::nearbyint(std::ldexp(fraction, 40)), exponent - 40);
}

// The significand bits of a double below the stored format's 40th (52 - 39).
constexpr std::uint64_t kBelowSignificand = (std::uint64_t{1} << 13) - 1;

// The double nearest to x rounds to the stored format as x does, except where
// it lies exactly halfway between two stored values while x does not: it is
// then moved one double's last place towards x (which is less than half of
// that last place away), off the halfway point and onto the side where x lies.
double OffHalfway(long double x, double nearest) {
  constexpr std::uint64_t kHalfway = std::uint64_t{1} << 12;
  if ((std::bit_cast<std::uint64_t>(nearest) & kBelowSignificand) != kHalfway) return nearest;
  const long double error = x - static_cast<long double>(nearest);
  if (error == 0) return nearest;
  return std::nextafter(nearest, error > 0 ? HUGE_VAL : -HUGE_VAL);
}

}  // namespace

bool RealInRange(double x) {
  if (!std::isfinite(x)) return false;
  return RoundMagnitude(x) <= kLargestReal;
}

double RoundReal(double x) {
  if (std::isnan(x) || x == 0.0) return x == 0.0 ? x : 0.0;
  double r = std::isinf(x) ? kLargestReal : RoundMagnitude(x);
  if (r < kSmallestReal) return 0.0;
  if (r > kLargestReal) r = kLargestReal;
  return std::copysign(r, x);
}

double StoredReal(double x) {
  const double magnitude = std::fabs(x);
  if ((std::bit_cast<std::uint64_t>(x) & kBelowSignificand) == 0 && magnitude <= kLargestReal &&
      (magnitude >= kSmallestReal || x == 0.0)) {
    return x;
  }
  return RoundReal(x);
}

double RoundExtended(long double x) {
  const double nearest = OffHalfway(x, static_cast<double>(x));
  if (std::fabs(nearest) <= kLargestReal || RealInRange(nearest)) return StoredReal(nearest);
  return nearest;
}

void Real48::Store(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t biased = (bits >> 52) & 0x7FF;
  // The exponents of 2^-128 .. 2^126 and no significand bit past the 40th.
  const bool stored = x == 0.0 || (biased >= 1023 - 128 && biased <= 1023 + 126 && (bits & 0x1FFF) == 0);
  value_ = stored ? x : RoundReal(x);
}

void MakeNamed(Value& v, std::string_view name, ValueKind kind) {
  v.ResetTo(kind);
  v.name.Assign(name);
}

void MakeNumber(Value& v, std::string_view name, double x) {
  MakeNamed(v, name, ValueKind::Number);
  v.number = RoundReal(x);
}

void MakeString(Value& v, std::string_view name, std::string_view s) {
  MakeNamed(v, name, ValueKind::Nil);
  v.SetText(s);
}

bool IsSelfEvaluating(const Value& v) {
  return v.kind == ValueKind::Number || v.kind == ValueKind::String ||
         v.kind == ValueKind::Boolean;
}

std::int64_t ListLength(const Value& v) {
  if (v.kind == ValueKind::Symbol) return 1;
  // A pair is known by its element cell: a record copied out of a pair (as
  // SETF writes one into a rest cell to make a cycle) shares it, and what
  // follows is then the same. Brent's method finds a repeated pair: `mark` is
  // re-placed every power of two steps, and meeting it again means a cycle.
  auto same = [](const Value* a, const Value* b) {
    return a->kind == ValueKind::List && b->kind == ValueKind::List && a->Car() == b->Car();
  };
  std::int64_t count = 0;
  const Value* current = &v;
  const Value* mark = &v;
  std::int64_t power = 1, lap = 0;
  while (current->kind != ValueKind::Nil) {
    ++count;
    if (current->Cdr() == nullptr) break;
    current = current->Cdr();
    if (same(current, mark)) {
      // Cycle of lap + 1 pairs. The pairs before it are counted by two
      // walkers that far apart; each distinct pair counts once.
      const std::int64_t cycle = lap + 1;
      const Value* lead = &v;
      for (std::int64_t i = 0; i < cycle; ++i) lead = lead->Cdr();
      const Value* trail = &v;
      std::int64_t prefix = 0;
      while (!same(trail, lead)) {
        trail = trail->Cdr();
        lead = lead->Cdr();
        ++prefix;
      }
      return prefix + cycle;
    }
    if (++lap == power) {
      mark = current;
      power *= 2;
      lap = 0;
    }
  }
  return count;
}

namespace {

bool AtomsEqual(const Value& a, const Value& b) {
  switch (a.kind) {
    case ValueKind::Boolean: return a.truth == b.truth;
    case ValueKind::Number: return a.number == b.number;
    case ValueKind::String: return a.TextView() == b.TextView();
    case ValueKind::Symbol:
    case ValueKind::Function:
    case ValueKind::Builtin: return a.name == b.name;
    case ValueKind::Nil:
    case ValueKind::List: return false;
  }
  return false;
}

struct CellPairHash {
  std::size_t operator()(const std::pair<const Value*, const Value*>& p) const {
    return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
  }
};

}  // namespace

bool ValuesEqual(const Value& a, const Value& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == ValueKind::List) return ListsEqual(a, b);
  return AtomsEqual(a, b);
}

// Iterative: one frame per list being compared. A pair of lists met again
// (shared or cyclic structure) is not compared a second time; a cycle thus
// compares as equal when everything up to it is.
bool ListsEqual(const Value& a, const Value& b) {
  struct Frame {
    const Value* a;
    const Value* b;
    std::int64_t left;
  };
  std::vector<Frame> frames;
  std::unordered_set<std::pair<const Value*, const Value*>, CellPairHash> seen;
  auto open = [&](const Value& x, const Value& y) {
    const std::int64_t n = ListLength(x);
    if (n != ListLength(y)) return false;
    if (n >= 1 && seen.insert({x.Car(), y.Car()}).second) frames.push_back({&x, &y, n});
    return true;
  };
  if (!open(a, b)) return false;
  while (!frames.empty()) {
    Frame& f = frames.back();
    if (f.left == 0) {
      frames.pop_back();
      continue;
    }
    const Value* x = f.a;
    const Value* y = f.b;
    --f.left;
    const bool x_pair = x->kind == ValueKind::List;
    if (x_pair != (y->kind == ValueKind::List)) return false;
    if (!x_pair) {  // an atom ending an improper list
      if (!ValuesEqual(*x, *y)) return false;
      continue;
    }
    if (f.left > 0) {
      if (x->Cdr() == nullptr || y->Cdr() == nullptr) return false;
      f.a = x->Cdr();
      f.b = y->Cdr();
    }
    const Value& ex = *x->Car();
    const Value& ey = *y->Car();
    if (ex.kind != ey.kind) return false;
    if (ex.kind == ValueKind::List) {
      if (!open(ex, ey)) return false;
    } else if (!AtomsEqual(ex, ey)) {
      return false;
    }
  }
  return true;
}

std::int32_t IntPower(std::int16_t base, std::int16_t exp) {
  if (exp < 0) return 0;
  std::uint32_t result = 1;
  for (int i = 0; i < exp; ++i) result *= static_cast<std::uint32_t>(static_cast<std::int32_t>(base));
  return static_cast<std::int32_t>(result);
}

}  // namespace krelvane
