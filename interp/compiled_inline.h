// The small steps of running compiled forms, inline where they are used
// (interp/compiled_run.cpp, compiled_call.cpp, compiled_loop.cpp): reading a
// literal or a binding in place, passing numbers on without records, and the
// dispatch from one node to the next.
#pragma once

#include "interp/compiled_forms.h"
#include "interp/compiled_runner.h"
#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"
#include "interp/library/pair_ops.h"

namespace krelvane {

inline bool CompiledRunner::RunNode(Interpreter& interp, const Node& n, Value& out) {
  if (n.kind < NodeKind::If) return RunLeaf(interp, n, out);
  if (!interp.CompiledFastPath()) [[unlikely]]
    return RunCompoundChecked(interp, n, out);  // which notes its own failure
  const bool ok = RunCompound(interp, n, out);
  interp.ResetLookupDepth();
  if (!ok) [[unlikely]]
    interp.NoteFailedNode(n);
  return ok;
}

// RunLeaf of a Var node: a copy of the innermost binding's record.
[[gnu::always_inline]] inline bool CompiledRunner::RunVar(Interpreter& interp, const Node& n, Value& out) {
  if (interp.InterruptDue()) return false;
  CellRef cell = interp.InnermostBinding(n.entry);
  if (cell == nullptr) {
    interp.SetError(kErrorNotAFunction);
    return false;
  }
  out = *cell;
  interp.ResetLookupDepth();
  return true;
}

inline bool CompiledRunner::EvaluateForm(Interpreter& interp, const Node& n, Value& out) {
  out = *n.cell;
  return interp.Eval(out);
}

// (Reading a literal or a symbol is not counted for the interrupt check here:
// calls and loop rounds are, and nothing repeats without one.)
inline const Value* CompiledRunner::RunOperand(Interpreter& interp, const Node& n, Value& scratch) {
  switch (n.kind) {
    case NodeKind::Const:
      return n.cell;
    case NodeKind::Var: {
      CellRef cell = interp.InnermostBinding(n.entry);
      interp.ResetLookupDepth();
      if (cell == nullptr) interp.SetError(kErrorNotAFunction);
      return cell;
    }
    default:
      return RunNode(interp, n, scratch) ? &scratch : nullptr;
  }
}

inline const Value* CompiledRunner::PlainValue(Interpreter& interp, const Node& n) {
  if (n.kind == NodeKind::Const) return n.cell;
  if (n.kind != NodeKind::Var) return nullptr;
  const Value* value = interp.InnermostBinding(n.entry);
  interp.ResetLookupDepth();
  return value;
}

// PlainValue of a Const or Var node, without writing lookupDepth.
[[gnu::always_inline]] inline const Value* CompiledRunner::InPlaceValue(Interpreter& interp, const Node& n) {
  return n.kind == NodeKind::Const ? n.cell : interp.VisibleBinding(n.entry);
}

// A binding cell made from a number worked out without a record.
[[gnu::always_inline]] inline CellRef CompiledRunner::NumberBindingCell(Interpreter& interp, double number) {
  CellRef cell = interp.TakeCell(CellState::Binding);
  SetStoredNumber(*cell, number);
  cell->self = cell;
  return cell;
}

// An argument read in place (Node::InPlace): its record in value, or for
// arithmetic nullptr there and its number in number. False when it does not
// give its value so (an unbound name, arithmetic of something other than
// numbers or beyond the stored range), for the general binding to raise the
// error.
[[gnu::always_inline]] inline bool CompiledRunner::InPlaceArgument(Interpreter& interp, const Node& argument,
                                                                   const Value*& value, double& number) {
  if (argument.kind == NodeKind::Arith) {
    const Value* a = InPlaceValue(interp, *argument.first);
    const Value* b = InPlaceValue(interp, *argument.second);
    value = nullptr;
    return a != nullptr && b != nullptr && a->kind == ValueKind::Number && b->kind == ValueKind::Number &&
           CombineNumbers(interp, argument.fold, a->number, b->number, number);
  }
  value = InPlaceValue(interp, argument);
  return value != nullptr;
}

// A parameter bound, by BindNewParameter, to what InPlaceArgument read.
[[gnu::always_inline]] inline void CompiledRunner::BindInPlaceArgument(Interpreter& interp, SymbolEntry* parameter,
                                                                       const Value* value, double number) {
  const CellRef cell =
      value != nullptr ? interp.AllocateCell(*value, CellState::Binding) : NumberBindingCell(interp, number);
  interp.BindNewParameter(parameter, cell);
}

// (Written out rather than through PlainValue, which made calls dearer.)
inline bool CompiledRunner::PlainNumber(Interpreter& interp, const Node& n, double& number) {
  const Value* value = nullptr;
  if (n.kind == NodeKind::Const) {
    value = n.cell;
  } else if (n.kind == NodeKind::Var) {
    value = interp.InnermostBinding(n.entry);
    interp.ResetLookupDepth();
    if (value == nullptr) return false;
  } else {
    return false;
  }
  if (value->kind != ValueKind::Number) return false;
  number = value->number;
  return true;
}

inline bool CompiledRunner::NodeNumber(Interpreter& interp, const Node& n, Value& scratch, double& number) {
  if (PlainNumber(interp, n, number)) return true;
  if (n.kind == NodeKind::Call && interp.CompiledFastPath()) {
    const bool ok = RunCall(interp, n, scratch, &number);
    interp.ResetLookupDepth();
    return ok;
  }
  if (n.kind == NodeKind::Arith && interp.CompiledFastPath()) {
    const bool ok = ArithNumber(interp, n, scratch, number);
    interp.ResetLookupDepth();
    return ok;
  }
  return OperandNumber(interp, n, scratch, number);
}

inline bool CompiledRunner::ArithNumber(Interpreter& interp, const Node& n, Value& scratch, double& result) {
  double a = 0;
  double b = 0;
  if (PlainNumber(interp, *n.first, a)) {
    // Nothing ran for the first operand, so no code changed before the second.
    if (PlainNumber(interp, *n.second, b)) return CombineNumbers(interp, n.fold, a, b, result);
    return ArithNumberAfter(interp, n, a, scratch, result);
  }
  return ArithNumberInGeneral(interp, n, scratch, result);
}

inline int CompiledRunner::PlainComparison(Interpreter& interp, const Node& c) {
  return PlainComparisonInline(interp, c);
}

[[gnu::always_inline]] inline int CompiledRunner::PlainComparisonInline(Interpreter& interp, const Node& c) {
  double a = 0;
  double b = 0;
  if (c.kind == NodeKind::Compare && interp.CompiledFastPath() && PlainNumber(interp, *c.first, a) &&
      PlainNumber(interp, *c.second, b)) {
    interp.ResetLookupDepth();
    return CompareNumbers(c.test, a, b);
  }
  if (c.kind == NodeKind::Null && interp.CompiledFastPath()) return PlainNullTest(interp, c);
  return kNotPlain;
}

inline int CompiledRunner::PlainNullTest(Interpreter& interp, const Node& c) {
  const Value* value = PlainValue(interp, *c.first);
  if (value == nullptr) return kNotPlain;
  return value->kind == ValueKind::Nil ? 1 : 0;
}

}  // namespace krelvane
