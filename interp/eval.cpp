// Evaluation of forms and application of user functions.
#include <algorithm>
#include <cstdint>

#include "interp/builtins.h"
#include "interp/errors.h"
#include "interp/form_args.h"
#include "interp/interpreter.h"
#include "interp/native_stack.h"
#include "interp/printer.h"

namespace krelvane {

bool Interpreter::Eval(Value& form) {
  if (InterruptDue()) return false;
  switch (form.kind) {
    case ValueKind::Nil:
    case ValueKind::Number:
    case ValueKind::String:
    case ValueKind::Boolean:
      return true;
    case ValueKind::Symbol:
      if (!EvalSymbol(form)) {
        SetError(kErrorNotAFunction);
        return false;
      }
      lookupDepth = callDepth;
      return true;
    case ValueKind::List:
    case ValueKind::Function:
    case ValueKind::Builtin:
      break;
  }
  const CellRef head = form.Car();  // form may hold the value when it returns
  const bool ok = EvalCompound(form);
  lookupDepth = callDepth;
  if (!ok) [[unlikely]]
    NoteFailedForm(head);
  return ok;
}

void Interpreter::NoteFailedForm(CellRef head) {
  if (failedForm == nullptr) failedForm = head;
}

void Interpreter::NoteFailedNode(const Node& n) {
  if (n.cell != nullptr) NoteFailedForm(n.cell->Car());
}

bool Interpreter::CheckInterrupt() {
  bool stop = interruptRequested && interruptRequested();
  std::uint32_t next = kEvalsPerInterruptCheck;
  if (stepsToRefusal_ != 0) {
    stepsToRefusal_ -= roundSteps_;
    if (stepsToRefusal_ == 0) {  // this step is the first one past the budget
      stop = true;
      stepsToRefusal_ = 1;  // and so is every later one
    }
    next = static_cast<std::uint32_t>(std::min<std::uint64_t>(next, stepsToRefusal_));
  }
  roundSteps_ = roundStepsLeft_ = next;
  if (stop) SetError(kErrorInterrupted);
  return stop;
}

void Interpreter::SetStepBudget(std::uint64_t steps) {
  stepsToRefusal_ = steps == 0 ? 0 : steps + 1;
  roundSteps_ = roundStepsLeft_ = static_cast<std::uint32_t>(
      steps == 0 ? kEvalsPerInterruptCheck : std::min<std::uint64_t>(kEvalsPerInterruptCheck, stepsToRefusal_));
}

// EvalOperand of a symbol: Eval's work on a copy of it, without the copy.
const Value* Interpreter::EvalSymbolOperand(const Value& symbol) {
  if (InterruptDue()) return nullptr;
  CellRef cell = InnermostBinding(FindEntry(symbol));
  lookupDepth = callDepth;
  if (cell == nullptr) SetError(kErrorNotAFunction);
  return cell;
}

bool Interpreter::EvalSymbol(Value& value) { return EvalSymbolIn(FindEntry(value), value); }

bool Interpreter::EvalSymbolIn(const SymbolEntry* e, Value& value) {
  CellRef cell = InnermostBinding(e);
  if (cell == nullptr) return false;
  value = *cell;
  return true;
}

int Interpreter::BuiltinIndexOf(const Name& name) const {
  const SymbolEntry* e = symbolTable.Find(name);
  return e != nullptr ? e->builtinIndex : FindBuiltin(name.View());
}

bool Interpreter::EvalCompound(Value& form) {
  if (NoRoomToEvaluate()) return false;
  if (form.Car() == nullptr) {  // a Builtin value given as a form has no head
    SetError(kErrorNotAFunction);
    return false;
  }
  const Value* head = form.Car();  // the head as written, then its value
  if (traceOn) {
    if (!PrintValue(*this, *head)) return false;
    PrintString(",");
  }
  const SymbolEntry* head_entry = nullptr;
  if (head->kind == ValueKind::Symbol) {
    head_entry = FindEntry(*head);
    if (CellRef bound = InnermostBinding(head_entry)) head = bound;
  }
  if (head->kind == ValueKind::Builtin) {
    // The operator is chosen by the name written in the form's head.
    const int index =
        head_entry != nullptr ? head_entry->builtinIndex : BuiltinIndexOf(form.Car()->name);
    if (index == 0) return true;
    return kOperators[index].apply(*this, form);
  }
  if (head->kind == ValueKind::Function) return ApplyFunction(form, *head);
  SetError(kErrorNotAFunction);
  return false;
}

// f may be a binding cell that the call replaces (a function that redefines
// itself), so only its two links are taken, before anything runs.
bool Interpreter::ApplyFunction(Value& form, const Value& f) {
  const CellRef body = f.Car();
  const CellRef params = f.Cdr();
  OpenDepth();
  const bool ok = ApplyBody(form, body, params);
  ReleaseDepthFor(&form);
  return ok;
}

// Binds each parameter to its evaluated argument at the call's depth (so a
// later argument sees the earlier parameters), then evaluates the body.
bool Interpreter::ApplyBody(Value& form, CellRef body_list, CellRef param_list) {
  const Value& params = param_list != nullptr ? *param_list : NilValue;
  const Value& args = form.Cdr() != nullptr ? *form.Cdr() : NilValue;
  // An atom as the argument list (APPLY of a function to a number, say) or as
  // the parameter list has no elements to bind.
  for (const Value* list : {&params, &args}) {
    if (list->kind != ValueKind::List && list->kind != ValueKind::Nil) {
      SetError(kErrorMalformed);
      return false;
    }
  }
  // An atom that ends the argument list (APPLY to a pair made by CONS) is no
  // argument: the parameter it would meet is missing one.
  if (PairCount(params) != PairCount(args)) {
    SetError(kErrorArgumentCount);
    return false;
  }
  const bool has_body = body_list != nullptr && body_list->kind == ValueKind::List &&
                        body_list->Car() != nullptr;
  if (!BindArguments(form, params, args, has_body)) return false;
  if (!traceOn) {
    if (const CompiledBody* body = compiled.BodyFor(*this, body_list)) return RunCompiledBody(*body, form);
  }
  return EvalBody(form, body_list);
}

// Without a body the call's value is that of its last argument, left in
// form; otherwise an argument's value is bound straight from where it is.
bool Interpreter::BindArguments(Value& form, const Value& params, const Value& args, bool has_body) {
  const Value* p = &params;
  const Value* a = &args;
  while (p->kind == ValueKind::List && a->kind == ValueKind::List && p->Car() != nullptr &&
         a->Car() != nullptr) {
    const Value* parameter = p->Car();
    const Value* next_p = p->Cdr();
    const Value* next_a = a->Cdr();
    if (has_body) {
      // The parameter is read before the argument runs (it might change the
      // parameter list); entries are only removed between top-level forms.
      SymbolEntry* entry = FindEntry(*parameter);
      const Name name = entry == nullptr ? parameter->name : Name();
      const Value* value = EvalOperand(*a->Car(), form);
      if (value == nullptr) return false;
      DefineIn(entry != nullptr ? entry : symbolTable.FindOrAdd(name), *value);
    } else {
      const Name name = parameter->name;
      form = *a->Car();
      if (!Eval(form)) return false;
      Define(form, name);
    }
    if (next_p == nullptr || next_a == nullptr) break;
    p = next_p;
    a = next_a;
  }
  return true;
}

bool Interpreter::EvalBody(Value& form, CellRef body_list) {
  for (const Value* body = body_list; body != nullptr && body->kind == ValueKind::List;) {
    if (body->Car() == nullptr) break;
    const Value* next = body->Cdr();
    form = *body->Car();
    if (!Eval(form)) return false;
    body = next;
  }
  return true;
}

}  // namespace krelvane
