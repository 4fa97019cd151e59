// CONS CAR/FIRST CDR/REST ATOM NTH LIST NULL MEMBER (SEARCH is in search.cpp).
//
// No walk here can run for ever on a cycle made by SETF: NTH is bounded by
// ListLength (which counts a cycle once round), and MEMBER walks with a
// CycleGuard and stops at the first match, without measuring the list first.
// An atom that ends an improper list counts as its last element, as ListLength
// counts it.
#include <cmath>
#include <cstdint>

#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"
#include "interp/library/library.h"

namespace krelvane {

namespace {

// The element at a list position: the value in the car cell of a list cell, or
// the atom itself at the end of an improper list.
const Value& ElementAt(const Value& node) {
  if (node.kind == ValueKind::List && node.Car() != nullptr) return *node.Car();
  return node;
}

// The record at a 0-based position of a list (a position of 0 or below is the
// first), or nullptr at or past its length as ListLength measures it (after
// the atom that ends an improper list; a list that runs into a cycle counts its
// distinct pairs once).
const Value* NthNode(const Value& list, double position) {
  const std::int64_t length = ListLength(list);
  if (position >= static_cast<double>(length)) return nullptr;
  const std::int64_t steps = position <= 0 ? 0 : static_cast<std::int64_t>(position);
  const Value* node = &list;
  for (std::int64_t i = 0; i < steps && node->kind == ValueKind::List && node->Cdr() != nullptr; ++i) {
    node = node->Cdr();
  }
  return node;
}

// CAR and CDR: the first argument only, the others not evaluated; a form
// without any argument is a wrong argument count.
bool TakePart(Interpreter& interp, Value& form, bool rest) {
  Arguments args(form);
  const Value* value = EvalNextOperand(interp, args, form);
  if (value == nullptr) return false;
  const CellRef part = rest ? value->Cdr() : value->Car();
  form = part != nullptr ? *part : NilValue;
  return true;
}

}  // namespace

// The second value is evaluated in the record that becomes the result, so the
// new pair keeps that record's other fields, as MakeCons keeps them; all but
// the address of the cell the second value was read from. The new pair is in
// no cell, so it is no place for SETF: keeping that address would let
// (SETF (CONS 1 L) 5) overwrite the binding of L.
bool OpCons(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 2) return Fail(interp, kErrorArgumentCount);
  // The first value stays where it is unless evaluating the second could
  // release that place (a binding cell); the second is evaluated into form.
  Value spare;
  const Value* first = EvalNextOperand(interp, args, spare);
  if (first == nullptr) return false;
  const Value* next = args.Next();
  if (next == nullptr) return Fail(interp, kErrorArgumentCount);
  if (first != &spare && !Interpreter::IsPlainOperand(*next)) {
    spare = *first;
    first = &spare;
  }
  const Value* second = interp.EvalOperand(*next, form);
  if (second == nullptr) return false;
  if (second != &form) form = *second;
  interp.MakeCons(form, *first, form);
  form.self = nullptr;
  return true;
}

bool OpCar(Interpreter& interp, Value& form) { return TakePart(interp, form, false); }
bool OpCdr(Interpreter& interp, Value& form) { return TakePart(interp, form, true); }

bool OpAtom(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 1) return Fail(interp, kErrorArgumentCount);
  const Value* value = EvalNextOperand(interp, args, form);
  if (value == nullptr) return false;
  const bool truth = IsSelfEvaluating(*value);
  SetTruth(form, truth);
  return true;
}

bool OpNth(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 2) return Fail(interp, kErrorArgumentCount);
  Value index, list;
  if (!EvalNextArgument(interp, args, index)) return false;
  if (!EvalNextArgument(interp, args, list)) return false;
  if (index.kind != ValueKind::Number) return Fail(interp, kErrorNotNumber);
  if (list.kind != ValueKind::List) return Fail(interp, kErrorMalformed);
  const double position = RoundHalfEven(index.number);
  const Value* node = NthNode(list, position);
  form = node != nullptr ? ElementAt(*node) : NilValue;
  return true;
}

// Built front to back: the form's own record is the first place to fill, and
// each new pair's empty rest cell is the next one.
bool OpList(Interpreter& interp, Value& form) {
  Arguments args(form);
  form = NilValue;
  Value* place = &form;
  while (const Value* argument = args.Next()) {
    Value value = *argument;
    if (!interp.Eval(value)) return false;
    interp.MakeCons(*place, value, NilValue);
    place = place->Cdr();
  }
  return true;
}

bool OpNull(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 1) return Fail(interp, kErrorArgumentCount);
  const Value* value = EvalNextOperand(interp, args, form);
  if (value == nullptr) return false;
  const bool truth = value->kind == ValueKind::Nil;
  SetTruth(form, truth);
  return true;
}

bool OpMember(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 2) return Fail(interp, kErrorArgumentCount);
  Value item, list;
  if (!EvalNextArgument(interp, args, item)) return false;
  if (!EvalNextArgument(interp, args, list)) return false;
  if (list.kind != ValueKind::List) return Fail(interp, kErrorMalformed);
  bool found = false;
  CycleGuard guard;
  for (const Value* node = &list; !found;) {
    found = ValuesEqual(item, ElementAt(*node));
    if (node->kind != ValueKind::List || node->Cdr() == nullptr) break;
    node = node->Cdr();
    if (node->kind == ValueKind::Nil || !guard.Step(node)) break;
  }
  SetTruth(form, found);
  return true;
}

}  // namespace krelvane
