// The special forms of the evaluator: binding and definition, control, and
// the higher-order forms with TRACE. Operator convention as in builtins.h.
#pragma once

#include <cstdint>

#include "interp/value.h"

namespace krelvane {

class Interpreter;
struct SymbolEntry;

// SETQ's assignment: binds the name of entry (entry may be nullptr, then the
// entry of name) at depth, the depth of its innermost visible binding found
// before the value in form was evaluated, to that value.
void AssignIn(Interpreter& interp, SymbolEntry* entry, const Name& name, std::int32_t depth,
              Value& form);
// IF after its test: form holds the test's truth value; evaluates the then
// part or the else part (read now from their list records) into form.
bool EvalIfBranch(Interpreter& interp, Value& form, const Value& then_part, const Value& else_part);
// Evaluates every element of the list args in turn into form (PROGN, LOOP);
// form keeps the last value.
bool EvalEach(Interpreter& interp, Value& form, const Value& args);

bool OpSetq(Interpreter& interp, Value& form);
bool OpSetf(Interpreter& interp, Value& form);
bool OpLet(Interpreter& interp, Value& form);
bool OpDefun(Interpreter& interp, Value& form);
bool OpLambda(Interpreter& interp, Value& form);
bool OpQuote(Interpreter& interp, Value& form);

bool OpIf(Interpreter& interp, Value& form);
bool OpCond(Interpreter& interp, Value& form);
bool OpProgn(Interpreter& interp, Value& form);
bool OpLoop(Interpreter& interp, Value& form);
bool OpUntil(Interpreter& interp, Value& form);
bool OpWhile(Interpreter& interp, Value& form);
bool OpAnd(Interpreter& interp, Value& form);
bool OpOr(Interpreter& interp, Value& form);
bool OpNot(Interpreter& interp, Value& form);

bool OpEval(Interpreter& interp, Value& form);
bool OpApply(Interpreter& interp, Value& form);
bool OpMap(Interpreter& interp, Value& form);
bool OpTrace(Interpreter& interp, Value& form);

}  // namespace krelvane
