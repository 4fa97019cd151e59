// SETQ, SETF, LET, DEFUN, LAMBDA and QUOTE.
#include "interp/errors.h"
#include "interp/form_args.h"
#include "interp/forms.h"
#include "interp/interpreter.h"

namespace krelvane {

namespace {

std::int32_t VisibleDepth(Interpreter& interp, const Value& symbol) {
  Value probe = symbol;
  interp.EvalSymbol(probe);
  return interp.lookupDepth;
}

bool CheckPairs(Interpreter& interp, const Value& form) {
  const std::int64_t n = ArgCount(form);
  if (n == 0 || n % 2 != 0) {
    interp.SetError(kErrorOddPairs);
    return false;
  }
  return true;
}

}  // namespace

// Binds the name at depth (that of its innermost visible binding, 0 when it
// has none) to the value in form, through the entry of the name found before
// the value was evaluated (nullptr when the name had none then; entries only
// go at a Sweep).
void AssignIn(Interpreter& interp, SymbolEntry* entry, const Name& name, std::int32_t depth,
              Value& form) {
  if (entry == nullptr) entry = interp.symbolTable.FindOrAdd(name);
  interp.lookupDepth = depth;
  CellRef old = interp.BindingCellIn(entry, depth);
  // A self that names a released cell is turned into the ended binding before
  // the new binding cell is made, which may be that very cell handed out again.
  CellRef const ended = CellStore::EndedBinding();
  if (form.self != nullptr && !interp.IsLiveCell(form.self)) form.self = ended;
  interp.DefineIn(entry, form);
  // The result may have been copied out of the binding just replaced.
  if (form.self == old) form.self = ended;
}

bool OpSetq(Interpreter& interp, Value& form) {
  if (!CheckPairs(interp, form)) return false;
  for (const Value* pair = &ArgList(form); pair->kind == ValueKind::List;) {
    const Value& value_part = RestOf(*pair);
    const Value& target = *pair->Car();
    if (target.kind != ValueKind::Symbol) {
      interp.SetError(kErrorNotSymbolOrNumber);
      return false;
    }
    const Name name = target.name;
    const Value* next = &RestOf(value_part);
    SymbolEntry* entry = interp.EntryOf(target);
    const std::int32_t depth = interp.VisibleDepthIn(entry);
    if (FirstOf(value_part) == nullptr) break;
    form = *value_part.Car();
    if (!interp.Eval(form)) return false;
    AssignIn(interp, entry, name, depth, form);
    pair = next;
  }
  return true;
}

bool OpSetf(Interpreter& interp, Value& form) {
  if (!CheckPairs(interp, form)) return false;
  for (const Value* pair = &ArgList(form); pair->kind == ValueKind::List;) {
    const Value& value_part = RestOf(*pair);
    const Value place = *pair->Car();
    if (IsSelfEvaluating(place)) {
      interp.SetError(kErrorNotAPlace);
      return false;
    }
    const Value* next = &RestOf(value_part);
    if (FirstOf(value_part) == nullptr) break;
    form = *value_part.Car();
    if (!interp.Eval(form)) return false;
    if (place.kind == ValueKind::Symbol) {
      AssignIn(interp, nullptr, place.name, VisibleDepth(interp, place), form);
    } else {
      Value where = place;
      if (!interp.Eval(where)) return false;
      // A value copied out of no cell (a new pair, a computed number) names no
      // place. One copied out of a binding that has ended names a place that
      // no program can read: the write lands nowhere and the value is the
      // result all the same.
      if (where.self == nullptr) {
        interp.SetError(kErrorNotAPlace);
        return false;
      }
      if (interp.IsLiveCell(where.self)) {
        form.self = where.self;
        interp.WriteCell(where.self, form);
      } else {
        form.self = CellStore::EndedBinding();
      }
    }
    pair = next;
  }
  return true;
}

namespace {

bool LetBody(Interpreter& interp, Value& form) {
  const Value& args = ArgList(form);
  if (ArgCount(form) != 2) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  const Value& bindings = *args.Car();
  const Value& body = *RestOf(args).Car();
  if ((bindings.kind != ValueKind::List && bindings.kind != ValueKind::Nil) ||
      (body.kind != ValueKind::List && body.kind != ValueKind::Nil)) {
    interp.SetError(kErrorMalformed);
    return false;
  }
  form = NilValue;  // the value when both lists are empty
  for (const Value* b = &bindings; b->kind == ValueKind::List; b = &RestOf(*b)) {
    const Value& binding = *b->Car();
    if (binding.kind != ValueKind::List) {
      interp.SetError(kErrorMalformed);
      return false;
    }
    const Value& name = *binding.Car();
    if (name.kind != ValueKind::Symbol) {
      interp.SetError(kErrorNotSymbolOrNumber);
      return false;
    }
    const Name bound = name.name;
    const Value* init = FirstOf(RestOf(binding));
    if (init != nullptr) {
      form = *init;
      if (!interp.Eval(form)) return false;
    } else {
      form = NilValue;
    }
    interp.lookupDepth = interp.callDepth;
    interp.Define(form, bound);
  }
  for (const Value* f = &body; f->kind == ValueKind::List;) {
    const Value* next = &RestOf(*f);
    form = *f->Car();
    if (!interp.Eval(form)) return false;
    f = next;
  }
  return true;
}

}  // namespace

bool OpLet(Interpreter& interp, Value& form) {
  interp.OpenDepth();
  const bool ok = LetBody(interp, form);
  interp.ReleaseDepthFor(&form);
  return ok;
}

bool OpDefun(Interpreter& interp, Value& form) {
  const Value& args = ArgList(form);
  if (ArgCount(form) < 3) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  const Value& after_name = RestOf(args);
  const Value& params = *after_name.Car();
  if (params.kind != ValueKind::List && params.kind != ValueKind::Nil) {
    interp.SetError(kErrorMalformed);
    return false;
  }
  const Name name = args.Car()->name;
  CellRef params_cell = after_name.Car();
  CellRef body_cell = after_name.Cdr();
  form.name = name;
  form.SetLinks(ValueKind::Function, body_cell, params_cell);
  // The form may have been copied out of the binding that the definition
  // replaces, or out of a deeper one of the name that it cuts off (EVAL of a
  // DEFUN bound to its own name or to a parameter of that name): the new
  // Function value then names that ended binding.
  CellRef old = interp.BindingCellAt(name, interp.lookupDepth);
  interp.Define(form, name);
  if (form.self != nullptr && (form.self == old || !interp.IsLiveCell(form.self)))
    form.self = CellStore::EndedBinding();
  return true;
}

bool OpLambda(Interpreter& interp, Value& form) {
  const Value& args = ArgList(form);
  if (ArgCount(form) != 2) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  const Value& rest = RestOf(args);
  if (args.Car()->kind != ValueKind::List || rest.Car()->kind != ValueKind::List) {
    interp.SetError(kErrorMalformed);
    return false;
  }
  CellRef params_cell = args.Car();
  CellRef body_cell = args.Cdr();
  form.SetLinks(ValueKind::Function, body_cell, params_cell);
  return true;
}

bool OpQuote(Interpreter& interp, Value& form) {
  if (form.Cdr() == nullptr || form.Cdr()->kind == ValueKind::Nil) {
    interp.SetError(kErrorNothingQuoted);
    return false;
  }
  form = *form.Cdr();
  return true;
}

}  // namespace krelvane
