// Running compiled forms (interp/compiled_forms.h). Each node does what
// Interpreter::Eval and the operator of its form do, in the same order, with
// the same records as results and the same errors; where those read a cell
// after running something, a node checks that no code changed meanwhile and,
// if some did, reads the cell as they would.
#include "interp/compiled_inline.h"
#include "interp/errors.h"
#include "interp/forms.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"

namespace krelvane {

bool Interpreter::RunLeaf(const Node& n, Value& out) {
  if (n.kind != NodeKind::Var) return EvaluateForm(n, out);
  if (InterruptDue()) return false;
  CellRef cell = InnermostBinding(n.entry);
  if (cell == nullptr) {
    SetError(kErrorNotAFunction);
    return false;
  }
  out = *cell;
  lookupDepth = callDepth;
  return true;
}

// (Out of line: inlined into RunNode, it made every caller larger.)
bool Interpreter::RunCompound(const Node& n, Value& out) {
  switch (n.kind) {
    case NodeKind::Call: return RunCall(n, out);
    case NodeKind::If: return RunIf(n, out);
    case NodeKind::Arith: return RunArith(n, out);
    case NodeKind::Compare: return RunCompare(n, out);
    case NodeKind::Setq: return RunSetq(n, out);
    case NodeKind::Loop: loopStop = false; return RunLoop(n.args, n.argCells, out);
    case NodeKind::LoopTest: return RunLoopTest(n, out);
    case NodeKind::Part: return RunPart(n, out);
    case NodeKind::Null: return RunNull(n, out);
    default: return RunCons(n, out);
  }
}

// RunCompound while the trace is on or an operator name may be bound to
// something else: every form is counted and checked as the evaluator does.
bool Interpreter::RunCompoundChecked(const Node& n, Value& out) {
  // The evaluator prints the trace.
  if (traceOn) return EvaluateForm(n, out);  // Eval notes a failure
  if (n.kind != NodeKind::Call) {  // a call makes these checks itself
    if (InterruptDue() || NoRoomToEvaluate()) return false;
    const CellRef bound = InnermostBinding(n.head);
    // The head is bound to something else now: the evaluator decides.
    if (bound == nullptr || bound->kind != ValueKind::Builtin) return EvaluateForm(n, out);
  }
  const bool ok = RunCompound(n, out);
  lookupDepth = callDepth;
  if (!ok) NoteFailedNode(n);
  return ok;
}

bool Interpreter::RunIf(const Node& n, Value& out) {
  const std::uint64_t generation = compiled.generation;
  bool truth = false;
  int compared = PlainComparison(*n.first);
  if (compared == kNotPlain) compared = n.first->kind == NodeKind::Compare ? RunCompareTest(*n.first, out) : 2;
  if (compared < 0) return false;
  if (compared == 2) {  // out holds the test's value
    if (n.first->kind != NodeKind::Compare && !RunNode(*n.first, out)) return false;
    if (out.kind == ValueKind::Nil) out = FalseValue;
    if (out.kind != ValueKind::Boolean) {
      SetError(kErrorNotBoolean);
      return false;
    }
    truth = out.truth;
  } else {
    truth = compared == 1;
  }
  if (compiled.generation != generation) {
    // The test changed code: the parts are read from their cells again.
    if (compared != 2) SetTruth(out, truth);
    return EvalIfBranch(*this, out, *n.restCell, *n.elseCell);
  }
  if (truth) return RunNode(*n.second, out);
  if (n.third != nullptr) return RunNode(*n.third, out);
  if (compared != 2) SetTruth(out, false);
  return true;
}

// A comparison as the test of IF: what RunNode does for it, but the truth
// comes back as 1 or 0 without being written into out. -1 on failure; 2 when
// the evaluator ran the form (the trace is on, or its head is no longer an
// operator) and out holds its value.
int Interpreter::RunCompareTest(const Node& n, Value& out) {
  if (!CompiledFastPath()) [[unlikely]] {
    if (traceOn) return EvaluateForm(n, out) ? 2 : -1;
    if (InterruptDue() || NoRoomToEvaluate()) return -1;
    const CellRef bound = InnermostBinding(n.head);
    if (bound == nullptr || bound->kind != ValueKind::Builtin) return EvaluateForm(n, out) ? 2 : -1;
  }
  const int truth = CompareTruth(n, out);
  lookupDepth = callDepth;
  if (truth < 0) [[unlikely]]
    NoteFailedNode(n);
  return truth;
}

bool Interpreter::OperandNumber(const Node& n, Value& scratch, double& number) {
  if (n.kind == NodeKind::Part && !n.flag && CompiledFastPath()) {
    // (CAR x) of a literal or a binding holding a number in its first cell.
    const Value* list = PlainValue(*n.first);
    if (list != nullptr && list->Car() != nullptr && list->Car()->kind == ValueKind::Number) {
      number = list->Car()->number;
      return true;
    }
  }
  if (n.kind == NodeKind::Const && n.cell->kind == ValueKind::Number) {
    number = n.cell->number;
    return true;
  }
  const Value* value = RunOperand(n, scratch);
  if (NumberFrom(*this, value, number)) [[likely]]
    return true;
  if (value != nullptr) NoteFailedNode(n);  // the operand whose value is refused, as NumberOf notes it
  return false;
}

bool Interpreter::RunArith(const Node& n, Value& out) {
  double result = 0;
  if (!ArithNumber(n, out, result)) return false;
  SetStoredNumber(out, result);
  return true;
}

// ArithNumber once the first operand gave its number without running
// anything (so no code changed before the second runs).
bool Interpreter::ArithNumberAfter(const Node& n, double first, Value& scratch, double& result) {
  double number = 0;
  if (!NodeNumber(*n.second, scratch, number)) {
    NoteFailedNode(*n.second);  // NodeNumber is too hot to note its own failure
    return false;
  }
  return CombineNumbers(*this, n.fold, first, number, result);
}

// ArithNumber when the first operand runs something: what RunArith leaves
// in out's number (scratch serves the operands).
bool Interpreter::ArithNumberInGeneral(const Node& n, Value& scratch, double& result) {
  const std::uint64_t generation = compiled.generation;
  double accumulator = 0;
  double number = 0;
  if (!NodeNumber(*n.first, scratch, accumulator)) {
    NoteFailedNode(*n.first);  // NodeNumber is too hot to note its own failure
    return false;
  }
  if (compiled.generation != generation) {
    // The second argument is read from its list cell again, as the fold reads it.
    const Value& rest = *n.restCell;
    if (rest.kind == ValueKind::List && rest.Car() != nullptr) {
      if (!NumberOf(*this, *rest.Car(), scratch, number)) return false;
      if (!CombineNumbers(*this, n.fold, accumulator, number, accumulator)) return false;
    }
    result = accumulator;
    return true;
  }
  if (!NodeNumber(*n.second, scratch, number)) {
    NoteFailedNode(*n.second);  // NodeNumber is too hot to note its own failure
    return false;
  }
  return CombineNumbers(*this, n.fold, accumulator, number, result);
}

bool Interpreter::RunCompare(const Node& n, Value& out) {
  const int truth = CompareTruth(n, out);
  if (truth < 0) return false;
  SetTruth(out, truth == 1);
  return true;
}

// The comparison's truth (1 or 0), or -1 on failure; out may have served as
// scratch but does not hold the truth value.
int Interpreter::CompareTruth(const Node& n, Value& out) {
  double a = 0;
  double b = 0;
  if (PlainNumber(*n.first, a) && PlainNumber(*n.second, b)) return CompareNumbers(n.test, a, b);
  const std::uint64_t generation = compiled.generation;
  const Value* first = RunOperand(*n.first, out);
  if (first == nullptr) return -1;
  if (compiled.generation != generation) return CompareAfterChange(n, first, out);
  if (n.second->Plain()) {
    // Nothing runs for the second value, so the first stays where it is.
    const Value* second = RunOperand(*n.second, out);
    if (second == nullptr) return -1;
    return TestValues(*this, n.test, *first, *second);
  }
  // A binding cell the first value is read from could go while the second
  // runs: the value is copied out first.
  if (first != &out) {
    out = *first;
    first = &out;
  }
  Value spare;
  const Value* second = RunOperand(*n.second, spare);
  if (second == nullptr) return -1;
  return TestValues(*this, n.test, *first, *second);
}

// The first operand changed code: the second argument is read from its list
// cell again, as the comparison reads it.
int Interpreter::CompareAfterChange(const Node& n, const Value* first, Value& out) {
  const Value& rest = *n.restCell;
  if (rest.kind != ValueKind::List || rest.Car() == nullptr) {
    SetError(kErrorArgumentCount);
    return -1;
  }
  const Value& argument = *rest.Car();
  if (first != &out && !IsPlainOperand(argument)) {
    out = *first;
    first = &out;
  }
  Value spare;
  const Value* second = EvalOperand(argument, spare);
  if (second == nullptr) return -1;
  return TestValues(*this, n.test, *first, *second);
}

bool Interpreter::RunPart(const Node& n, Value& out) {
  const Value* value = RunOperand(*n.first, out);
  if (value == nullptr) return false;
  const CellRef part = n.flag ? value->Cdr() : value->Car();
  out = part != nullptr ? *part : NilValue;
  return true;
}

bool Interpreter::RunNull(const Node& n, Value& out) {
  const Value* value = RunOperand(*n.first, out);
  if (value == nullptr) return false;
  SetTruth(out, value->kind == ValueKind::Nil);
  return true;
}

// CONS: the first value stays where it is unless evaluating the second could
// release that place; the second is evaluated into the result, which becomes
// the new pair (in no cell, so no place for SETF).
bool Interpreter::RunCons(const Node& n, Value& out) {
  if (n.first->Plain()) {
    // Nothing runs for the first value, so no code can change before the
    // second is read.
    const Value* first = RunOperand(*n.first, out);
    if (first == nullptr) return false;
    if (n.second->Plain()) {
      const Value* second = RunOperand(*n.second, out);
      if (second == nullptr) return false;
      out = *second;
      MakeCons(out, *first, out);
    } else {
      const Value kept = *first;
      if (!RunNode(*n.second, out)) return false;
      MakeCons(out, kept, out);
    }
    out.self = nullptr;
    return true;
  }
  const std::uint64_t generation = compiled.generation;
  Value spare;
  const Value* first = RunOperand(*n.first, spare);
  if (first == nullptr) return false;
  const Value* second = nullptr;
  if (compiled.generation != generation) {
    // The second argument is read from its list cell again.
    const Value& rest = *n.restCell;
    if (rest.kind != ValueKind::List || rest.Car() == nullptr) {
      SetError(kErrorArgumentCount);
      return false;
    }
    second = EvalOperand(*rest.Car(), out);
  } else {
    second = RunOperand(*n.second, out);
  }
  if (second == nullptr) return false;
  if (second != &out) out = *second;
  MakeCons(out, *first, out);
  out.self = nullptr;
  return true;
}

}  // namespace krelvane
