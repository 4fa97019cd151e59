/*
 * Holds the operator table and the lookup from a name to its place in it. That place is the
 * operator's number, so the order of the entries matters: inserting or moving one renumbers those
 * after it. kBuiltinCount sizes the array and bounds the lookup, so it has to grow together with
 * the table.
 */
#include "interp/builtins.h"

#include <unordered_map>

#include "interp/forms.h"
#include "interp/library/library.h"

namespace krelvane {

// Four to a row; the comment is the index of the row's first operator.
const std::array<OperatorEntry, kBuiltinCount + 1> kOperators = {{
    {"", nullptr},
    /*  1 */ {"SETQ", OpSetq},        {"LET", OpLet},          {"DEFUN", OpDefun},      {"QUOTE", OpQuote},
    /*  5 */ {"LAMBDA", OpLambda},    {"IF", OpIf},            {"+", OpAdd},            {"-", OpSubtract},
    /*  9 */ {"=", OpNumEqual},       {">", OpGreater},        {"<", OpLess},           {">=", OpGreaterEqual},
    /* 13 */ {"<=", OpLessEqual},     {"<>", OpNotEqual},      {"*", OpMultiply},       {"/", OpDivide},
    /* 17 */ {"CONS", OpCons},        {"LOOP", OpLoop},        {"UNTIL", OpUntil},      {"WHILE", OpWhile},
    /* 21 */ {"CAR", OpCar},          {"CDR", OpCdr},          {"ATOM", OpAtom},        {"AND", OpAnd},
    /* 25 */ {"OR", OpOr},            {"NOT", OpNot},          {"PROGN", OpProgn},      {"COND", OpCond},
    /* 29 */ {"SIN", OpSin},          {"COS", OpCos},          {"TAN", OpTan},          {"ASIN", OpAsin},
    /* 33 */ {"ACOS", OpAcos},        {"ATAN", OpAtan},        {"%", OpRemainder},      {"POWER", OpPower},
    /* 37 */ {"SQRT", OpSqrt},        {"RAND", OpRand},        {"RND", OpRnd},          {"STRLEN", OpStrlen},
    /* 41 */ {"CONCAT", OpConcat},    {"SYMBOL", OpSymbol},    {"STRING", OpString},    {"SUBSTRING", OpSubstring},
    /* 45 */ {"NTH", OpNth},          {"LIST", OpList},        {"NULL", OpNull},        {"MEMBER", OpMember},
    /* 49 */ {"EVAL", OpEval},        {"MAP", OpMap},          {"APPLY", OpApply},      {"SETF", OpSetf},
    /* 53 */ {"ISVAR", OpIsVar},      {"ISSTR", OpIsStr},      {"ISNUM", OpIsNum},      {"ISSYM", OpIsSym},
    /* 57 */ {"ISBOOL", OpIsBool},    {"FIRST", OpCar},        {"REST", OpCdr},         {"ISCONS", OpIsCons},
    /* 61 */ {"PRINC", OpPrinc},      {"TRACE", OpTrace},      {"SEARCH", OpSearch},
}};

// Gives CAR as 21 and FIRST as 58, although both run OpCar: an alias keeps a number of its own.
// Case counts, so "car" gives 0.
int FindBuiltin(std::string_view name) {
  // Asked for every name the symbol table adds (65 of them in each new
  // interpreter): a hash lookup rather than a walk of the names.
  static const auto index = [] {
    // The keys are views, not copies; they stay valid because the names are string literals, which
    // last for the whole run.
    std::unordered_map<std::string_view, int> names;
    // Starting at 1 skips the placeholder entry, which leaves 0 free to mean that no operator has
    // the name.
    for (int i = 1; i <= kBuiltinCount; ++i) names.emplace(kOperators[i].name, i);
    return names;
  }();
  const auto found = index.find(name);
  return found == index.end() ? 0 : found->second;
}

}  // namespace krelvane
