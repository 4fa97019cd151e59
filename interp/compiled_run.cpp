// The runner's dispatch from node to node and its simple forms (IF, the
// arithmetic, the comparisons, CAR and CDR, NULL, CONS; interp/compiled_runner.h).
// Where Eval and the operators read a cell after running something, a node
// checks that no code changed meanwhile and, if some did, reads the cell as
// they would.
#include "interp/compiled_inline.h"
#include "interp/errors.h"
#include "interp/forms.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"

namespace krelvane {

bool CompiledRunner::RunLeaf(Interpreter& interp, const Node& n, Value& out) {
  if (n.kind != NodeKind::Var) return EvaluateForm(interp, n, out);
  return RunVar(interp, n, out);
}

// (Out of line: inlined into RunNode, it made every caller larger.)
bool CompiledRunner::RunCompound(Interpreter& interp, const Node& n, Value& out) {
  switch (n.kind) {
    case NodeKind::Call: return RunCall(interp, n, out);
    case NodeKind::If: return RunIf(interp, n, out);
    case NodeKind::Arith: return RunArith(interp, n, out);
    case NodeKind::Compare: return RunCompare(interp, n, out);
    case NodeKind::Setq: return RunSetq(interp, n, out);
    case NodeKind::Loop: interp.SetLoopStop(false); return RunLoop(interp, n.args, n.argCells, out);
    case NodeKind::LoopTest: return RunLoopTest(interp, n, out);
    case NodeKind::Part: return RunPart(interp, n, out);
    case NodeKind::Null: return RunNull(interp, n, out);
    default: return RunCons(interp, n, out);
  }
}

// RunCompound while the trace is on or an operator name may be bound to
// something else: every form is counted and checked as the evaluator does.
bool CompiledRunner::RunCompoundChecked(Interpreter& interp, const Node& n, Value& out) {
  // The evaluator prints the trace.
  if (interp.TraceOn()) return EvaluateForm(interp, n, out);  // Eval notes a failure
  if (n.kind != NodeKind::Call) {  // a call makes these checks itself
    if (interp.InterruptDue() || interp.NoRoomToEvaluate()) return false;
    const CellRef bound = interp.InnermostBinding(n.head);
    // The head is bound to something else now: the evaluator decides.
    if (bound == nullptr || bound->kind != ValueKind::Builtin) return EvaluateForm(interp, n, out);
  }
  const bool ok = RunCompound(interp, n, out);
  interp.ResetLookupDepth();
  if (!ok) interp.NoteFailedNode(n);
  return ok;
}

bool CompiledRunner::RunIf(Interpreter& interp, const Node& n, Value& out) {
  const std::uint64_t generation = interp.Generation();
  bool truth = false;
  int compared = PlainComparison(interp, *n.first);
  if (compared == kNotPlain) compared = n.first->kind == NodeKind::Compare ? RunCompareTest(interp, *n.first, out) : 2;
  if (compared < 0) return false;
  if (compared == 2) {  // out holds the test's value
    if (n.first->kind != NodeKind::Compare && !RunNode(interp, *n.first, out)) return false;
    if (out.kind == ValueKind::Nil) out = FalseValue;
    if (out.kind != ValueKind::Boolean) {
      interp.SetError(kErrorNotBoolean);
      return false;
    }
    truth = out.truth;
  } else {
    truth = compared == 1;
  }
  if (interp.Generation() != generation) {
    // The test changed code: the parts are read from their cells again.
    if (compared != 2) SetTruth(out, truth);
    return EvalIfBranch(interp, out, *n.restCell, *n.elseCell);
  }
  if (truth) return RunNode(interp, *n.second, out);
  if (n.third != nullptr) return RunNode(interp, *n.third, out);
  if (compared != 2) SetTruth(out, false);
  return true;
}

// A comparison as the test of IF: what RunNode does for it, but the truth
// comes back as 1 or 0 without being written into out. -1 on failure; 2 when
// the evaluator ran the form (the trace is on, or its head is no longer an
// operator) and out holds its value.
int CompiledRunner::RunCompareTest(Interpreter& interp, const Node& n, Value& out) {
  if (!interp.CompiledFastPath()) [[unlikely]] {
    if (interp.TraceOn()) return EvaluateForm(interp, n, out) ? 2 : -1;
    if (interp.InterruptDue() || interp.NoRoomToEvaluate()) return -1;
    const CellRef bound = interp.InnermostBinding(n.head);
    if (bound == nullptr || bound->kind != ValueKind::Builtin) return EvaluateForm(interp, n, out) ? 2 : -1;
  }
  const int truth = CompareTruth(interp, n, out);
  interp.ResetLookupDepth();
  if (truth < 0) [[unlikely]]
    interp.NoteFailedNode(n);
  return truth;
}

bool CompiledRunner::OperandNumber(Interpreter& interp, const Node& n, Value& scratch, double& number) {
  if (n.kind == NodeKind::Part && !n.flag && interp.CompiledFastPath()) {
    // (CAR x) of a literal or a binding holding a number in its first cell.
    const Value* list = PlainValue(interp, *n.first);
    if (list != nullptr && list->Car() != nullptr && list->Car()->kind == ValueKind::Number) {
      number = list->Car()->number;
      return true;
    }
  }
  if (n.kind == NodeKind::Const && n.cell->kind == ValueKind::Number) {
    number = n.cell->number;
    return true;
  }
  const Value* value = RunOperand(interp, n, scratch);
  if (NumberFrom(interp, value, number)) [[likely]]
    return true;
  if (value != nullptr) interp.NoteFailedNode(n);  // the operand whose value is refused, as NumberOf notes it
  return false;
}

bool CompiledRunner::RunArith(Interpreter& interp, const Node& n, Value& out) {
  double result = 0;
  if (!ArithNumber(interp, n, out, result)) return false;
  SetStoredNumber(out, result);
  return true;
}

// ArithNumber once the first operand gave its number without running
// anything (so no code changed before the second runs).
bool CompiledRunner::ArithNumberAfter(Interpreter& interp, const Node& n, double first, Value& scratch,
                                      double& result) {
  double number = 0;
  if (!NodeNumber(interp, *n.second, scratch, number)) {
    interp.NoteFailedNode(*n.second);  // NodeNumber is too hot to note its own failure
    return false;
  }
  return CombineNumbers(interp, n.fold, first, number, result);
}

// ArithNumber when the first operand runs something: what RunArith leaves
// in out's number (scratch serves the operands).
bool CompiledRunner::ArithNumberInGeneral(Interpreter& interp, const Node& n, Value& scratch, double& result) {
  const std::uint64_t generation = interp.Generation();
  double accumulator = 0;
  double number = 0;
  if (!NodeNumber(interp, *n.first, scratch, accumulator)) {
    interp.NoteFailedNode(*n.first);  // NodeNumber is too hot to note its own failure
    return false;
  }
  if (interp.Generation() != generation) {
    // The second argument is read from its list cell again, as the fold reads it.
    const Value& rest = *n.restCell;
    if (rest.kind == ValueKind::List && rest.Car() != nullptr) {
      if (!NumberOf(interp, *rest.Car(), scratch, number)) return false;
      if (!CombineNumbers(interp, n.fold, accumulator, number, accumulator)) return false;
    }
    result = accumulator;
    return true;
  }
  if (!NodeNumber(interp, *n.second, scratch, number)) {
    interp.NoteFailedNode(*n.second);  // NodeNumber is too hot to note its own failure
    return false;
  }
  return CombineNumbers(interp, n.fold, accumulator, number, result);
}

bool CompiledRunner::RunCompare(Interpreter& interp, const Node& n, Value& out) {
  const int truth = CompareTruth(interp, n, out);
  if (truth < 0) return false;
  SetTruth(out, truth == 1);
  return true;
}

// The comparison's truth (1 or 0), or -1 on failure; out may have served as
// scratch but does not hold the truth value.
int CompiledRunner::CompareTruth(Interpreter& interp, const Node& n, Value& out) {
  double a = 0;
  double b = 0;
  if (PlainNumber(interp, *n.first, a) && PlainNumber(interp, *n.second, b)) return CompareNumbers(n.test, a, b);
  const std::uint64_t generation = interp.Generation();
  const Value* first = RunOperand(interp, *n.first, out);
  if (first == nullptr) return -1;
  if (interp.Generation() != generation) return CompareAfterChange(interp, n, first, out);
  if (n.second->Plain()) {
    // Nothing runs for the second value, so the first stays where it is.
    const Value* second = RunOperand(interp, *n.second, out);
    if (second == nullptr) return -1;
    return TestValues(interp, n.test, *first, *second);
  }
  // A binding cell the first value is read from could go while the second
  // runs: the value is copied out first.
  if (first != &out) {
    out = *first;
    first = &out;
  }
  Value spare;
  const Value* second = RunOperand(interp, *n.second, spare);
  if (second == nullptr) return -1;
  return TestValues(interp, n.test, *first, *second);
}

// The first operand changed code: the second argument is read from its list
// cell again, as the comparison reads it.
int CompiledRunner::CompareAfterChange(Interpreter& interp, const Node& n, const Value* first, Value& out) {
  const Value& rest = *n.restCell;
  if (rest.kind != ValueKind::List || rest.Car() == nullptr) {
    interp.SetError(kErrorArgumentCount);
    return -1;
  }
  const Value& argument = *rest.Car();
  if (first != &out && !Interpreter::IsPlainOperand(argument)) {
    out = *first;
    first = &out;
  }
  Value spare;
  const Value* second = interp.EvalOperand(argument, spare);
  if (second == nullptr) return -1;
  return TestValues(interp, n.test, *first, *second);
}

bool CompiledRunner::RunPart(Interpreter& interp, const Node& n, Value& out) {
  const Value* value = RunOperand(interp, *n.first, out);
  if (value == nullptr) return false;
  const CellRef part = n.flag ? value->Cdr() : value->Car();
  out = part != nullptr ? *part : NilValue;
  return true;
}

bool CompiledRunner::RunNull(Interpreter& interp, const Node& n, Value& out) {
  const Value* value = RunOperand(interp, *n.first, out);
  if (value == nullptr) return false;
  SetTruth(out, value->kind == ValueKind::Nil);
  return true;
}

// CONS: the first value stays where it is unless evaluating the second could
// release that place; the second is evaluated into the result, which becomes
// the new pair (in no cell, so no place for SETF).
bool CompiledRunner::RunCons(Interpreter& interp, const Node& n, Value& out) {
  if (n.first->Plain()) {
    // Nothing runs for the first value, so no code can change before the
    // second is read.
    const Value* first = RunOperand(interp, *n.first, out);
    if (first == nullptr) return false;
    if (n.second->Plain()) {
      const Value* second = RunOperand(interp, *n.second, out);
      if (second == nullptr) return false;
      out = *second;
      interp.MakeCons(out, *first, out);
    } else {
      const Value kept = *first;
      if (!RunNode(interp, *n.second, out)) return false;
      interp.MakeCons(out, kept, out);
    }
    out.self = nullptr;
    return true;
  }
  const std::uint64_t generation = interp.Generation();
  Value spare;
  const Value* first = RunOperand(interp, *n.first, spare);
  if (first == nullptr) return false;
  const Value* second = nullptr;
  if (interp.Generation() != generation) {
    // The second argument is read from its list cell again.
    const Value& rest = *n.restCell;
    if (rest.kind != ValueKind::List || rest.Car() == nullptr) {
      interp.SetError(kErrorArgumentCount);
      return false;
    }
    second = interp.EvalOperand(*rest.Car(), out);
  } else {
    second = RunOperand(interp, *n.second, out);
  }
  if (second == nullptr) return false;
  if (second != &out) out = *second;
  interp.MakeCons(out, *first, out);
  out.self = nullptr;
  return true;
}

}  // namespace krelvane
