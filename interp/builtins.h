// The 63 built-in operators: their names in dispatch order and the table that
// maps an index to the operation. Every operator receives the whole compound
// form (head and unevaluated arguments), evaluates what it needs with
// Interpreter::Eval, overwrites the form with its result and returns true, or
// returns false with errorCode set (by itself through SetError, or by a nested
// evaluation).
#pragma once

#include <array>
#include <string_view>

#include "interp/value.h"

namespace krelvane {

class Interpreter;

using Operator = bool (*)(Interpreter& interp, Value& form);

inline constexpr int kBuiltinCount = 63;

// Index 0 is unused: indices run from 1 to 63 as the operators are numbered.
extern const std::array<std::string_view, kBuiltinCount + 1> BuiltinNames;

// The operation for each index; entry 0 is nullptr. FIRST and REST share the
// operations of CAR and CDR.
extern const std::array<Operator, kBuiltinCount + 1> kDispatchTable;

// Index 1..63 of the name in BuiltinNames (exact, case-sensitive), or 0.
int FindBuiltin(std::string_view name);

}  // namespace krelvane
