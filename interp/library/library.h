// The built-in operators that are ordinary functions: arithmetic and
// mathematics, comparison, lists, strings, type predicates and PRINC. Each
// follows the operator convention of interp/builtins.h.
#pragma once

#include "interp/value.h"

namespace krelvane {

class Interpreter;

// Arithmetic and mathematics.
bool OpAdd(Interpreter& interp, Value& form);         // +
bool OpSubtract(Interpreter& interp, Value& form);    // -
bool OpMultiply(Interpreter& interp, Value& form);    // *
bool OpDivide(Interpreter& interp, Value& form);      // /
bool OpRemainder(Interpreter& interp, Value& form);   // %
bool OpPower(Interpreter& interp, Value& form);       // POWER
bool OpSqrt(Interpreter& interp, Value& form);        // SQRT
bool OpSin(Interpreter& interp, Value& form);         // SIN
bool OpCos(Interpreter& interp, Value& form);         // COS
bool OpTan(Interpreter& interp, Value& form);         // TAN
bool OpAsin(Interpreter& interp, Value& form);        // ASIN
bool OpAcos(Interpreter& interp, Value& form);        // ACOS
bool OpAtan(Interpreter& interp, Value& form);        // ATAN
bool OpRand(Interpreter& interp, Value& form);        // RAND
bool OpRnd(Interpreter& interp, Value& form);         // RND

// Comparison.
bool OpNumEqual(Interpreter& interp, Value& form);      // =
bool OpNotEqual(Interpreter& interp, Value& form);      // <>
bool OpGreater(Interpreter& interp, Value& form);       // >
bool OpLess(Interpreter& interp, Value& form);          // <
bool OpGreaterEqual(Interpreter& interp, Value& form);  // >=
bool OpLessEqual(Interpreter& interp, Value& form);     // <=

// Lists (FIRST and REST dispatch to OpCar and OpCdr).
bool OpCons(Interpreter& interp, Value& form);    // CONS
bool OpCar(Interpreter& interp, Value& form);     // CAR, FIRST
bool OpCdr(Interpreter& interp, Value& form);     // CDR, REST
bool OpAtom(Interpreter& interp, Value& form);    // ATOM
bool OpNth(Interpreter& interp, Value& form);     // NTH
bool OpList(Interpreter& interp, Value& form);    // LIST
bool OpNull(Interpreter& interp, Value& form);    // NULL
bool OpMember(Interpreter& interp, Value& form);  // MEMBER
bool OpSearch(Interpreter& interp, Value& form);  // SEARCH

// Strings.
bool OpStrlen(Interpreter& interp, Value& form);     // STRLEN
bool OpConcat(Interpreter& interp, Value& form);     // CONCAT
bool OpSymbol(Interpreter& interp, Value& form);     // SYMBOL
bool OpString(Interpreter& interp, Value& form);     // STRING
bool OpSubstring(Interpreter& interp, Value& form);  // SUBSTRING

// Type predicates and printing.
bool OpIsVar(Interpreter& interp, Value& form);   // ISVAR
bool OpIsStr(Interpreter& interp, Value& form);   // ISSTR
bool OpIsNum(Interpreter& interp, Value& form);   // ISNUM
bool OpIsSym(Interpreter& interp, Value& form);   // ISSYM
bool OpIsBool(Interpreter& interp, Value& form);  // ISBOOL
bool OpIsCons(Interpreter& interp, Value& form);  // ISCONS
bool OpPrinc(Interpreter& interp, Value& form);   // PRINC

}  // namespace krelvane
