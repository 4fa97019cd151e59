// EVAL, APPLY, MAP and TRACE.
#include "interp/errors.h"
#include "interp/form_args.h"
#include "interp/forms.h"
#include "interp/interpreter.h"

namespace krelvane {

namespace {

bool CheckCount(Interpreter& interp, const Value& form, std::int64_t count) {
  if (ArgCount(form) != count) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  return true;
}

// Evaluates the two arguments: the function, then the list.
bool EvalFunctionAndList(Interpreter& interp, const Value& form, Value& function, Value& list) {
  const Value& args = ArgList(form);
  function = *args.Car();
  if (!interp.Eval(function)) return false;
  list = *RestOf(args).Car();
  return interp.Eval(list);
}

}  // namespace

bool OpEval(Interpreter& interp, Value& form) {
  if (!CheckCount(interp, form, 1)) return false;
  form = *ArgList(form).Car();
  if (!interp.Eval(form)) return false;
  return interp.Eval(form);
}

bool OpApply(Interpreter& interp, Value& form) {
  if (!CheckCount(interp, form, 2)) return false;
  Value function, list;
  if (!EvalFunctionAndList(interp, form, function, list)) return false;
  interp.MakeCons(form, function, list);
  return interp.Eval(form);
}

bool OpMap(Interpreter& interp, Value& form) {
  if (!CheckCount(interp, form, 2)) return false;
  Value function, list;
  if (!EvalFunctionAndList(interp, form, function, list)) return false;
  if (list.kind == ValueKind::Nil) return true;
  if (list.kind != ValueKind::List) {
    interp.SetError(kErrorMalformed);
    return false;
  }
  // The results are paired onto the form's own record, then onto the Nil
  // cell each pairing leaves at the end. A list that SETF made run into
  // itself is taken once round, as its length counts it.
  Value* result = &form;
  const Value* element = &list;
  for (std::int64_t left = PairCount(list); left > 0 && element->kind == ValueKind::List; --left) {
    const Value* next = &RestOf(*element);
    Value call = NilValue;
    interp.MakeCons(call, *element->Car(), NilValue);
    interp.MakeCons(call, function, call);
    if (!interp.Eval(call)) return false;
    interp.MakeCons(*result, call, NilValue);
    result = result->Cdr();
    element = next;
  }
  return true;
}

bool OpTrace(Interpreter& interp, Value& form) {
  if (!CheckCount(interp, form, 1)) return false;
  interp.SetTrace(true);
  form = *ArgList(form).Car();
  if (!interp.Eval(form)) return false;
  interp.SetTrace(false);
  interp.PrintString("\r...OK\r");
  return true;
}

}  // namespace krelvane
