// Reading the argument list of a compound form without reading past it.
#pragma once

#include <cstdint>

#include "interp/value.h"

namespace krelvane {

// The argument list of form: the record in its cdr cell, or Nil.
inline const Value& ArgList(const Value& form) {
  return form.cdr != nullptr ? *form.cdr : NilValue;
}

// The rest after the first element of a list record, or Nil.
inline const Value& RestOf(const Value& list) {
  return list.kind == ValueKind::List && list.cdr != nullptr ? *list.cdr : NilValue;
}

// The first element of a list record, or nullptr when list holds none.
inline const Value* FirstOf(const Value& list) {
  return list.kind == ValueKind::List ? list.car : nullptr;
}

inline std::int64_t ArgCount(const Value& form) { return QuickListLength(ArgList(form)); }

}  // namespace krelvane
