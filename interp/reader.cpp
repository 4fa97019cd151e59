// The reader: source text to Value trees, one top-level form per ReadForm.
//
// The current character decides everything: after an atom it is the first
// character after the atom, not yet consumed; SkipBlanks always throws the
// current character away first; a closing parenthesis is consumed by turning
// the current character into a space. Lists are read in a loop (any length);
// nesting recurses and is guarded like evaluation.
#include <charconv>
#include <cmath>
#include <string>

#include "interp/interpreter.h"
#include "interp/native_stack.h"
#include "run/errors.h"

namespace krelvane {

namespace {

constexpr std::size_t kTokenLimit = 255;

bool IsDigitChar(unsigned char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool IsLetterChar(unsigned char c) { return c >= 65 && c <= 122; }
bool IsSignChar(unsigned char c) {
  switch (c) {
    case '!': case '$': case '%': case '&': case '\'': case '*': case '+': case '-':
    case '/': case '<': case '=': case '>': case '@': case '^': case '~':
      return true;
    default:
      return false;
  }
}
bool IsSymbolChar(unsigned char c) { return IsLetterChar(c) || IsSignChar(c) || IsDigitChar(c); }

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

void Interpreter::SetSourceText(std::string_view text) {
  sourceText.assign(text);
  sourceLength = static_cast<std::int64_t>(sourceText.size());
  sourcePos = -1;
}

unsigned char Interpreter::CharAt(std::int64_t pos) const {
  if (pos < 0 || pos >= sourceLength || pos >= static_cast<std::int64_t>(sourceText.size()))
    return '\n';
  return static_cast<unsigned char>(sourceText[static_cast<std::size_t>(pos)]);
}

void Interpreter::Advance() {
  ++sourcePos;
  currentChar = CharAt(sourcePos);
}

unsigned char Interpreter::PeekNext() const { return CharAt(sourcePos + 1); }

void Interpreter::SkipBlanks() {
  currentChar = ' ';
  while (currentChar == ' ' || currentChar == '\t' || currentChar == '\0' || currentChar == '\r' ||
         (currentChar == '\n' && !AtEnd()))
    Advance();
}

bool Interpreter::ReadForm(Value& v) {
  if (NativeStackLow()) {
    SetError(kErrorRecursionTooDeep);
    return false;
  }
  switch (currentChar) {
    case ')':
      SkipBlanks();
      SetError(kErrorUnexpectedClose);
      return false;
    case '(':
      SkipBlanks();
      return ReadList(v);
    case '\'': {
      Advance();
      Value datum = NilValue;
      if (!ReadForm(datum)) return false;
      MakeCons(v, QuoteSymbol, datum);
      return true;
    }
    case ';':
      while (currentChar != '\n') Advance();
      SkipBlanks();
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
    if (AtEnd()) {
      SetError(kErrorUnclosedList);
      return false;
    }
    if (currentChar == ')') break;
    if (cells.OverLimit()) {
      SetError(kErrorCellMemoryExhausted);
      return false;
    }
    Value element = NilValue;
    if (!ReadForm(element)) return false;
    if (currentChar != ')' && currentChar != '(') SkipBlanks();
    MakeCons(*tail, element, NilValue);
    tail = tail->Cdr();
  }
  currentChar = ' ';
  return true;
}

bool Interpreter::ReadAtom(Value& v) {
  std::string token;
  if (currentChar == '"') {
    Advance();
    do {
      Append(token, currentChar);
      Advance();
      if (AtEnd()) {
        SetError(kErrorUnclosedString);
        return false;
      }
    } while (currentChar != '"');
    Advance();
    v.SetText(token);
    return true;
  }
  if (IsDigitChar(currentChar) || (currentChar == '-' && IsDigitChar(PeekNext()))) {
    if (currentChar == '-') {
      Append(token, currentChar);
      Advance();
    }
    while (IsDigitChar(currentChar) && !AtEnd()) {
      Append(token, currentChar);
      Advance();
    }
    v.kind = ValueKind::Number;
    v.number = ConvertNumber(token);
    return true;
  }
  if (IsLetterChar(currentChar) || IsSignChar(currentChar)) {
    while (IsSymbolChar(currentChar) && !AtEnd()) {
      unsigned char c = currentChar;
      if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
      Append(token, c);
      Advance();
    }
    v.kind = ValueKind::Symbol;  // v held a Nil: no payload
    v.name.Assign(token);
    return true;
  }
  currentChar = ' ';
  return true;
}

}  // namespace krelvane
