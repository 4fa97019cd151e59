// CONS CAR/FIRST CDR/REST ATOM NTH LIST NULL MEMBER (SEARCH is in search.cpp).
//
// Walks along a list are bounded by ListLength, which counts a cycle made by
// SETF once round, so no walk here can run for ever. An atom that ends an
// improper list counts as its last element, as ListLength counts it.
#include <cmath>
#include <cstdint>

#include "interp/interpreter.h"
#include "interp/library/arguments.h"
#include "interp/library/library.h"
#include "run/errors.h"

namespace krelvane {

namespace {

bool Fail(Interpreter& interp, int code) {
  interp.SetError(code);
  return false;
}

// The element at a list position: the value in the car cell of a list cell, or
// the atom itself at the end of an improper list.
const Value& ElementAt(const Value& node) {
  if (node.kind == ValueKind::List && node.car != nullptr) return *node.car;
  return node;
}

// CAR and CDR: the first argument only, the others not evaluated; a form
// without any argument is a wrong argument count.
bool TakePart(Interpreter& interp, Value& form, bool rest) {
  Arguments args(form);
  Value value;
  if (!EvalNextArgument(interp, args, value)) return false;
  const CellRef part = rest ? value.cdr : value.car;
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
  Value first, second;
  if (!EvalNextArgument(interp, args, first)) return false;
  if (!EvalNextArgument(interp, args, second)) return false;
  interp.MakeCons(second, first, second);
  second.self = nullptr;
  form = second;
  return true;
}

bool OpCar(Interpreter& interp, Value& form) { return TakePart(interp, form, false); }
bool OpCdr(Interpreter& interp, Value& form) { return TakePart(interp, form, true); }

bool OpAtom(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 1) return Fail(interp, kErrorArgumentCount);
  Value value;
  if (!EvalNextArgument(interp, args, value)) return false;
  SetTruth(form, IsSelfEvaluating(value));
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
  const std::int64_t length = ListLength(list);
  if (position >= static_cast<double>(length)) {
    form = NilValue;
    return true;
  }
  const Value* node = &list;
  const std::int64_t steps = position <= 0 ? 0 : static_cast<std::int64_t>(position);
  for (std::int64_t i = 0; i < steps && node->kind == ValueKind::List && node->cdr != nullptr; ++i) {
    node = node->cdr;
  }
  form = ElementAt(*node);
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
    place = place->cdr;
  }
  return true;
}

bool OpNull(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 1) return Fail(interp, kErrorArgumentCount);
  Value value;
  if (!EvalNextArgument(interp, args, value)) return false;
  SetTruth(form, value.kind == ValueKind::Nil);
  return true;
}

bool OpMember(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 2) return Fail(interp, kErrorArgumentCount);
  Value item, list;
  if (!EvalNextArgument(interp, args, item)) return false;
  if (!EvalNextArgument(interp, args, list)) return false;
  if (list.kind != ValueKind::List) return Fail(interp, kErrorMalformed);
  const std::int64_t length = ListLength(list);
  const Value* node = &list;
  bool found = false;
  for (std::int64_t i = 0; i < length && !found; ++i) {
    found = ValuesEqual(item, ElementAt(*node));
    if (node->kind != ValueKind::List || node->cdr == nullptr) break;
    node = node->cdr;
  }
  SetTruth(form, found);
  return true;
}

}  // namespace krelvane
