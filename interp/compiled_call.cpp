// Running a compiled call: binding the arguments at a new depth, running the
// body, ending the depth; and a call's value handed on as a number.
//
// RunCall nests once per level of a recursion, so its own frame holds only
// what the body needs around it; binding the arguments (whose frame is gone
// before the body runs) and every rare path are functions of their own.
#include "interp/compiled_inline.h"
#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"

namespace krelvane {

// The branch an IF takes when its test is read in place (it runs nothing, so
// the branch is the one its cells name): the then or else part; nullptr when
// that part is missing, out then holding the IF's value (false); the IF
// itself when its test is not read so.
[[gnu::always_inline]] inline const Node* CompiledRunner::PlainBranch(Interpreter& interp, const Node& n,
                                                                      Value& out) {
  const int compared = PlainComparisonInline(interp, *n.first);
  if (compared == kNotPlain) return &n;
  const Node* branch = compared == 1 ? n.second : n.third;
  if (branch == nullptr) {
    SetTruth(out, false);
    interp.ResetLookupDepth();
  }
  return branch;
}

// A form's value as a number where that needs no record: 1 with number set,
// 0 when the record was made in out instead, -1 on failure. The same work,
// effects and errors as RunNode of the form. (Inline in RunCall, for the
// last form of a body whose value is wanted as a number.)
[[gnu::always_inline]] inline int CompiledRunner::FormNumber(Interpreter& interp, const Node& form, Value& out,
                                                             double& number) {
  const Node* f = &form;
  while (interp.CompiledFastPath()) {
    if (f->kind == NodeKind::Const || f->kind == NodeKind::Var) {
      if (PlainNumber(interp, *f, number)) return 1;
      break;
    }
    if (f->kind == NodeKind::Arith) {
      const bool ok = ArithFormNumber(interp, *f, out, number);
      interp.ResetLookupDepth();
      if (!ok) [[unlikely]]
        interp.NoteFailedNode(*f);
      return ok ? 1 : -1;
    }
    if (f->kind != NodeKind::If) break;
    // The branch gives its number in turn.
    const Node* branch = PlainBranch(interp, *f, out);
    if (branch == nullptr) return 0;
    if (branch == f) break;
    f = branch;
  }
  return RunNode(interp, *f, out) ? 0 : -1;
}

// RunNode of a body's last form, whose record is the call's value. An IF
// whose test is read in place (it runs nothing, so no code changes before
// the branch) gives its branch's value, and a call runs from here: a call in
// the branch of an IF, as in TAK, then nests no RunNode and RunIf between
// the two calls. A failure inside the branch is noted there, innermost, as
// RunNode would note it.
[[gnu::always_inline]] inline bool CompiledRunner::FormValue(Interpreter& interp, const Node& form, Value& out) {
  const Node* f = &form;
  if (!interp.CompiledFastPath()) return RunNode(interp, *f, out);
  while (f->kind == NodeKind::If) {
    const Node* branch = PlainBranch(interp, *f, out);
    if (branch == nullptr) return true;
    if (branch == f) break;
    f = branch;
  }
  if (f->kind == NodeKind::Call) return RunCallNode(interp, *f, out);
  return f->kind == NodeKind::Var ? RunVar(interp, *f, out) : RunNode(interp, *f, out);
}

// RunNode of a call while interp.CompiledFastPath() holds.
[[gnu::always_inline]] inline bool CompiledRunner::RunCallNode(Interpreter& interp, const Node& n, Value& out) {
  const bool ok = RunCall(interp, n, out);
  interp.ResetLookupDepth();
  if (!ok) [[unlikely]]
    interp.NoteFailedNode(n);
  return ok;
}

// ArithNumber of a body's last form. A call as the second operand after a
// plain first one is run from here, not from ArithNumberAfter, so that a
// recursion such as (+ 1 (DOWN (- N 1))) nests one native frame per level.
[[gnu::always_inline]] inline bool CompiledRunner::ArithFormNumber(Interpreter& interp, const Node& f, Value& out,
                                                                   double& number) {
  double a = 0;
  if (!PlainNumber(interp, *f.first, a)) return ArithNumberInGeneral(interp, f, out, number);
  double b = 0;
  if (PlainNumber(interp, *f.second, b)) return CombineNumbers(interp, f.fold, a, b, number);
  if (f.second->kind != NodeKind::Call) return ArithNumberAfter(interp, f, a, out, number);
  const bool ok = RunCall(interp, *f.second, out, &b);
  interp.ResetLookupDepth();
  if (!ok) [[unlikely]] {
    interp.NoteFailedNode(*f.second);  // as ArithNumberAfter notes it
    return false;
  }
  return CombineNumbers(interp, f.fold, a, b, number);
}

// A call. Calls and loop rounds make the checks that compound forms make in
// the evaluator: only they can repeat, so they alone count toward the
// interrupt check and look at the stack and the cell memory.
bool CompiledRunner::RunCall(Interpreter& interp, const Node& n, Value& out, double* number) {
  if (interp.InterruptDue() || interp.NoRoomToEvaluate()) [[unlikely]]
    return false;
  const CellRef function = interp.InnermostBinding(n.head);
  if (function == nullptr || function->kind != ValueKind::Function) [[unlikely]]
    return CallByEvaluator(interp, n, out, number);
  // Only the function's two links are taken (the call may replace its binding).
  if (n.cachedGeneration != interp.Generation() || n.cachedLinks != function->PackedLinks()) [[unlikely]] {
    RefreshCallCache(interp, n, *function);
  }
  if (n.cachedOffTheFastPath) [[unlikely]] {
    if (n.cachedBody == nullptr || n.cachedParams == nullptr) return CallByEvaluator(interp, n, out, number);
    return FailArgumentCount(interp);
  }
  // Taken before the arguments run: a call among them may refresh the cache.
  const CompiledBody* body = n.cachedBody;
  const CompiledParams& params = *n.cachedParams;
  const std::size_t mark = interp.EnterDepth();
  int status = CallBound::Bound;
  if (n.argsInPlace && params.noOperatorName && interp.CompiledFastPath()) {
    status = n.cachedAnswersInPlace ? AnswerInPlace(interp, n, params, out, number)
                                    : BindArgumentsInPlace(interp, n, params, out);
  } else if (!n.args.empty()) {
    status = BindCallArguments(interp, n, params, out);
  }
  if (status >= CallBound::Answered) return EndAnsweredCall(interp, status, out, number);
  const std::size_t last = body->forms.size() - 1;
  if (last != 0 && status == CallBound::Bound) status = RunLeadingForms(interp, *body, out);
  // With number, the last form's value is wanted as a number: where the form
  // can give it without its record, it does (numbered), otherwise its record
  // is read once the depth has ended, as NodeNumber reads a call's value.
  // (Should the last form change code, nothing follows it all the same: the
  // evaluator would end the body at the Nil it was compiled with.)
  bool numbered = false;
  bool ok = status != CallBound::Failed;
  if (status >= CallBound::Bound && status <= CallBound::BoundElse) {
    const Node* form = body->forms[last];
    // The IF's test already worked out: its part runs.
    if (status != CallBound::Bound) form = status == CallBound::BoundThen ? form->second : form->third;
    if (number != nullptr) {
      const int given = FormNumber(interp, *form, out, *number);
      ok = given >= 0;
      numbered = given == 1;
    } else {
      ok = FormValue(interp, *form, out);
    }
  }
  return EndCall(interp, params, mark, out, ok, numbered ? nullptr : number);
}

// The end of a compiled call: its depth ends, and the value's record is read
// as its number where that is wanted and not given yet. (Inline in RunCall:
// it needs no more of RunCall's frame than the binding before it.) A failed
// call is noted by its caller: RunNode, or the arithmetic whose operand it
// is (NodeNumber's callers), where the node is at hand anyway.
inline bool CompiledRunner::EndCall(Interpreter& interp, const CompiledParams& params, std::size_t mark,
                                    Value& out, bool ok, double* number) {
  interp.LeaveCallDepth(params, mark, &out);
  return ok && NumberOfResult(interp, out, number);
}

// The end of a call answered before binding: nothing was bound at its
// depth. (Out of RunCall's frame.)
bool CompiledRunner::EndAnsweredCall(Interpreter& interp, int status, const Value& out, double* number) {
  interp.LeaveUnboundDepth();
  return status == CallBound::AnsweredNumber || NumberOfResult(interp, out, number);
}

// The call's form handed to the evaluator (its head is no function now, or
// the function's body or parameters are not compiled ones).
bool CompiledRunner::CallByEvaluator(Interpreter& interp, const Node& n, Value& out, double* number) {
  return EvaluateForm(interp, n, out) && NumberOfResult(interp, out, number);
}

// The compiled body and parameters of the function now bound to the head,
// kept with the cells they were found for (also when either is missing: the
// next call with the same function then goes to the evaluator at once).
void CompiledRunner::RefreshCallCache(Interpreter& interp, const Node& n, const Value& function) {
  const CellRef body_list = function.Car();
  const CellRef param_list = function.Cdr();
  n.cachedBody = interp.CompiledBodyFor(body_list);
  n.cachedParams = interp.CompiledParamsFor(param_list);
  n.cachedBodyCell = body_list;
  n.cachedParamsCell = param_list;
  n.cachedLinks = function.PackedLinks();
  n.cachedGeneration = interp.Generation();
  n.cachedOffTheFastPath = n.cachedBody == nullptr || n.cachedParams == nullptr ||
                           n.cachedParams->entries.size() != n.args.size();
  n.cachedAnswersInPlace = false;
  if (!n.cachedOffTheFastPath && interp.compiled.answersInPlace)
    NoteAnswerShape(n, *n.cachedBody, *n.cachedParams);
}

bool CompiledRunner::FailArgumentCount(Interpreter& interp) {
  interp.SetError(kErrorArgumentCount);
  return false;
}

// A parameter bound to a number worked out without a record.
[[gnu::always_inline]] inline void CompiledRunner::BindNumber(Interpreter& interp, SymbolEntry* parameter,
                                                             double number) {
  interp.ResetLookupDepth();
  interp.BindParameter(parameter, NumberBindingCell(interp, number));
}

// The arguments are bound one by one at the depth just opened (so a later
// argument sees the earlier parameters), from argument first on (those
// before it are bound already).
int CompiledRunner::BindCallArguments(Interpreter& interp, const Node& n, const CompiledParams& params, Value& out,
                                      std::size_t first) {
  const CellRef body_list = n.cachedBodyCell;
  const std::uint64_t generation = interp.Generation();
  const std::size_t count = n.args.size();
  for (std::size_t i = first; i < count; ++i) {
    const Node& argument = *n.args[i];
    if (argument.kind == NodeKind::Arith && interp.CompiledFastPath()) {
      double argumentNumber = 0;
      if (!ArithNumber(interp, argument, out, argumentNumber)) {
        interp.NoteFailedNode(argument);
        return CallBound::Failed;
      }
      BindNumber(interp, params.entries[i], argumentNumber);
    } else {
      // (A call runs from here, as RunOperand would run it through RunNode.)
      const Value* value = nullptr;
      if (argument.kind == NodeKind::Call && interp.CompiledFastPath()) {
        if (RunCallNode(interp, argument, out)) value = &out;
      } else {
        value = RunOperand(interp, argument, out);
      }
      if (value == nullptr) return CallBound::Failed;
      CellRef cell = interp.AllocateCell(*value, CellState::Binding);
      interp.BindParameter(params.entries[i], cell);
    }
    if (interp.Generation() != generation) [[unlikely]]
      return FinishCallByEvaluator(interp, n, params, i, body_list, out);
  }
  return CallBound::Bound;
}

// BindCallArguments of arguments that are all read in place (n.argsInPlace),
// to parameters none of which names an operator, on the fast path: nothing
// runs, so no code changes, the fast path holds throughout, and lookupDepth
// stays at the call depth that EnterDepth set (the bindings are read without
// it), so each parameter is bound by BindNewParameter. The first argument
// that does not give its value so (an unbound name, arithmetic of something
// other than numbers or beyond the stored range) and the ones after it are
// left to BindCallArguments, which raises the error and notes it, exactly as
// it would have from the start.
int CompiledRunner::BindArgumentsInPlace(Interpreter& interp, const Node& n, const CompiledParams& params,
                                         Value& out) {
  const std::size_t count = n.args.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Value* value = nullptr;
    double number = 0;
    if (!InPlaceArgument(interp, *n.args[i], value, number)) [[unlikely]]
      return BindCallArguments(interp, n, params, out, i);
    BindInPlaceArgument(interp, params.entries[i], value, number);
  }
  return CallBound::Bound;
}

// Argument i changed code: the rest of the call is done as the evaluator
// does it, from the list cells it would read next, the parameters' and the
// arguments' after i (it read them before the argument ran, when the code
// was still the one compiled: the cells compiled after i, or the Nil that
// ended both lists), and the body list.
int CompiledRunner::FinishCallByEvaluator(Interpreter& interp, const Node& n, const CompiledParams& params,
                                          std::size_t i, CellRef body_list, Value& out) {
  const bool ok =
      (i + 1 == n.args.size() || interp.BindArguments(out, *params.cells[i + 1], *n.argCells[i + 1], true)) &&
      interp.EvalBody(out, body_list);
  return ok ? CallBound::RanByEvaluator : CallBound::Failed;
}

// The forms of a body before its last one (the depth is open, the arguments
// bound). Where one changes code, the forms after it are read from the list
// cells and evaluated, as the evaluator goes on: the list cell after it is
// the one compiled (its cdr was read before the form ran, when the code was
// still unchanged).
int CompiledRunner::RunLeadingForms(Interpreter& interp, const CompiledBody& body, Value& out) {
  const std::uint64_t generation = interp.Generation();
  const std::size_t last = body.forms.size() - 1;
  for (std::size_t f = 0; f < last; ++f) {
    if (!RunNode(interp, *body.forms[f], out)) return CallBound::Failed;
    if (interp.Generation() != generation) [[unlikely]]
      return interp.EvalBody(out, body.cells[f + 1]) ? CallBound::RanByEvaluator : CallBound::Failed;
  }
  return CallBound::Bound;
}

// A call's value record read as its number (number nullptr: not wanted).
bool CompiledRunner::NumberOfResult(Interpreter& interp, const Value& out, double* number) {
  if (number == nullptr) return true;
  if (out.kind != ValueKind::Number) {
    interp.SetError(kErrorNotSymbolOrNumber);
    return false;
  }
  *number = out.number;
  return true;
}

bool CompiledRunner::RunBody(Interpreter& interp, const CompiledBody& body, Value& out) {
  const std::uint64_t generation = interp.Generation();
  for (std::size_t i = 0; i < body.forms.size(); ++i) {
    const CellRef next = body.cells[i]->Cdr();  // read before the form runs, as the evaluator does
    if (!RunNode(interp, *body.forms[i], out)) return false;
    if (interp.Generation() != generation) return interp.EvalBody(out, next);
  }
  return true;
}

}  // namespace krelvane
