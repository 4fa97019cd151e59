// IF, COND, PROGN, LOOP, UNTIL, WHILE, AND, OR and NOT.
#include "interp/errors.h"
#include "interp/form_args.h"
#include "interp/forms.h"
#include "interp/interpreter.h"

namespace krelvane {

namespace {

// Evaluates test into result and checks it is a truth value (Nil counts as
// false).
bool EvalTest(Interpreter& interp, Value& result) {
  if (!interp.Eval(result)) return false;
  if (result.kind == ValueKind::Nil) result = FalseValue;
  if (result.kind != ValueKind::Boolean) {
    interp.SetError(kErrorNotBoolean);
    return false;
  }
  return true;
}

}  // namespace

// Evaluates every argument in turn into form; form keeps the last value.
bool EvalEach(Interpreter& interp, Value& form, const Value& args) {
  for (const Value* a = &args; a->kind == ValueKind::List;) {
    const Value* next = &RestOf(*a);
    form = *a->Car();
    if (!interp.Eval(form)) return false;
    a = next;
  }
  return true;
}

bool OpIf(Interpreter& interp, Value& form) {
  const Value& args = ArgList(form);
  if (args.kind != ValueKind::List) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  // The parts are read from the cells of the argument list, so form itself
  // holds the test's value and then the chosen part's.
  const Value& then_part = RestOf(args);
  const Value& else_part = RestOf(then_part);
  form = *args.Car();
  if (!EvalTest(interp, form)) return false;
  return EvalIfBranch(interp, form, then_part, else_part);
}

bool EvalIfBranch(Interpreter& interp, Value& form, const Value& then_part, const Value& else_part) {
  if (form.truth) {
    if (then_part.kind != ValueKind::List) {
      interp.SetError(kErrorArgumentCount);
      return false;
    }
    form = *then_part.Car();
    return interp.Eval(form);
  }
  if (else_part.kind == ValueKind::List) {
    form = *else_part.Car();
    return interp.Eval(form);
  }
  return true;
}

bool OpCond(Interpreter& interp, Value& form) {
  for (const Value* c = &ArgList(form); c->kind == ValueKind::List;) {
    const Value* next = &RestOf(*c);
    const Value& clause = *c->Car();
    if (clause.kind != ValueKind::List) {  // numbers, strings, booleans, and any other atom
      interp.SetError(kErrorMalformed);
      return false;
    }
    const Value& then_part = RestOf(clause);
    form = *clause.Car();
    if (!EvalTest(interp, form)) return false;
    if (form.truth) {
      if (then_part.kind == ValueKind::List) {
        form = *then_part.Car();
        return interp.Eval(form);
      }
      return true;
    }
    c = next;
  }
  return true;
}

bool OpProgn(Interpreter& interp, Value& form) {
  const Value& args = ArgList(form);
  return EvalEach(interp, form, args);
}

bool OpLoop(Interpreter& interp, Value& form) {
  interp.loopStop = false;
  const Value& body = ArgList(form);
  if (body.kind != ValueKind::List) {
    interp.SetError(kErrorLoopWithoutBody);
    return false;
  }
  if (!interp.TraceOn()) {
    if (const CompiledBody* compiled = interp.compiled.BodyFor(interp, form.Cdr()))
      return interp.RunCompiledLoop(*compiled, form);
  }
  do {
    if (!EvalEach(interp, form, body)) return false;
  } while (!interp.loopStop);
  return true;
}

namespace {

// UNTIL and WHILE: evaluate the test, let the caller decide on the flag, and
// leave the second argument, unevaluated, as the value when there is one.
bool LoopTest(Interpreter& interp, Value& form, ErrorCode error_when_empty, bool stop_when) {
  const Value& args = ArgList(form);
  if (args.kind != ValueKind::List) {
    interp.SetError(error_when_empty);
    return false;
  }
  const Value& result = RestOf(args);
  form = *args.Car();
  if (!interp.Eval(form)) return false;
  if (!stop_when && form.kind == ValueKind::Nil) form = FalseValue;
  if (form.truth == stop_when) interp.loopStop = true;
  if (result.kind == ValueKind::List) form = *result.Car();
  return true;
}

bool Combine(Interpreter& interp, Value& form, bool all) {
  bool combined = all;  // the value with no arguments: T for AND, false for OR
  bool first = true;
  for (const Value* a = &ArgList(form); a->kind == ValueKind::List;) {
    const Value* next = &RestOf(*a);
    form = *a->Car();
    if (!interp.Eval(form)) return false;
    const bool truth = form.truth;
    combined = first ? truth : (all ? combined && truth : combined || truth);
    first = false;
    a = next;
  }
  form = combined ? TrueValue : FalseValue;
  return true;
}

}  // namespace

bool OpUntil(Interpreter& interp, Value& form) {
  return LoopTest(interp, form, kErrorArgumentCount, true);
}

bool OpWhile(Interpreter& interp, Value& form) {
  return LoopTest(interp, form, kErrorWhileArguments, false);
}

bool OpAnd(Interpreter& interp, Value& form) { return Combine(interp, form, true); }
bool OpOr(Interpreter& interp, Value& form) { return Combine(interp, form, false); }

bool OpNot(Interpreter& interp, Value& form) {
  const Value& args = ArgList(form);
  if (ArgCount(form) != 1) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  form = *args.Car();
  if (!EvalTest(interp, form)) return false;
  form.truth = !form.truth;
  return true;
}

}  // namespace krelvane
