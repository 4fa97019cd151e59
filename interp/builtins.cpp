#include "interp/builtins.h"

#include <unordered_map>

#include "interp/forms.h"
#include "interp/library/library.h"

namespace krelvane {

const std::array<std::string_view, kBuiltinCount + 1> BuiltinNames = {
    "",       "SETQ",   "LET",    "DEFUN",  "QUOTE",     "LAMBDA", "IF",     "+",
    "-",      "=",      ">",      "<",      ">=",        "<=",     "<>",     "*",
    "/",      "CONS",   "LOOP",   "UNTIL",  "WHILE",     "CAR",    "CDR",    "ATOM",
    "AND",    "OR",     "NOT",    "PROGN",  "COND",      "SIN",    "COS",    "TAN",
    "ASIN",   "ACOS",   "ATAN",   "%",      "POWER",     "SQRT",   "RAND",   "RND",
    "STRLEN", "CONCAT", "SYMBOL", "STRING", "SUBSTRING", "NTH",    "LIST",   "NULL",
    "MEMBER", "EVAL",   "MAP",    "APPLY",  "SETF",      "ISVAR",  "ISSTR",  "ISNUM",
    "ISSYM",  "ISBOOL", "FIRST",  "REST",   "ISCONS",    "PRINC",  "TRACE",  "SEARCH",
};

const std::array<Operator, kBuiltinCount + 1> kDispatchTable = {
    nullptr,    OpSetq,   OpLet,      OpDefun,    OpQuote,        OpLambda,    OpIf,
    OpAdd,      OpSubtract, OpNumEqual, OpGreater, OpLess,        OpGreaterEqual,
    OpLessEqual, OpNotEqual, OpMultiply, OpDivide, OpCons,        OpLoop,      OpUntil,
    OpWhile,    OpCar,    OpCdr,      OpAtom,     OpAnd,          OpOr,        OpNot,
    OpProgn,    OpCond,   OpSin,      OpCos,      OpTan,          OpAsin,      OpAcos,
    OpAtan,     OpRemainder, OpPower, OpSqrt,     OpRand,         OpRnd,       OpStrlen,
    OpConcat,   OpSymbol, OpString,   OpSubstring, OpNth,         OpList,      OpNull,
    OpMember,   OpEval,   OpMap,      OpApply,    OpSetf,         OpIsVar,     OpIsStr,
    OpIsNum,    OpIsSym,  OpIsBool,   OpCar,      OpCdr,          OpIsCons,    OpPrinc,
    OpTrace,    OpSearch,
};

int FindBuiltin(std::string_view name) {
  // Asked for every name the symbol table adds (65 of them in each new
  // interpreter): a hash lookup rather than a walk of the names.
  static const auto index = [] {
    std::unordered_map<std::string_view, int> names;
    for (int i = 1; i <= kBuiltinCount; ++i) names.emplace(BuiltinNames[i], i);
    return names;
  }();
  const auto found = index.find(name);
  return found == index.end() ? 0 : found->second;
}

}  // namespace krelvane
