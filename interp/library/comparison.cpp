// = <> > < >= <=: two arguments, both evaluated before anything is compared.
#include <algorithm>
#include <string_view>

#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"
#include "interp/library/library.h"
#include "interp/library/pair_ops.h"

namespace krelvane {

namespace {

// The values of the two arguments, both evaluated before anything is compared.
// form is the scratch record of the first, spare that of the second; the
// first is copied out of its binding cell only when the second is a form
// whose evaluation could release that cell.
bool EvalPair(Interpreter& interp, Value& form, Value& spare, const Value*& first,
              const Value*& second) {
  Arguments args(form);
  if (args.Count() != 2) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  const Value* a = args.Next();
  if (a == nullptr) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  first = interp.EvalOperand(*a, form);
  if (first == nullptr) return false;
  const Value* b = args.Next();
  if (b == nullptr) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  if (first != &form && !Interpreter::IsPlainOperand(*b)) {
    form = *first;
    first = &form;
  }
  second = interp.EvalOperand(*b, spare);
  return second != nullptr;
}

// Evaluates the two arguments and writes the truth that test gives for their
// values over the form. test returns 1 or 0, or -1 after setting an error.
template <typename Test>
bool TestPair(Interpreter& interp, Value& form, Test test) {
  int truth = -1;
  if (const PlainPair pair = PlainPairOf(form)) {
    // A number or symbol on each side: the values are read where they are
    // (neither evaluation can release the other's binding cell).
    const Value* first = interp.EvalOperand(*pair.first, form);
    if (first == nullptr) return false;
    const Value* second = interp.EvalOperand(*pair.second, form);
    if (second == nullptr) return false;
    truth = test(*first, *second);
  } else {
    Value spare;
    const Value* first = nullptr;
    const Value* second = nullptr;
    if (!EvalPair(interp, form, spare, first, second)) return false;
    truth = test(*first, *second);
  }
  if (truth < 0) return false;
  SetTruth(form, truth == 1);
  return true;
}

// ValuesEqual after giving a Nil value the other value's kind, so that NIL
// equals the empty value of every atom kind (0, the empty string, false...).
// Two Nil values stay Nil and are unequal. A Nil against a List would become a
// list without cells; an empty list is unequal to any non-empty one.
bool LooselyEqual(const Value& a, const Value& b) {
  if (a.kind == ValueKind::Number && b.kind == ValueKind::Number) return a.number == b.number;
  const bool a_nil = a.kind == ValueKind::Nil;
  const bool b_nil = b.kind == ValueKind::Nil;
  if ((a_nil && b.kind == ValueKind::List) || (b_nil && a.kind == ValueKind::List)) return false;
  if (a_nil != b_nil) {
    Value nil = a_nil ? a : b;
    nil.kind = a_nil ? b.kind : a.kind;
    return a_nil ? ValuesEqual(nil, b) : ValuesEqual(a, nil);
  }
  return ValuesEqual(a, b);
}

// Byte-wise by unsigned codes over the shorter length, then the shorter first.
int CompareTexts(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

int TestValuesInGeneral(Interpreter& interp, PairTest test, const Value& first,
                        const Value& second) {
  if (test == PairTest::Equal) return LooselyEqual(first, second) ? 1 : 0;
  if (test == PairTest::NotEqual) return LooselyEqual(first, second) ? 0 : 1;
  if (first.kind != second.kind) {
    interp.SetError(kErrorKindsDiffer);
    return -1;
  }
  int sign = 0;
  switch (first.kind) {
    case ValueKind::Number: {
      const double a = first.number;
      const double b = second.number;
      sign = a < b ? -1 : (a > b ? 1 : 0);
      break;
    }
    case ValueKind::String:
      sign = CompareTexts(first.TextView(), second.TextView());
      break;
    case ValueKind::Boolean:
      sign = static_cast<int>(first.truth) - static_cast<int>(second.truth);
      break;
    default:
      interp.SetError(kErrorNotOrderable);
      return -1;
  }
  switch (test) {
    case PairTest::Greater: return sign > 0 ? 1 : 0;
    case PairTest::Less: return sign < 0 ? 1 : 0;
    case PairTest::GreaterEqual: return sign >= 0 ? 1 : 0;
    case PairTest::LessEqual: return sign <= 0 ? 1 : 0;
    case PairTest::Equal:
    case PairTest::NotEqual: break;
  }
  return 0;
}

namespace {

bool Compare(Interpreter& interp, Value& form, PairTest test) {
  return TestPair(interp, form, [&interp, test](const Value& first, const Value& second) {
    return TestValues(interp, test, first, second);
  });
}

}  // namespace

bool OpNumEqual(Interpreter& interp, Value& form) { return Compare(interp, form, PairTest::Equal); }
bool OpNotEqual(Interpreter& interp, Value& form) { return Compare(interp, form, PairTest::NotEqual); }
bool OpGreater(Interpreter& interp, Value& form) { return Compare(interp, form, PairTest::Greater); }
bool OpLess(Interpreter& interp, Value& form) { return Compare(interp, form, PairTest::Less); }
bool OpGreaterEqual(Interpreter& interp, Value& form) {
  return Compare(interp, form, PairTest::GreaterEqual);
}
bool OpLessEqual(Interpreter& interp, Value& form) { return Compare(interp, form, PairTest::LessEqual); }

}  // namespace krelvane
