// Running a compiled call: binding the arguments at a new depth, running the
// body, ending the depth; and a call's value handed on as a number.
#include "interp/compiled_inline.h"
#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"

namespace krelvane {

// A call. Calls and loop rounds make the checks that compound forms make in
// the evaluator: only they can repeat, so they alone count toward the
// interrupt check and look at the stack and the cell memory.
bool Interpreter::RunCall(const Node& n, Value& out, double* number) {
  if (InterruptDue() || NoRoomToEvaluate()) return false;
  const CellRef function = InnermostBinding(n.head);
  if (function == nullptr || function->kind != ValueKind::Function)
    return EvaluateForm(n, out) && NumberOfResult(out, number);
  // Only the function's two links are taken (the call may replace its binding).
  const CellRef body_list = function->Car();
  const CellRef param_list = function->Cdr();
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
    const CellRef next_param = params.cells[i]->Cdr();
    const CellRef next_arg = n.argCells[i]->Cdr();
    if (argument.kind == NodeKind::Arith && CompiledFastPath()) {
      double argumentNumber = 0;
      if (!ArithNumber(argument, out, argumentNumber)) {
        NoteFailedNode(argument);
        ok = false;
        break;
      }
      lookupDepth = callDepth;
      CellRef cell = cells.Take(CellState::Binding);
      SetStoredNumber(*cell, argumentNumber);
      cell->self = cell;
      BindParameter(params.entries[i], cell);
    } else {
      const Value* value = RunOperand(argument, out);
      if (value == nullptr) {
        ok = false;
        break;
      }
      CellRef cell = cells.Allocate(*value, CellState::Binding);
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
      const CellRef next = body.cells[f]->Cdr();  // read before the form runs, as the evaluator does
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
  // A failed call is noted by its caller: RunNode, or the arithmetic whose
  // operand it is (NodeNumber's callers), where the node is at hand anyway.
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
        if (!ok) [[unlikely]]
          NoteFailedNode(f);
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
    const CellRef next = body.cells[i]->Cdr();  // read before the form runs, as the evaluator does
    if (!RunNode(*body.forms[i], out)) return false;
    if (compiled.generation != generation) return EvalBody(out, next);
  }
  return true;
}

}  // namespace krelvane
