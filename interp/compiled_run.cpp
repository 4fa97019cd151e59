// Running compiled forms (interp/compiled_forms.h). Each node does what
// Interpreter::Eval and the operator of its form do, in the same order, with
// the same records as results and the same errors; where those read a cell
// after running something, a node checks that no code changed meanwhile and,
// if some did, reads the cell as they would.
#include "interp/compiled_forms.h"
#include "interp/forms.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"
#include "interp/library/pair_ops.h"
#include "interp/native_stack.h"
#include "run/errors.h"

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

// RunCompound while the trace is on or an operator name may be bound to
// something else: every form is counted and checked as the evaluator does.
bool Interpreter::RunCompoundChecked(const Node& n, Value& out) {
  // The evaluator prints the trace.
  if (traceOn) return EvaluateForm(n, out);
  bool ok = false;
  if (n.kind == NodeKind::Call) {
    ok = RunCall(n, out);
    lookupDepth = callDepth;
    return ok;
  }
  if (InterruptDue() || NoRoomToEvaluate()) return false;
  const CellRef bound = InnermostBinding(n.head);
  if (bound != nullptr && bound->kind == ValueKind::Builtin) {
    switch (n.kind) {
      case NodeKind::If: ok = RunIf(n, out); break;
      case NodeKind::Arith: ok = RunArith(n, out); break;
      case NodeKind::Compare: ok = RunCompare(n, out); break;
      case NodeKind::Setq: ok = RunSetq(n, out); break;
      case NodeKind::Loop: loopStop = false; ok = RunLoop(n.args, n.argCells, out); break;
      case NodeKind::LoopTest: ok = RunLoopTest(n, out); break;
      case NodeKind::Part: ok = RunPart(n, out); break;
      case NodeKind::Null: ok = RunNull(n, out); break;
      default: ok = RunCons(n, out); break;
    }
  } else {
    // The head is bound to something else now: the evaluator decides.
    return EvaluateForm(n, out);
  }
  lookupDepth = callDepth;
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
  return truth;
}

bool Interpreter::OperandNumber(const Node& n, Value& scratch, double& number) {
  if (n.kind == NodeKind::Part && !n.flag && CompiledFastPath()) {
    // (CAR x) of a literal or a binding holding a number in its first cell.
    const Value* list = PlainValue(*n.first);
    if (list != nullptr && list->car != nullptr && list->car->kind == ValueKind::Number) {
      number = list->car->number;
      return true;
    }
  }
  if (n.kind == NodeKind::Const && n.cell->kind == ValueKind::Number) {
    number = n.cell->number;
    return true;
  }
  return NumberFrom(*this, RunOperand(n, scratch), number);
}

bool Interpreter::RunArith(const Node& n, Value& out) {
  double result = 0;
  if (!ArithNumber(n, out, result)) return false;
  SetStoredNumber(out, result);
  return true;
}

// The number an arithmetic node gives, without its record: what RunArith
// leaves in out's number (scratch serves the operands).
// ArithNumber once the first operand gave its number without running
// anything (so no code changed before the second runs).
bool Interpreter::ArithNumberAfter(const Node& n, double first, Value& scratch, double& result) {
  double number = 0;
  if (!NodeNumber(*n.second, scratch, number)) return false;
  return CombineNumbers(*this, n.fold, first, number, result);
}

bool Interpreter::ArithNumberInGeneral(const Node& n, Value& scratch, double& result) {
  const std::uint64_t generation = compiled.generation;
  double accumulator = 0;
  double number = 0;
  if (!NodeNumber(*n.first, scratch, accumulator)) return false;
  if (compiled.generation != generation) {
    // The second argument is read from its list cell again, as the fold reads it.
    const Value& rest = *n.restCell;
    if (rest.kind == ValueKind::List && rest.car != nullptr) {
      if (!NumberOf(*this, *rest.car, scratch, number)) return false;
      if (!CombineNumbers(*this, n.fold, accumulator, number, accumulator)) return false;
    }
    result = accumulator;
    return true;
  }
  if (!NodeNumber(*n.second, scratch, number)) return false;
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
  if (rest.kind != ValueKind::List || rest.car == nullptr) {
    SetError(kErrorArgumentCount);
    return -1;
  }
  const Value& argument = *rest.car;
  if (first != &out && !IsPlainOperand(argument)) {
    out = *first;
    first = &out;
  }
  Value spare;
  const Value* second = EvalOperand(argument, spare);
  if (second == nullptr) return -1;
  return TestValues(*this, n.test, *first, *second);
}

// A call. Calls and loop rounds make the checks that compound forms make in
// the evaluator: only they can repeat, so they alone count toward the
// interrupt check and look at the stack and the cell memory.
bool Interpreter::RunCall(const Node& n, Value& out, double* number) {
  if (InterruptDue() || NoRoomToEvaluate()) return false;
  const CellRef function = InnermostBinding(n.head);
  if (function == nullptr || function->kind != ValueKind::Function)
    return EvaluateForm(n, out) && NumberOfResult(out, number);
  // Only the function's two links are taken (the call may replace its binding).
  const CellRef body_list = function->car;
  const CellRef param_list = function->cdr;
  if (n.cachedGeneration != compiled.generation || n.cachedBodyCell != body_list ||
      n.cachedParamsCell != param_list) [[unlikely]] {
    n.cachedBody = compiled.BodyFor(*this, body_list);
    n.cachedParams = compiled.ParamsFor(*this, param_list);
    n.cachedBodyCell = body_list;
    n.cachedParamsCell = param_list;
    n.cachedGeneration = compiled.generation;
  }
  if (n.cachedBody == nullptr || n.cachedParams == nullptr) [[unlikely]] {
    return EvaluateForm(n, out) && NumberOfResult(out, number);
  }
  const CompiledBody& body = *n.cachedBody;
  const CompiledParams& params = *n.cachedParams;
  const std::size_t count = n.args.size();
  if (params.entries.size() != count) [[unlikely]] {
    SetError(kErrorArgumentCount);
    return false;
  }
  // The arguments are bound one by one at the new depth (so a later argument
  // sees the earlier parameters), then the body runs; the depth ends however
  // that goes.
  const std::size_t mark = EnterDepth();
  const std::uint64_t generation = compiled.generation;
  bool ok = true;
  std::size_t i = 0;
  for (; i < count; ++i) {
    const Node& argument = *n.args[i];
    // Read before the argument runs, as the evaluator reads them.
    const CellRef next_param = params.cells[i]->cdr;
    const CellRef next_arg = n.argCells[i]->cdr;
    if (argument.kind == NodeKind::Arith && CompiledFastPath()) {
      double number = 0;
      if (!ArithNumber(argument, out, number)) {
        ok = false;
        break;
      }
      lookupDepth = callDepth;
      CellRef cell = cells.Take(CellState::Binding);
      SetStoredNumber(*cell, number);
      cell->self = cell;
      BindParameter(params.entries[i], cell);
    } else {
      const Value* value = RunOperand(argument, out);
      if (value == nullptr) {
        ok = false;
        break;
      }
      CellRef cell = cells.Allocate(*value, CellState::Binding);
      cell->transient = 1;
      BindParameter(params.entries[i], cell);
    }
    if (compiled.generation != generation) [[unlikely]] {
      // The argument changed code: the rest is bound and run as the
      // evaluator does, from the list cells it would read next.
      ok = (next_param == nullptr || next_arg == nullptr || BindArguments(out, *next_param, *next_arg, true)) &&
           EvalBody(out, body_list);
      break;
    }
  }
  // With number, the last form's value is wanted as a number: where the form
  // can give it without its record, it does (numbered), otherwise its record
  // is read once the depth has ended, as NodeNumber reads a call's value.
  bool numbered = false;
  if (ok && i == count) {
    const std::size_t last = body.forms.size() - 1;
    for (std::size_t f = 0; f <= last; ++f) {
      const CellRef next = body.cells[f]->cdr;  // read before the form runs, as the evaluator does
      if (number == nullptr || f != last) [[likely]] {
        ok = RunNode(*body.forms[f], out);
      } else {
        const int given = FormNumber(*body.forms[f], out, *number);
        ok = given >= 0;
        numbered = given == 1;
      }
      if (!ok) break;
      if (compiled.generation != generation) [[unlikely]] {
        ok = EvalBody(out, next);
        numbered = false;
        break;
      }
    }
  }
  LeaveDepth(mark, &out);
  return ok && (numbered || NumberOfResult(out, number));
}

// A form's value as a number where that needs no record: 1 with number set,
// 0 when the record was made in out instead, -1 on failure. The same work,
// effects and errors as RunNode of the form.
int Interpreter::FormNumber(const Node& f, Value& out, double& number) {
  if (CompiledFastPath()) {
    switch (f.kind) {
      case NodeKind::Const:
      case NodeKind::Var:
        if (PlainNumber(f, number)) return 1;
        break;
      case NodeKind::Arith: {
        const bool ok = ArithNumber(f, out, number);
        lookupDepth = callDepth;
        return ok ? 1 : -1;
      }
      case NodeKind::If: {
        // A test read in place runs nothing, so the branch is the one its
        // cells name; it gives its number in turn.
        const int compared = PlainComparison(*f.first);
        if (compared == kNotPlain) break;
        const Node* branch = compared == 1 ? f.second : f.third;
        if (branch != nullptr) return FormNumber(*branch, out, number);
        SetTruth(out, false);
        lookupDepth = callDepth;
        return 0;
      }
      default:
        break;
    }
  }
  return RunNode(f, out) ? 0 : -1;
}

// A call's value record read as its number (number nullptr: not wanted).
bool Interpreter::NumberOfResult(const Value& out, double* number) {
  if (number == nullptr) return true;
  if (out.kind != ValueKind::Number) {
    SetError(kErrorNotSymbolOrNumber);
    return false;
  }
  *number = out.number;
  return true;
}

bool Interpreter::RunBody(const CompiledBody& body, Value& out) {
  const std::uint64_t generation = compiled.generation;
  for (std::size_t i = 0; i < body.forms.size(); ++i) {
    const CellRef next = body.cells[i]->cdr;  // read before the form runs, as the evaluator does
    if (!RunNode(*body.forms[i], out)) return false;
    if (compiled.generation != generation) return EvalBody(out, next);
  }
  return true;
}

bool Interpreter::RunSetq(const Node& n, Value& out, ValueUse use) {
  if (n.flag && CompiledFastPath()) {
    // (SETQ I (+ I 1)): the binding read for the operand is the one assigned.
    const Node& arith = *n.first;
    const CellRef binding = InnermostBinding(n.entry);
    const Value& literal = *arith.second->cell;
    if (binding != nullptr && binding->kind == ValueKind::Number && literal.kind == ValueKind::Number) {
      const std::int32_t depth = lookupDepth;
      double number = 0;
      if (!CombineNumbers(*this, arith.fold, binding->number, literal.number, number)) return false;
      lookupDepth = depth;
      DefineNumberIn(n.entry, number);
      if (use != ValueUse::Unused) SetStoredNumber(out, number);
      return true;
    }
  }
  if (use == ValueUse::Unused && n.first->kind == NodeKind::Part && CompiledFastPath()) {
    // (SETQ L (CDR L)) whose value no one reads: bound from the part's cell.
    const std::int32_t depth = VisibleDepthIn(n.entry);
    if (const Value* value = PlainValue(*n.first->first)) {
      const CellRef part = n.first->flag ? value->cdr : value->car;
      lookupDepth = depth;
      DefineIn(n.entry, part != nullptr ? *part : NilValue);
      return true;
    }
  }
  // The depth of the name's visible binding is the one before the value runs.
  const std::int32_t depth = VisibleDepthIn(n.entry);
  if (n.first->kind == NodeKind::Arith && CompiledFastPath()) {
    // A number is bound without a record to copy (and no self to forget).
    double number = 0;
    if (!ArithNumber(*n.first, out, number)) return false;
    lookupDepth = depth;
    DefineNumberIn(n.entry, number);
    if (use != ValueUse::Unused) SetStoredNumber(out, number);
    return true;
  }
  if (!RunNode(*n.first, out)) return false;
  AssignIn(*this, n.entry, n.entry->record.name, depth, out);
  return true;
}

bool Interpreter::RunLoop(const std::vector<const Node*>& forms, const std::vector<CellRef>& cells,
                          Value& out) {
  const std::uint64_t generation = compiled.generation;
  do {
    if (InterruptDue() || NoRoomToEvaluate()) return false;
    for (std::size_t i = 0; i < forms.size(); ++i) {
      const CellRef next = cells[i]->cdr;  // read before the form runs, as the evaluator does
      const Node& form = *forms[i];
      // Every form sets out, so only the round's last form's value can be
      // the loop's, and only once the loop stops: the others need not make it.
      const bool last = i + 1 == forms.size();
      bool ok = false;
      if (form.kind == NodeKind::LoopTest && CompiledFastPath()) {
        ok = RunLoopTest(form, out, last ? ValueUse::IfLoopStops : ValueUse::Unused);
        lookupDepth = callDepth;
      } else if (form.kind == NodeKind::Setq && !last && CompiledFastPath()) {
        ok = RunSetq(form, out, ValueUse::Unused);
        lookupDepth = callDepth;
      } else {
        ok = RunNode(form, out);
      }
      if (!ok) return false;
      if (compiled.generation != generation) {
        // Code changed: the round and the loop go on as the evaluator's.
        if (!EvalEach(*this, out, *next)) return false;
        while (!loopStop)
          if (!EvalEach(*this, out, *cells[0])) return false;
        return true;
      }
    }
  } while (!loopStop);
  return true;
}

bool Interpreter::RunLoopTest(const Node& n, Value& out, ValueUse use) {
  const Value& result = *n.restCell;
  int compared = PlainComparison(*n.first);
  if (compared == kNotPlain && n.first->kind == NodeKind::Compare) compared = RunCompareTest(*n.first, out);
  if (compared != kNotPlain) {
    if (compared < 0) return false;
    if (compared != 2) {  // the truth, without its record in out
      if ((compared == 1) == n.flag) loopStop = true;
      if (use == ValueUse::Unused || (use == ValueUse::IfLoopStops && !loopStop)) return true;
      if (result.kind == ValueKind::List) {
        out = *result.car;
      } else {
        SetTruth(out, compared == 1);
      }
      return true;
    }
  } else if (!RunNode(*n.first, out)) {
    return false;
  }
  if (!n.flag && out.kind == ValueKind::Nil) out = FalseValue;
  if (out.truth == n.flag) loopStop = true;
  if (result.kind == ValueKind::List) out = *result.car;
  return true;
}

bool Interpreter::RunPart(const Node& n, Value& out) {
  const Value* value = RunOperand(*n.first, out);
  if (value == nullptr) return false;
  const CellRef part = n.flag ? value->cdr : value->car;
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
    if (rest.kind != ValueKind::List || rest.car == nullptr) {
      SetError(kErrorArgumentCount);
      return false;
    }
    second = EvalOperand(*rest.car, out);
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
