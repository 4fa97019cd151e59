// The reader: source text to Value trees, one top-level form per ReadForm,
// read at the cursor of interp/source_cursor.h. Lists are read in a loop (any
// length); nesting recurses and is guarded like evaluation.
#include <charconv>
#include <cmath>
#include <string>

#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/native_stack.h"
#include "interp/reader_chars.h"

namespace krelvane {

namespace {

constexpr std::size_t kTokenLimit = 255;

void Append(std::string& token, unsigned char c) {
  if (token.size() < kTokenLimit) token.push_back(static_cast<char>(c));
}

// An optional "-", digits, an optional "." and digits; anything else is 0.
// Magnitudes beyond the stored format read as the largest one of that sign.
double ConvertNumber(const std::string& token) {
  std::size_t i = 0;
  const bool negative = !token.empty() && token[0] == '-';
  if (negative) ++i;
  std::string whole, fraction;
  while (i < token.size() && token[i] >= '0' && token[i] <= '9') whole.push_back(token[i++]);
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9') fraction.push_back(token[i++]);
  }
  if (i != token.size()) return 0.0;
  const std::string normal = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
  // Read in extended precision and rounded once to the stored format: read
  // as a double first, a literal just past a halfway point of the stored
  // format could land on it and round the wrong way.
  long double x = 0.0L;
  auto result = std::from_chars(normal.data(), normal.data() + normal.size(), x);
  if (result.ec == std::errc::result_out_of_range) x = kLargestReal;
  if (negative) x = -x;
  if (std::fabs(x) <= kLargestReal) return RoundExtended(x);
  return RoundReal(static_cast<double>(x));
}

}  // namespace

bool Interpreter::ReadForm(Value& v) {
  if (NativeStackLow()) {
    SetError(kErrorRecursionTooDeep);
    return false;
  }
  switch (source.Current()) {
    case ')':
      source.SkipBlanks();
      SetError(kErrorUnexpectedClose);
      return false;
    case '(': {
      const std::int64_t from = source.Position();
      source.SkipBlanks();
      if (!ReadList(v)) return false;
      // The closing parenthesis is consumed where it stands.
      if (listTexts != nullptr && v.Car() != nullptr) listTexts->push_back({v.Car(), from, source.Position() + 1});
      return true;
    }
    case '\'': {
      source.Advance();
      Value datum = NilValue;
      if (!ReadForm(datum)) return false;
      MakeCons(v, QuoteSymbol, datum);
      return true;
    }
    case ';':
      while (source.Current() != '\n') source.Advance();
      source.SkipBlanks();
      return true;
    default:
      return ReadAtom(v);
  }
}

// Reads elements up to the closing parenthesis. Each element is paired onto
// the end of the list as it is read; the last pair's rest cell holds a Nil.
bool Interpreter::ReadList(Value& v) {
  Value* tail = &v;
  for (;;) {
    if (source.AtEnd()) {
      SetError(kErrorUnclosedList);
      return false;
    }
    if (source.Current() == ')') break;
    if (cells.OverLimit()) {
      SetError(kErrorCellMemoryExhausted);
      return false;
    }
    Value element = NilValue;
    if (!ReadForm(element)) return false;
    if (source.Current() != ')' && source.Current() != '(') source.SkipBlanks();
    MakeCons(*tail, element, NilValue);
    tail = tail->Cdr();
  }
  source.Consume();
  return true;
}

bool Interpreter::ReadAtom(Value& v) {
  std::string token;
  if (source.Current() == '"') {
    source.Advance();
    do {
      Append(token, source.Current());
      source.Advance();
      if (source.AtEnd()) {
        SetError(kErrorUnclosedString);
        return false;
      }
    } while (source.Current() != '"');
    source.Advance();
    v.SetText(token);
    return true;
  }
  if (IsDigitChar(source.Current()) || (source.Current() == '-' && IsDigitChar(source.PeekNext()))) {
    if (source.Current() == '-') {
      Append(token, source.Current());
      source.Advance();
    }
    while (IsDigitChar(source.Current()) && !source.AtEnd()) {
      Append(token, source.Current());
      source.Advance();
    }
    v.kind = ValueKind::Number;
    v.number = ConvertNumber(token);
    return true;
  }
  if (IsLetterChar(source.Current()) || IsSignChar(source.Current())) {
    while (IsSymbolChar(source.Current()) && !source.AtEnd()) {
      unsigned char c = source.Current();
      if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
      Append(token, c);
      source.Advance();
    }
    v.kind = ValueKind::Symbol;  // v held a Nil: no payload
    v.name.Assign(token);
    return true;
  }
  source.Consume();
  return true;
}

}  // namespace krelvane
