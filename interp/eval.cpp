// Evaluation of forms and application of user functions.
#include <algorithm>
#include <cstdint>

#include "interp/builtins.h"
#include "interp/interpreter.h"
#include "interp/native_stack.h"
#include "run/errors.h"
#include "run/printer.h"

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
  const bool ok = EvalCompound(form);
  lookupDepth = callDepth;
  return ok;
}

bool Interpreter::CheckInterrupt() {
  if (!interruptRequested()) return false;
  SetError(kErrorInterrupted);
  return true;
}

// The innermost binding at a depth not above callDepth: the last element of
// the entry's line, else its global binding.
SymbolEntry* Interpreter::FindEntry(const Value& symbol) {
  if (symbol.self == nullptr) return symbolTable.Find(symbol.name);
  const auto key = reinterpret_cast<std::uintptr_t>(symbol.self);
  LookupSlot& slot = lookupCache_[(key / sizeof(Value)) % kLookupSlots];
  if (slot.cell == symbol.self && slot.entry != nullptr && slot.entry->record.name == symbol.name)
    return slot.entry;
  SymbolEntry* e = symbolTable.Find(symbol.name);
  if (e != nullptr) slot = {symbol.self, e};
  return e;
}

void Interpreter::ForgetLookups() {
  std::fill(lookupCache_.begin(), lookupCache_.end(), LookupSlot{});
}

bool Interpreter::EvalSymbol(Value& value) { return EvalSymbolIn(FindEntry(value), value); }

bool Interpreter::EvalSymbolIn(const SymbolEntry* e, Value& value) {
  lookupDepth = callDepth;
  if (e != nullptr) {
    for (auto it = e->line.rbegin(); it != e->line.rend(); ++it) {
      if (it->depth <= callDepth) {
        lookupDepth = it->depth;
        value = *it->cell;
        return true;
      }
    }
    if (e->record.binding != nullptr) {
      lookupDepth = 0;
      value = *e->record.binding;
      return true;
    }
  }
  lookupDepth = 0;
  return false;
}

int Interpreter::BuiltinIndexOf(const Name& name) const {
  const SymbolEntry* e = symbolTable.Find(name);
  return e != nullptr ? e->builtinIndex : FindBuiltin(name.View());
}

bool Interpreter::EvalCompound(Value& form) {
  if (NativeStackLow()) {
    SetError(kErrorRecursionTooDeep);
    return false;
  }
  if (cells.OverLimit()) {
    SetError(kErrorCellMemoryExhausted);
    return false;
  }
  if (form.car == nullptr) {  // a Builtin value given as a form has no head
    SetError(kErrorNotAFunction);
    return false;
  }
  Value head = *form.car;
  if (traceOn) {
    PrintValue(*this, head);
    PrintString(",");
  }
  const SymbolEntry* head_entry = nullptr;
  if (head.kind == ValueKind::Symbol) {
    head_entry = FindEntry(head);
    EvalSymbolIn(head_entry, head);
  }
  if (head.kind == ValueKind::Builtin) {
    // The operator is chosen by the name written in the form's head.
    const int index = head_entry != nullptr ? head_entry->builtinIndex : BuiltinIndexOf(form.car->name);
    if (index == 0) return true;
    return kDispatchTable[index](*this, form);
  }
  if (head.kind == ValueKind::Function) return ApplyFunction(form, head);
  SetError(kErrorNotAFunction);
  return false;
}

bool Interpreter::ApplyFunction(Value& form, const Value& f) {
  OpenDepth();
  const bool ok = ApplyBody(form, f);
  ReleaseDepthFor(&form);
  return ok;
}

// Binds each parameter to its evaluated argument at the call's depth (so a
// later argument sees the earlier parameters), then evaluates the body.
bool Interpreter::ApplyBody(Value& form, const Value& f) {
  const Value& params = f.cdr != nullptr ? *f.cdr : NilValue;
  const Value& args = form.cdr != nullptr ? *form.cdr : NilValue;
  if (ListLength(params) != ListLength(args)) {
    SetError(kErrorArgumentCount);
    return false;
  }
  const Value* p = &params;
  const Value* a = &args;
  while (p->kind == ValueKind::List && a->kind == ValueKind::List && p->car != nullptr &&
         a->car != nullptr) {
    const Name name = p->car->name;
    const Value* next_p = p->cdr;
    const Value* next_a = a->cdr;
    form = *a->car;
    if (!Eval(form)) return false;
    Define(form, name);
    if (next_p == nullptr || next_a == nullptr) break;
    p = next_p;
    a = next_a;
  }
  for (const Value* body = f.car; body != nullptr && body->kind == ValueKind::List;
       body = body->cdr) {
    if (body->car == nullptr) break;
    form = *body->car;
    if (!Eval(form)) return false;
  }
  return true;
}

}  // namespace krelvane
