// Calls answered before their arguments are bound.
//
// A recursion ends in calls whose body is an IF that chooses a parameter or
// a literal, such as (IF (< N 2) N ...). Where the arguments are read in
// place and the IF's test reads only literals and bindings, nothing runs
// between binding the arguments and choosing the branch, so the test can be
// worked out from the arguments' values before any is bound. When it
// chooses a literal, a binding or a missing part, the call gives that value
// without binding its parameters: the same record, with the self of a
// parameter's binding that has ended (CellStore::EndedBinding), the same
// steps counted and the same errors. Any other choice binds the arguments
// from the values read and runs the body as usual.
#include <array>
#include <cstddef>
#include <cstdint>

#include "interp/compiled_inline.h"
#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"

namespace krelvane {
namespace {

// The parameter that a Var node names, or -1 (also for any other node).
std::int8_t SlotOf(const Node* node, const CompiledParams& params) {
  if (node == nullptr || node->kind != NodeKind::Var) return -1;
  for (std::size_t i = 0; i < params.entries.size(); ++i)
    if (params.entries[i] == node->entry) return static_cast<std::int8_t>(i);
  return -1;
}

// True when the Var node, or an operand of the arithmetic node, names one
// of the first `before` parameters.
bool ReadsParameter(const Node& node, const CompiledParams& params, std::size_t before) {
  if (node.kind == NodeKind::Arith)
    return ReadsParameter(*node.first, params, before) || ReadsParameter(*node.second, params, before);
  const std::int8_t slot = SlotOf(&node, params);
  return slot >= 0 && static_cast<std::size_t>(slot) < before;
}

}  // namespace

// Sets n.cachedAnswersInPlace (false on entry) and n.cachedSlots for the
// body and parameters just cached (whose count is that of the arguments).
void CompiledRunner::NoteAnswerShape(const Node& n, const CompiledBody& body, const CompiledParams& params) {
  if (!n.argsInPlace || !params.noOperatorName || n.args.size() > kMostArgumentsAnswered ||
      body.forms.size() != 1 || body.forms[0]->kind != NodeKind::If)
    return;
  const Node& form = *body.forms[0];
  const Node& test = *form.first;
  const bool plainTest = (test.kind == NodeKind::Compare && test.first->Plain() && test.second->Plain()) ||
                         (test.kind == NodeKind::Null && test.first->Plain());
  if (!plainTest) return;
  // Each parameter once, and each argument reading its caller's bindings.
  const std::size_t count = params.entries.size();
  for (std::size_t j = 0; j < count; ++j) {
    for (std::size_t i = 0; i < j; ++i)
      if (params.entries[i] == params.entries[j]) return;
    if (ReadsParameter(*n.args[j], params, j)) return;
  }
  n.cachedSlots = {SlotOf(test.first, params), test.kind == NodeKind::Compare ? SlotOf(test.second, params)
                                                                              : std::int8_t{-1},
                   SlotOf(form.second, params), SlotOf(form.third, params)};
  n.cachedAnswersInPlace = true;
}

template <std::size_t count>
int CompiledRunner::AnswerArguments(Interpreter& interp, const Node& n, const CompiledParams& params, Value& out,
                                    double* number) {
  // Each argument's record, or (nullptr) the number its arithmetic gives.
  std::array<const Value*, count> values;
  std::array<double, count> numbers;
  for (std::size_t i = 0; i < count; ++i) {
    if (!InPlaceArgument(interp, *n.args[i], values[i], numbers[i])) [[unlikely]]
      return BindCallArguments(interp, n, params, out);  // which binds, and fails, as it would have
  }
  // A test operand or a part as read once the arguments are bound: the
  // record of the argument its parameter gets, or of its own binding or
  // literal (nullptr: unbound); or the number in number_.
  double number_ = 0;
  auto read = [&](const Node& node, int slot) -> const Value* {
    if (slot < 0) return InPlaceValue(interp, node);
    if (values[slot] == nullptr) number_ = numbers[slot];
    return values[slot];
  };
  auto readNumber = [&](const Node& node, int slot, double& x) {
    const Value* v = read(node, slot);
    if (v == nullptr) {
      if (slot < 0) return false;
      x = number_;
      return true;
    }
    if (v->kind != ValueKind::Number) return false;
    x = v->number;
    return true;
  };
  const Node& form = *n.cachedBody->forms[0];
  const Node& test = *form.first;
  int compared = kNotPlain;
  if (test.kind == NodeKind::Compare) {
    double a = 0;
    double b = 0;
    if (readNumber(*test.first, n.cachedSlots[0], a) && readNumber(*test.second, n.cachedSlots[1], b))
      compared = CompareNumbers(test.test, a, b);
  } else {
    const int slot = n.cachedSlots[0];
    const Value* v = read(*test.first, slot);
    if (v != nullptr || slot >= 0) compared = v != nullptr && v->kind == ValueKind::Nil ? 1 : 0;
  }
  if (compared != kNotPlain) {
    const Node* part = compared == 1 ? form.second : form.third;
    const int slot = compared == 1 ? n.cachedSlots[2] : n.cachedSlots[3];
    // As FormValue and FormNumber run the part chosen.
    if (part == nullptr) {
      SetTruth(out, false);
      return CallBound::Answered;
    }
    if (part->Plain()) {
      const Value* v = read(*part, slot);
      if (number != nullptr) {
        if (v == nullptr && slot >= 0) {
          *number = number_;
          return CallBound::AnsweredNumber;
        }
        if (v != nullptr && v->kind == ValueKind::Number) {
          *number = v->number;
          return CallBound::AnsweredNumber;
        }
      }
      if (part->kind == NodeKind::Const) return EvaluateForm(interp, *part, out) ? CallBound::Answered : CallBound::Failed;
      if (interp.InterruptDue()) return CallBound::Failed;
      if (slot < 0) {
        if (v == nullptr) {
          interp.SetError(kErrorNotAFunction);
          return CallBound::Failed;
        }
        out = *v;
        return CallBound::Answered;
      }
      if (v == nullptr) {
        SetStoredNumber(out, number_);
      } else {
        out = *v;
      }
      out.self = CellStore::EndedBinding();  // the parameter's binding, ended with the call
      return CallBound::Answered;
    }
  }
  for (std::size_t i = 0; i < count; ++i) BindInPlaceArgument(interp, params.entries[i], values[i], numbers[i]);
  if (compared == kNotPlain) return CallBound::Bound;
  return compared == 1 ? CallBound::BoundThen : CallBound::BoundElse;
}

// One body for each number of arguments, so that the tables of values are
// held in registers.
int CompiledRunner::AnswerInPlace(Interpreter& interp, const Node& n, const CompiledParams& params, Value& out,
                                  double* number) {
  static_assert(kMostArgumentsAnswered == 4);
  switch (n.args.size()) {
    case 0: return AnswerArguments<0>(interp, n, params, out, number);
    case 1: return AnswerArguments<1>(interp, n, params, out, number);
    case 2: return AnswerArguments<2>(interp, n, params, out, number);
    case 3: return AnswerArguments<3>(interp, n, params, out, number);
    default: return AnswerArguments<4>(interp, n, params, out, number);
  }
}

}  // namespace krelvane
