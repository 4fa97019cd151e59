// The language's error codes. An operation that fails records its code with
// Interpreter::SetError and returns false; the Run command shows the code's
// number and line n of error.lst for code n.
#pragma once

#include <cstdint>

namespace krelvane {

// The numbers are the language's: programs and their expected output see them.
enum class ErrorCode : std::int16_t {
  kErrorNone = 0,
  kErrorUnclosedList = 1,         // end of text inside a list
  kErrorUnexpectedClose = 2,      // ")" where a form begins; RAND's count
  kErrorUnclosedString = 3,       // end of text inside a string
  kErrorNotAFunction = 4,         // unbound symbol, head not applicable
  kErrorArgumentCount = 5,        // wrong number of arguments
  kErrorWhileArguments = 6,       // WHILE without arguments
  kErrorOddPairs = 7,             // SETQ/SETF: none or an odd number
  kErrorNotSymbolOrNumber = 8,    // SETQ/LET name; +-*/ operand
  kErrorNotNumber = 9,            // numeric argument expected
  kErrorMalformed = 10,           // bad parameter list, body, clause, list
  kErrorNothingQuoted = 11,       // (QUOTE), '()
  kErrorKindsDiffer = 12,         // ordering of different kinds
  kErrorNotOrderable = 13,        // ordering of lists, symbols...
  kErrorNotBoolean = 14,          // IF/COND/NOT test
  kErrorLoopWithoutBody = 15,     // (LOOP)
  kErrorNotString = 16,           // text argument expected
  kErrorPositionBeyondText = 17,  // SUBSTRING position
  kErrorNotAPlace = 18,           // SETF place cannot be assigned
  kErrorRecursionTooDeep = 19,    // nesting beyond the native stack
  kErrorCellMemoryExhausted = 20, // cell limit reached
  kErrorInterrupted = 21,         // run interrupted by the user
};

// The codes are named without their type everywhere in the interpreter.
using enum ErrorCode;

// The number a program sees (the Error line, the line of error.lst).
constexpr int ErrorNumber(ErrorCode code) { return static_cast<int>(code); }

}  // namespace krelvane
