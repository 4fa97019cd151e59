// The printed form of values and numbers.
//
// Lists print as "(" elements separated by one space ")". A rest that is an
// atom (an improper list, such as the result of (CONS 1 2)) is written after a
// space like one more element: (1 2). A list cell met again while its own list is
// still being printed (a cycle made by SETF) prints as "..." and ends that
// list. The walk is iterative: any length and nesting prints without
// exhausting the native stack.
#pragma once

#include <string>

#include "interp/value.h"

namespace krelvane {

class Interpreter;

// A long print asks for an interrupt as evaluation does, once every so many
// pieces; false when it was stopped so (error 21 set, the text unfinished).
[[nodiscard]] bool PrintValue(Interpreter& interp, const Value& v);
void PrintNumber(Interpreter& interp, double x);

// The same texts as strings. With a limit, the text stops once it holds at
// least that many characters (it may hold a few more: the last piece is whole).
std::string FormatValue(const Value& v, std::size_t limit = std::string::npos);
// Whole numbers up to 32767 (and down to -2147483648) in integer form; every
// other number with exactly ten decimals, from 1e36 in magnitude in scientific
// form; at most 32 characters.
std::string FormatNumber(double x);

}  // namespace krelvane
