// The small steps of running compiled forms, inline where they are used
// (interp/compiled_run.cpp, compiled_call.cpp, compiled_loop.cpp): reading a
// literal or a binding in place, passing numbers on without records, and the
// dispatch from one node to the next.
#pragma once

#include "interp/compiled_forms.h"
#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/library/pair_ops.h"

namespace krelvane {

inline bool Interpreter::RunNode(const Node& n, Value& out) {
  if (n.kind < NodeKind::If) return RunLeaf(n, out);
  if (!CompiledFastPath()) [[unlikely]]
    return RunCompoundChecked(n, out);  // which notes its own failure
  const bool ok = RunCompound(n, out);
  lookupDepth = callDepth;
  if (!ok) [[unlikely]]
    NoteFailedNode(n);
  return ok;
}

inline bool Interpreter::EvaluateForm(const Node& n, Value& out) {
  out = *n.cell;
  return Eval(out);
}

// (Reading a literal or a symbol is not counted for the interrupt check here:
// calls and loop rounds are, and nothing repeats without one.)
inline const Value* Interpreter::RunOperand(const Node& n, Value& scratch) {
  switch (n.kind) {
    case NodeKind::Const:
      return n.cell;
    case NodeKind::Var: {
      CellRef cell = InnermostBinding(n.entry);
      lookupDepth = callDepth;
      if (cell == nullptr) SetError(kErrorNotAFunction);
      return cell;
    }
    default:
      return RunNode(n, scratch) ? &scratch : nullptr;
  }
}

inline const Value* Interpreter::PlainValue(const Node& n) {
  if (n.kind == NodeKind::Const) return n.cell;
  if (n.kind != NodeKind::Var) return nullptr;
  const Value* value = InnermostBinding(n.entry);
  lookupDepth = callDepth;
  return value;
}

// (Written out rather than through PlainValue, which made calls dearer.)
inline bool Interpreter::PlainNumber(const Node& n, double& number) {
  const Value* value = nullptr;
  if (n.kind == NodeKind::Const) {
    value = n.cell;
  } else if (n.kind == NodeKind::Var) {
    value = InnermostBinding(n.entry);
    lookupDepth = callDepth;
    if (value == nullptr) return false;
  } else {
    return false;
  }
  if (value->kind != ValueKind::Number) return false;
  number = value->number;
  return true;
}

inline bool Interpreter::NodeNumber(const Node& n, Value& scratch, double& number) {
  if (PlainNumber(n, number)) return true;
  if (n.kind == NodeKind::Call && CompiledFastPath()) {
    const bool ok = RunCall(n, scratch, &number);
    lookupDepth = callDepth;
    return ok;
  }
  if (n.kind == NodeKind::Arith && CompiledFastPath()) {
    const bool ok = ArithNumber(n, scratch, number);
    lookupDepth = callDepth;
    return ok;
  }
  return OperandNumber(n, scratch, number);
}

inline bool Interpreter::ArithNumber(const Node& n, Value& scratch, double& result) {
  double a = 0;
  double b = 0;
  if (PlainNumber(*n.first, a)) {
    // Nothing ran for the first operand, so no code changed before the second.
    if (PlainNumber(*n.second, b)) return CombineNumbers(*this, n.fold, a, b, result);
    return ArithNumberAfter(n, a, scratch, result);
  }
  return ArithNumberInGeneral(n, scratch, result);
}

inline int Interpreter::PlainComparison(const Node& c) { return PlainComparisonInline(c); }

[[gnu::always_inline]] inline int Interpreter::PlainComparisonInline(const Node& c) {
  double a = 0;
  double b = 0;
  if (c.kind == NodeKind::Compare && CompiledFastPath() && PlainNumber(*c.first, a) &&
      PlainNumber(*c.second, b)) {
    lookupDepth = callDepth;
    return CompareNumbers(c.test, a, b);
  }
  if (c.kind == NodeKind::Null && CompiledFastPath()) return PlainNullTest(c);
  return kNotPlain;
}

inline int Interpreter::PlainNullTest(const Node& c) {
  const Value* value = PlainValue(*c.first);
  if (value == nullptr) return kNotPlain;
  return value->kind == ValueKind::Nil ? 1 : 0;
}

[[gnu::always_inline]] inline void Interpreter::BindParameter(SymbolEntry* e, CellRef cell) {
  auto& line = e->line;
  if (e->builtinIndex == 0 && lookupDepth == callDepth && (line.empty() || line.back().depth < callDepth)) {
    line.push_back(DepthBinding::Of(callDepth, cell));  // not logged: LeaveCallDepth ends it
    return;
  }
  InstallBinding(e, cell);
}

}  // namespace krelvane
