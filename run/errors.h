// Error codes. Line n of error.lst holds the message of code n. Interpreter::
// SetError(code) is the one way a failure is recorded.
#pragma once

namespace krelvane {

inline constexpr int kErrorUnclosedList = 1;        // end of text inside a list
inline constexpr int kErrorUnexpectedClose = 2;     // ")" where a form begins; RAND's count
inline constexpr int kErrorUnclosedString = 3;      // end of text inside a string
inline constexpr int kErrorNotAFunction = 4;        // unbound symbol, head not applicable
inline constexpr int kErrorArgumentCount = 5;       // wrong number of arguments
inline constexpr int kErrorWhileArguments = 6;      // WHILE without arguments
inline constexpr int kErrorOddPairs = 7;            // SETQ/SETF: none or an odd number
inline constexpr int kErrorNotSymbolOrNumber = 8;   // SETQ/LET name; +-*/ operand
inline constexpr int kErrorNotNumber = 9;           // numeric argument expected
inline constexpr int kErrorMalformed = 10;          // bad parameter list, body, clause, list
inline constexpr int kErrorNothingQuoted = 11;      // (QUOTE), '()
inline constexpr int kErrorKindsDiffer = 12;        // ordering of different kinds
inline constexpr int kErrorNotOrderable = 13;       // ordering of lists, symbols...
inline constexpr int kErrorNotBoolean = 14;         // IF/COND/NOT test
inline constexpr int kErrorLoopWithoutBody = 15;    // (LOOP)
inline constexpr int kErrorNotString = 16;          // text argument expected
inline constexpr int kErrorPositionBeyondText = 17; // SUBSTRING position
inline constexpr int kErrorNotAPlace = 18;          // SETF place cannot be assigned
inline constexpr int kErrorRecursionTooDeep = 19;   // nesting beyond the native stack
inline constexpr int kErrorCellMemoryExhausted = 20;// cell limit reached
inline constexpr int kErrorInterrupted = 21;        // run interrupted by the user

}  // namespace krelvane
