// Reading the argument list of a compound form without reading past it.
#pragma once

#include <cstdint>

#include "interp/value.h"

namespace krelvane {

// The argument list of form: the record in its cdr cell, or Nil.
inline const Value& ArgList(const Value& form) {
  return form.Cdr() != nullptr ? *form.Cdr() : NilValue;
}

// The rest after the first element of a list record, or Nil.
inline const Value& RestOf(const Value& list) {
  return list.kind == ValueKind::List && list.Cdr() != nullptr ? *list.Cdr() : NilValue;
}

// The first element of a list record, or nullptr when list holds none.
inline const Value* FirstOf(const Value& list) {
  return list.kind == ValueKind::List ? list.Car() : nullptr;
}

// The pairs of list: an atom that ends it (a list built with CONS) is not
// an element of it here, unlike for ListLength. A cycle made by SETF counts
// each of its pairs once (ListLength stops there).
inline std::int64_t PairCount(const Value& list) {
  const std::int64_t length = QuickListLength(list);
  const Value* node = &list;
  std::int64_t pairs = 0;
  while (pairs < length && node->kind == ValueKind::List) {
    ++pairs;
    node = &RestOf(*node);
  }
  return pairs;
}

// The number of arguments form has: the pairs of its argument list, so an
// operator never reads an argument where there is none.
inline std::int64_t ArgCount(const Value& form) { return PairCount(ArgList(form)); }

}  // namespace krelvane
