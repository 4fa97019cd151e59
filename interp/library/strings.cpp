// STRLEN CONCAT SYMBOL STRING SUBSTRING. Texts hold at most 32 characters;
// every result is cut to that (names to 16) as it is stored.
#include <cmath>
#include <cstdio>
#include <string>

#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"
#include "interp/library/library.h"
#include "interp/printer.h"

namespace krelvane {

namespace {

bool EvalText(Interpreter& interp, Arguments& args, Value& value) {
  if (!EvalNextArgument(interp, args, value)) return false;
  if (value.kind != ValueKind::String) return Fail(interp, kErrorNotString);
  return true;
}

bool EvalPosition(Interpreter& interp, Arguments& args, double& position) {
  Value value;
  if (!EvalNextArgument(interp, args, value)) return false;
  if (value.kind != ValueKind::Number) return Fail(interp, kErrorNotNumber);
  position = RoundHalfEven(value.number);
  return true;
}

// A number cut toward zero to a whole number, in decimal. Beyond the 32-bit
// range the whole number is written all the same (it is cut to 32 characters
// when stored).
std::string WholeNumberText(double x) {
  const double whole = std::trunc(x);
  if (whole >= -2147483648.0 && whole <= 2147483647.0) {
    return std::to_string(static_cast<long long>(whole));
  }
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", whole);
  return buffer;
}

// The text STRING gives for a value: numbers as whole numbers, strings as
// themselves, names for symbols, functions and built-ins, T or NIL for truth
// values and the empty list, and a list as the printer writes it, written only
// as far as a text holds.
std::string WrittenOut(const Value& value) {
  switch (value.kind) {
    case ValueKind::Number: return WholeNumberText(value.number);
    case ValueKind::String: return std::string(value.TextView());
    case ValueKind::Symbol:
    case ValueKind::Function:
    case ValueKind::Builtin: return std::string(value.name.View());
    case ValueKind::Boolean: return value.truth ? "T" : "NIL";
    case ValueKind::Nil: return "NIL";
    case ValueKind::List: return FormatValue(value, Text::kCapacity);
  }
  return {};
}

}  // namespace

bool OpStrlen(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 1) return Fail(interp, kErrorArgumentCount);
  Value text;
  if (!EvalText(interp, args, text)) return false;
  MakeNumber(form, "", static_cast<double>(text.TextView().size()));
  return true;
}

bool OpConcat(Interpreter& interp, Value& form) {
  Arguments args(form);
  std::string joined;
  while (const Value* argument = args.Next()) {
    Value value = *argument;
    if (!interp.Eval(value)) return false;
    if (value.kind != ValueKind::String) return Fail(interp, kErrorNotString);
    joined.append(value.TextView());
    if (joined.size() > Text::kCapacity) joined.resize(Text::kCapacity);
  }
  MakeString(form, "", joined);
  return true;
}

// The text with a to z upper-cased and nothing else changed, taken as a name
// as it is: the symbol is neither looked up nor bound.
bool OpSymbol(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 1) return Fail(interp, kErrorArgumentCount);
  Value text;
  if (!EvalText(interp, args, text)) return false;
  std::string name(text.TextView());
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  MakeNamed(form, name, ValueKind::Symbol);
  return true;
}

bool OpString(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 1) return Fail(interp, kErrorArgumentCount);
  Value value;
  if (!EvalNextArgument(interp, args, value)) return false;
  MakeString(form, "", WrittenOut(value));
  return true;
}

// Characters start to end, counting from 1, both included; without an end, to
// the last character. A position beyond the text is error 17; a start before
// the first character counts from the first; a start after the end gives the
// empty string.
bool OpSubstring(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() < 2 || args.Count() > 3) return Fail(interp, kErrorArgumentCount);
  Value text;
  if (!EvalText(interp, args, text)) return false;
  const auto length = static_cast<double>(text.TextView().size());
  double start = 0, end = length;
  if (!EvalPosition(interp, args, start)) return false;
  if (args.Count() == 3 && !EvalPosition(interp, args, end)) return false;
  if (start > length || end > length) return Fail(interp, kErrorPositionBeyondText);
  if (start < 1) start = 1;
  std::string part;
  if (start <= end) {
    const auto from = static_cast<std::size_t>(start) - 1;
    const auto to = static_cast<std::size_t>(end);
    part = std::string(text.TextView().substr(from, to - from));
  }
  MakeString(form, "", part);
  return true;
}

}  // namespace krelvane
