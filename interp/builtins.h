// The 63 built-in operators: one table pairs each name with its operation,
// in the order the operators are numbered; the symbol table binds the names
// from it and the evaluator dispatches through it. Every operator receives
// the whole compound form (head and unevaluated arguments), evaluates what it
// needs with Interpreter::Eval, overwrites the form with its result and
// returns true, or returns false with the error set (by itself through
// SetError, or by a nested evaluation).
#pragma once

#include <array>
#include <string_view>

#include "interp/value.h"

namespace krelvane {

class Interpreter;

using Operator = bool (*)(Interpreter& interp, Value& form);

inline constexpr int kBuiltinCount = 63;

struct OperatorEntry {
  std::string_view name;
  Operator apply;
};

// Index 0 is unused ({"", nullptr}): indices run from 1 to 63 as the
// operators are numbered. FIRST and REST share the operations of CAR and CDR.
extern const std::array<OperatorEntry, kBuiltinCount + 1> kOperators;

// Index 1..63 of the name in kOperators (exact, case-sensitive), or 0.
int FindBuiltin(std::string_view name);

}  // namespace krelvane
