// Reading the arguments of an operator form, and the number conversions the
// operators share.
#pragma once

#include <cstdint>

#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/value.h"

namespace krelvane {

// Sets the error and answers false, for an operation that fails with it.
inline bool Fail(Interpreter& interp, ErrorCode code) {
  interp.SetError(code);
  return false;
}

// The argument forms of a compound form, in order. The count is the length of
// the argument list (ListLength stops at a cycle, so a cyclic argument list
// built by APPLY is read once round). The walk also ends at a rest that is not
// a list cell: an improper argument list has fewer readable arguments than its
// count, and an operator that needs one reports a wrong argument count.
class Arguments {
 public:
  explicit Arguments(const Value& form)
      : rest_(form.Cdr()), left_(form.Cdr() != nullptr ? QuickListLength(*form.Cdr()) : 0),
        count_(left_) {}
  std::int64_t Count() const { return count_; }
  // The next argument form (in its cell), or nullptr when there is none left.
  const Value* Next() {
    if (left_ <= 0 || rest_ == nullptr || rest_->kind != ValueKind::List ||
        rest_->Car() == nullptr) {
      return nullptr;
    }
    const Value* argument = rest_->Car();
    rest_ = rest_->Cdr();
    --left_;
    return argument;
  }

 private:
  const Value* rest_;
  std::int64_t left_;
  std::int64_t count_;
};

// The two argument forms of a form that has exactly two, when neither needs
// anything run to give its value (IsPlainOperand: a record or a symbol).
struct PlainPair {
  const Value* first = nullptr;
  const Value* second = nullptr;
  explicit operator bool() const { return first != nullptr; }
};
inline PlainPair PlainPairOf(const Value& form) {
  const Value* one = form.Cdr();
  if (one == nullptr || one->kind != ValueKind::List || one->Car() == nullptr) return {};
  const Value* two = one->Cdr();
  if (two == nullptr || two->kind != ValueKind::List || two->Car() == nullptr) return {};
  const Value* end = two->Cdr();
  if (end == nullptr || end->kind != ValueKind::Nil) return {};
  if (!Interpreter::IsPlainOperand(*one->Car()) || !Interpreter::IsPlainOperand(*two->Car())) return {};
  return {one->Car(), two->Car()};
}

// Copies the next argument form into out and evaluates it. False on a failed
// evaluation (its error stands) or, with error 5, when there is no argument.
bool EvalNextArgument(Interpreter& interp, Arguments& args, Value& out);

// EvalNextArgument without copying the argument where that needs no copy
// (Interpreter::EvalOperand): the record returned must be read before
// anything else is evaluated. nullptr on failure.
inline const Value* EvalNextOperand(Interpreter& interp, Arguments& args, Value& scratch) {
  const Value* argument = args.Next();
  if (argument == nullptr) {
    interp.SetError(kErrorArgumentCount);
    return nullptr;
  }
  return interp.EvalOperand(*argument, scratch);
}

// The number in an operand's value (nullptr: its evaluation failed). False,
// with error 8, when the value is not a number.
inline bool NumberFrom(Interpreter& interp, const Value* value, double& number) {
  if (value == nullptr) return false;
  if (value->kind != ValueKind::Number) {
    interp.SetError(kErrorNotSymbolOrNumber);
    return false;
  }
  number = value->number;
  return true;
}

// The number an argument form gives, as the folds take it: a number is its
// own value, any other form is evaluated (form serves as the scratch record:
// the arguments are read from their cells, which stay where they are).
inline bool NumberOf(Interpreter& interp, const Value& argument, Value& form, double& out) {
  if (argument.kind == ValueKind::Number) {
    out = argument.number;
    return true;
  }
  const Value* value = interp.EvalOperand(argument, form);
  if (NumberFrom(interp, value, out)) [[likely]]
    return true;
  if (value != nullptr) interp.NoteFailedForm(argument.Car());  // the operand whose value is refused
  return false;
}

// MakeNumber with an empty name for a real already in the stored format (an
// operand's number, or StoredReal of a result), without rounding it again.
inline void SetStoredNumber(Value& form, double stored) {
  form.ResetTo(ValueKind::Number);
  form.number.SetStored(stored);
}

// Brent's cycle detection for a walk along cdr links: Step is given each
// record the walk moves on to and returns false once the walk has come back to
// a record it passed. By then every record of the cycle has been visited at
// least once, so a walk whose answer does not depend on how often it looks at
// a record (a search) may stop there.
class CycleGuard {
 public:
  bool Step(const Value* next) {
    if (next == mark_) return false;
    if (++lap_ == power_) {
      mark_ = next;
      power_ *= 2;
      lap_ = 0;
    }
    return true;
  }

 private:
  const Value* mark_ = nullptr;
  std::int64_t power_ = 1;
  std::int64_t lap_ = 0;
};

// Writes TrueValue or FalseValue over the form.
inline void SetTruth(Value& form, bool truth) {
  form.ResetTo(ValueKind::Boolean);
  form.truth = truth;
}

// x rounded to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double x);
// The same as a 32-bit signed integer; false when it does not fit.
bool RoundToInt32(double x, std::int32_t& out);

}  // namespace krelvane
