#include "interp/printer.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "interp/interpreter.h"

namespace krelvane {

namespace {

constexpr std::size_t kPrintLimit = 32;
constexpr int kDecimals = 10;

// Adds one unit in the last place to a string of decimal digits.
void IncrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string ScientificForm(double magnitude, bool negative) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17E", magnitude);
  std::string text(buf);
  const std::size_t e = text.find('E');
  const int exponent = std::atoi(text.c_str() + e + 1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return std::string(negative ? "-" : " ") + text.substr(0, e) + tail;
}

// Ten decimals from the value's first 18 significant digits, rounded at the
// tenth decimal with a fifth-or-more eleventh digit rounding away from zero.
std::string FixedForm(double magnitude, bool negative) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", magnitude);  // d.ddddddddddddddddde+XX
  std::string text(buf);
  const std::size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);  // 18 digits
  const int exponent = std::atoi(text.c_str() + e + 1);
  int scale = 17 - exponent;  // digits is the value times 10^scale
  if (scale > kDecimals) {
    const std::size_t drop = static_cast<std::size_t>(scale - kDecimals);
    char round_digit = '0';
    if (drop <= digits.size()) round_digit = digits[digits.size() - drop];
    digits.resize(drop < digits.size() ? digits.size() - drop : 0);
    if (round_digit >= '5') IncrementDigits(digits);
    scale = kDecimals;
  }
  digits.append(static_cast<std::size_t>(kDecimals - scale), '0');
  if (digits.size() <= static_cast<std::size_t>(kDecimals))
    digits.insert(0, static_cast<std::size_t>(kDecimals) + 1 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - kDecimals);
  const std::size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);
  return (negative ? "-" : "") + whole + "." + digits.substr(digits.size() - kDecimals);
}

template <typename Emit>
void EmitAtom(const Value& v, Emit& emit) {
  switch (v.kind) {
    case ValueKind::Nil: emit("NIL"); return;
    case ValueKind::Number: emit(FormatNumber(v.number)); return;
    case ValueKind::String: emit(v.TextView()); return;
    case ValueKind::Boolean: emit(v.truth ? "T" : "NIL"); return;
    case ValueKind::Symbol:
    case ValueKind::Function:
    case ValueKind::Builtin:
    case ValueKind::List: emit(v.name.View()); return;
  }
}

// Iterative list printer. `onPath` holds the element cells of every list
// still being printed, so a pair met again inside its own printing (a cycle)
// shows as "..." instead of looping. `stop` is asked before each piece after
// the first: when it answers true the text ends there, unfinished (shared
// structure can print to far more text than there is memory for).
template <typename Emit, typename Stop>
void Walk(const Value& v, Emit& emit, Stop& stop) {
  if (v.kind != ValueKind::List) {
    EmitAtom(v, emit);
    return;
  }
  struct Frame {
    const Value* current;
    bool first;
    std::vector<CellRef> cells;
  };
  std::unordered_set<CellRef> on_path;
  std::vector<Frame> frames;
  emit("(");
  frames.push_back({&v, true, {}});
  while (!frames.empty()) {
    if (stop()) return;
    Frame& f = frames.back();
    const Value* cur = f.current;
    if (cur->kind == ValueKind::Nil) {
      emit(")");
      for (CellRef c : f.cells) on_path.erase(c);
      frames.pop_back();
      continue;
    }
    if (!f.first) emit(" ");
    f.first = false;
    if (cur->kind != ValueKind::List || cur->Car() == nullptr) {  // atom ending the list
      EmitAtom(*cur, emit);
      f.current = &NilValue;
      continue;
    }
    if (!on_path.insert(cur->Car()).second) {
      emit("...");
      f.current = &NilValue;
      continue;
    }
    f.cells.push_back(cur->Car());
    f.current = cur->Cdr() != nullptr ? cur->Cdr() : &NilValue;
    const Value& element = *cur->Car();
    if (element.kind == ValueKind::List) {
      emit("(");
      frames.push_back({&element, true, {}});
    } else {
      EmitAtom(element, emit);
    }
  }
}

}  // namespace

std::string FormatNumber(double x) {
  // No stored number is infinite or NaN; should one reach the printer, it
  // prints as the number it would be stored as (the largest magnitude, or 0).
  if (!std::isfinite(x)) x = RoundReal(x);
  std::string text;
  if (x <= 32767.0 && x >= -2147483648.0 && x == std::trunc(x)) {
    text = std::to_string(static_cast<long long>(x));
  } else {
    const bool negative = std::signbit(x);
    const double magnitude = std::fabs(x);
    text = magnitude >= 1e36 ? ScientificForm(magnitude, negative) : FixedForm(magnitude, negative);
  }
  if (text.size() > kPrintLimit) text.resize(kPrintLimit);
  return text;
}

std::string FormatValue(const Value& v, std::size_t limit) {
  std::string out;
  auto emit = [&out](std::string_view s) { out.append(s); };
  auto stop = [&out, limit] { return out.size() >= limit; };
  Walk(v, emit, stop);
  return out;
}

bool PrintValue(Interpreter& interp, const Value& v) {
  auto emit = [&interp](std::string_view s) { interp.PrintString(s); };
  bool interrupted = false;
  auto stop = [&interp, &interrupted] { return interrupted = interp.InterruptDue(); };
  Walk(v, emit, stop);
  return !interrupted;
}

void PrintNumber(Interpreter& interp, double x) { interp.PrintString(FormatNumber(x)); }

}  // namespace krelvane
