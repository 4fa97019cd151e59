// ISVAR ISSTR ISNUM ISSYM ISBOOL ISCONS PRINC.
#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"
#include "interp/library/library.h"
#include "interp/printer.h"

namespace krelvane {

namespace {

// The kind tests: exactly one argument, evaluated; NIL passes every test but
// ISCONS's.
bool TestKind(Interpreter& interp, Value& form, ValueKind kind, bool nil_passes) {
  Arguments args(form);
  if (args.Count() != 1) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  Value value;
  if (!EvalNextArgument(interp, args, value)) return false;
  SetTruth(form, value.kind == kind || (nil_passes && value.kind == ValueKind::Nil));
  return true;
}

}  // namespace

// The argument is not evaluated: true when it is a symbol with a binding
// visible from here. Any other argument has no name to look up.
bool OpIsVar(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 1) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  const Value* argument = args.Next();
  bool bound = false;
  if (argument != nullptr && argument->kind == ValueKind::Symbol) {
    Value probe = *argument;
    bound = interp.EvalSymbol(probe);
  }
  SetTruth(form, bound);
  return true;
}

bool OpIsStr(Interpreter& interp, Value& form) { return TestKind(interp, form, ValueKind::String, true); }
bool OpIsNum(Interpreter& interp, Value& form) { return TestKind(interp, form, ValueKind::Number, true); }
bool OpIsSym(Interpreter& interp, Value& form) { return TestKind(interp, form, ValueKind::Symbol, true); }
bool OpIsBool(Interpreter& interp, Value& form) { return TestKind(interp, form, ValueKind::Boolean, true); }
bool OpIsCons(Interpreter& interp, Value& form) { return TestKind(interp, form, ValueKind::List, false); }

// Each value as the printer writes it, then one blank, at once; the result is a
// symbol without a name, which prints as nothing.
bool OpPrinc(Interpreter& interp, Value& form) {
  Arguments args(form);
  while (const Value* argument = args.Next()) {
    Value value = *argument;
    if (!interp.Eval(value)) return false;
    if (!PrintValue(interp, value)) return false;
    interp.PrintString(" ");
  }
  MakeNamed(form, "", ValueKind::Symbol);
  return true;
}

}  // namespace krelvane
