// Running compiled SETQ, LOOP, UNTIL and WHILE.
#include "interp/compiled_inline.h"
#include "interp/errors.h"
#include "interp/forms.h"
#include "interp/global_overwrite.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"

namespace krelvane {

namespace {

// The shapes of a loop's forms that a round runs straight from the loop
// (RunShaped), found once when the loop starts.
enum class LoopShape : std::uint8_t {
  Other,
  NumberSetq,  // (SETQ N (op a b)), each operand a literal, a name or (CAR of one)
  ConsSetq,    // (SETQ L (CONS a b)) of literals or names
  PartSetq,    // (SETQ L (CDR x)) or CAR, of a literal or a name
  PlainTest,   // UNTIL or WHILE of a comparison of literals or names, or of NULL of one
};

bool IsNumberOperand(const Node& n) {
  return n.Plain() || (n.kind == NodeKind::Part && !n.flag && n.first->Plain());
}

// An assignment that is the round's last form gives its value, and one to
// an operator's name may rebind it: they run the usual way.
LoopShape ShapeOf(const Node& n, bool last) {
  if (n.kind == NodeKind::Setq && !last && n.entry->builtinIndex == 0) {
    const Node& value = *n.first;
    if (value.kind == NodeKind::Arith && IsNumberOperand(*value.first) && IsNumberOperand(*value.second))
      return LoopShape::NumberSetq;
    if (value.kind == NodeKind::Cons && value.first->Plain() && value.second->Plain()) return LoopShape::ConsSetq;
    if (value.kind == NodeKind::Part && value.first->Plain()) return LoopShape::PartSetq;
  } else if (n.kind == NodeKind::LoopTest) {
    const Node& test = *n.first;
    if ((test.kind == NodeKind::Compare && test.first->Plain() && test.second->Plain()) ||
        (test.kind == NodeKind::Null && test.first->Plain()))
      return LoopShape::PlainTest;
  }
  return LoopShape::Other;
}

// A loop of at most this many forms has its shapes found once; a longer one
// finds each form's shape as it runs it.
constexpr std::size_t kShapedForms = 8;

}  // namespace

// The binding cell a literal's or a name's node reads (as PlainValue), with a
// global binding that nothing deeper hides read at once; nullptr when the
// name is unbound. lookupDepth is left as it was.
[[gnu::always_inline]] inline const Value* CompiledRunner::LoopOperand(Interpreter& interp, const Node& n) {
  if (n.kind == NodeKind::Const) return n.cell;
  const SymbolEntry* e = n.entry;
  if (e->line.empty()) return e->binding;
  const Value* value = interp.InnermostBinding(e);
  interp.ResetLookupDepth();
  return value;
}

// The number a NumberSetq operand gives without running anything, or false
// (nothing changed) when it gives none that way.
[[gnu::always_inline]] inline bool CompiledRunner::LoopNumber(Interpreter& interp, const Node& n, double& number) {
  const Value* value = nullptr;
  if (n.kind == NodeKind::Part) {
    const Value* list = LoopOperand(interp, *n.first);
    if (list == nullptr) return false;
    value = list->Car();
  } else {
    value = LoopOperand(interp, n);
  }
  if (value == nullptr || value->kind != ValueKind::Number) return false;
  number = value->number;
  return true;
}

// What UNTIL or WHILE does with its test's truth (compared, 1 or 0): it
// stops the loop when the truth says so, and gives the form's value (its
// result form's, or the truth) where that is wanted.
[[gnu::always_inline]] inline void CompiledRunner::EndLoopTest(Interpreter& interp, const Node& n, int compared,
                                                               ValueUse use, Value& out) {
  if ((compared == 1) == n.flag) interp.SetLoopStop(true);
  if (use == ValueUse::Unused || (use == ValueUse::IfLoopStops && !interp.LoopStop())) return;
  const Value& result = *n.restCell;
  if (result.kind == ValueKind::List) {
    out = *result.Car();
  } else {
    SetTruth(out, compared == 1);
  }
}

// A form of a shape other than Other, as RunSetq (its value unused) or
// RunLoopTest gives it, when all it reads is at hand: 1 done, 0 failed
// (noted), kNotShaped when it reads something else (an unbound name, a
// value of another kind, a binding that is not written over in its cell),
// with nothing done, for the caller to run the form the usual way.
// interp.CompiledFastPath() holds.
[[gnu::always_inline]] inline int CompiledRunner::RunShaped(Interpreter& interp, std::uint8_t shape_code,
                                                            const Node& n, Value& out, ValueUse use) {
  const auto shape = static_cast<LoopShape>(shape_code);
  if (shape == LoopShape::PlainTest) {
    const Node& test = *n.first;
    int compared = 0;
    if (test.kind == NodeKind::Null) {
      const Value* value = LoopOperand(interp, *test.first);
      if (value == nullptr) return kNotShaped;
      compared = value->kind == ValueKind::Nil ? 1 : 0;
    } else {
      const Value* a = LoopOperand(interp, *test.first);
      const Value* b = LoopOperand(interp, *test.second);
      if (a == nullptr || b == nullptr || a->kind != ValueKind::Number || b->kind != ValueKind::Number)
        return kNotShaped;
      compared = CompareNumbers(test.test, a->number, b->number);
    }
    EndLoopTest(interp, n, compared, use, out);
    return 1;
  }
  // The assignments: a global binding set before in this form, which no
  // deeper one hides, is written over in its cell (GlobalCellToOverwrite).
  SymbolEntry* e = n.entry;
  if (!e->line.empty() || e->binding == nullptr || !e->definedThisForm) return kNotShaped;
  const Node& value = *n.first;
  if (shape == LoopShape::NumberSetq) {
    double a = 0;
    double b = 0;
    if (!LoopNumber(interp, *value.first, a) || !LoopNumber(interp, *value.second, b)) return kNotShaped;
    double number = 0;
    if (!CombineNumbers(interp, value.fold, a, b, number)) {
      interp.NoteFailedNode(value);
      return 0;
    }
    const CellRef old = e->binding;
    interp.NoteOverwritten(old);
    SetStoredNumber(*old, number);
    old->self = old;
    return 1;
  }
  const Value* first = LoopOperand(interp, *value.first);
  if (first == nullptr) return kNotShaped;
  const CellRef old = e->binding;
  if (shape == LoopShape::ConsSetq) {
    // DefineConsOver, its checks made above.
    const Value* second = LoopOperand(interp, *value.second);
    if (second == nullptr) return kNotShaped;
    interp.NoteOverwritten(old);
    const CellRef car_cell = interp.AllocateCell(*first, CellState::Young);
    const CellRef cdr_cell = interp.AllocateCell(*second, CellState::Young);
    if (second != old) *old = *second;
    old->SetLinks(ValueKind::List, car_cell, cdr_cell);
    old->self = old;
    return 1;
  }
  // PartSetq
  const CellRef part = value.flag ? first->Cdr() : first->Car();
  interp.NoteOverwritten(old);
  const Value& bound = part != nullptr ? *part : NilValue;
  if (&bound != old) *old = bound;
  old->self = old;
  return 1;
}

bool CompiledRunner::RunSetq(Interpreter& interp, const Node& n, Value& out, ValueUse use) {
  if (n.flag && interp.CompiledFastPath()) {
    // (SETQ I (+ I 1)): the binding read for the operand is the one assigned.
    const Node& arith = *n.first;
    const CellRef binding = interp.InnermostBinding(n.entry);
    const Value& literal = *arith.second->cell;
    if (binding != nullptr && binding->kind == ValueKind::Number && literal.kind == ValueKind::Number) {
      const std::int32_t depth = interp.LookupDepth();
      double number = 0;
      if (!CombineNumbers(interp, arith.fold, binding->number, literal.number, number)) {
        interp.NoteFailedNode(arith);
        return false;
      }
      interp.SetLookupDepth(depth);
      interp.DefineNumberIn(n.entry, number);
      if (use != ValueUse::Unused) SetStoredNumber(out, number);
      return true;
    }
  }
  if (use == ValueUse::Unused && n.first->kind == NodeKind::Part && interp.CompiledFastPath()) {
    // (SETQ L (CDR L)) whose value no one reads: bound from the part's cell.
    const std::int32_t depth = interp.VisibleDepthIn(n.entry);
    if (const Value* value = PlainValue(interp, *n.first->first)) {
      const CellRef part = n.first->flag ? value->Cdr() : value->Car();
      interp.SetLookupDepth(depth);
      interp.DefineIn(n.entry, part != nullptr ? *part : NilValue);
      return true;
    }
  }
  // The depth of the name's visible binding is the one before the value runs.
  const std::int32_t depth = interp.VisibleDepthIn(n.entry);
  if (n.first->kind == NodeKind::Cons && depth == 0 && interp.CompiledFastPath() && n.first->first->Plain() &&
      n.first->second->Plain()) {
    // (SETQ L (CONS X L)) of a global set before in the form: nothing runs
    // for the operands, so the pair is made in the binding cell, without
    // the record CONS would give and DefineIn would copy.
    const Value* first = PlainValue(interp, *n.first->first);
    const Value* second = first != nullptr ? PlainValue(interp, *n.first->second) : nullptr;
    interp.SetLookupDepth(0);
    if (second != nullptr) {
      if (const CellRef pair = interp.DefineConsOver(n.entry, *first, *second)) {
        if (use != ValueUse::Unused) {
          out = *pair;
          out.self = nullptr;  // a new pair, in no cell
        }
        return true;
      }
    }
  }
  if (n.first->kind == NodeKind::Arith && interp.CompiledFastPath()) {
    // A number is bound without a record to copy (and no self to forget).
    double number = 0;
    if (!ArithNumber(interp, *n.first, out, number)) {
      interp.NoteFailedNode(*n.first);
      return false;
    }
    interp.SetLookupDepth(depth);
    interp.DefineNumberIn(n.entry, number);
    if (use != ValueUse::Unused) SetStoredNumber(out, number);
    return true;
  }
  if (!RunNode(interp, *n.first, out)) {
    interp.NoteFailedNode(n);  // when the value is a symbol, this form is the innermost one that failed
    return false;
  }
  AssignIn(interp, n.entry, n.entry->name, depth, out);
  return true;
}

bool CompiledRunner::RunLoop(Interpreter& interp, const std::vector<const Node*>& forms,
                             const std::vector<CellRef>& formCells, Value& out) {
  const std::uint64_t generation = interp.Generation();
  const std::size_t count = forms.size();
  const bool shaped = count <= kShapedForms;
  LoopShape shapes[kShapedForms] = {};
  bool allShaped = shaped;
  if (shaped) {
    for (std::size_t i = 0; i < count; ++i) {
      shapes[i] = ShapeOf(*forms[i], i + 1 == count);
      if (shapes[i] == LoopShape::Other) allShaped = false;
    }
  }
  // A form run by RunShaped leaves lookupDepth as it finds it.
  interp.ResetLookupDepth();
  do {
    if (interp.InterruptDue() || interp.NoRoomToEvaluate()) return false;
    std::size_t first = 0;
    if (allShaped && interp.CompiledFastPath()) {
      // A round of forms that all have shapes: as the round below runs
      // them, the fast path looked at once (nothing they do changes it).
      // The first form that is not run so, and those after it, go below.
      for (; first < count; ++first) {
        const int done = RunShaped(interp, static_cast<std::uint8_t>(shapes[first]), *forms[first], out,
                                   first + 1 == count ? ValueUse::IfLoopStops : ValueUse::Unused);
        if (done == 1) continue;
        if (done == 0) {
          interp.ResetLookupDepth();
          return false;
        }
        break;
      }
      if (first == count) continue;
    }
    for (std::size_t i = first; i < count; ++i) {
      const Node& form = *forms[i];
      // Every form sets out, so only the round's last form's value can be
      // the loop's, and only once the loop stops: the others need not make it.
      const bool last = i + 1 == count;
      const LoopShape shape = shaped ? shapes[i] : ShapeOf(form, last);
      if (shape != LoopShape::Other && interp.CompiledFastPath()) {
        // Nothing runs there, so no code changes and the checks still hold.
        const int done = RunShaped(interp, static_cast<std::uint8_t>(shape), form, out,
                                   last ? ValueUse::IfLoopStops : ValueUse::Unused);
        if (done == 1) continue;
        if (done == 0) {
          interp.ResetLookupDepth();
          return false;
        }
      }
      const CellRef next = formCells[i]->Cdr();  // read before the form runs, as the evaluator does
      bool ok = false;
      if (form.kind == NodeKind::LoopTest && interp.CompiledFastPath()) {
        ok = RunLoopTest(interp, form, out, last ? ValueUse::IfLoopStops : ValueUse::Unused);
        interp.ResetLookupDepth();
      } else if (form.kind == NodeKind::Setq && !last && interp.CompiledFastPath()) {
        ok = RunSetq(interp, form, out, ValueUse::Unused);
        interp.ResetLookupDepth();
      } else {
        ok = RunNode(interp, form, out);
      }
      if (!ok) return false;  // RunLoopTest and RunSetq note their own failures, as RunNode does
      if (interp.Generation() != generation) {
        // Code changed: the round and the loop go on as the evaluator's.
        if (!EvalEach(interp, out, *next)) return false;
        while (!interp.LoopStop())
          if (!EvalEach(interp, out, *formCells[0])) return false;
        return true;
      }
    }
  } while (!interp.LoopStop());
  return true;
}

bool CompiledRunner::RunLoopTest(Interpreter& interp, const Node& n, Value& out, ValueUse use) {
  const Value& result = *n.restCell;
  int compared = PlainComparison(interp, *n.first);
  if (compared == kNotPlain && n.first->kind == NodeKind::Compare) compared = RunCompareTest(interp, *n.first, out);
  if (compared != kNotPlain) {
    if (compared < 0) return false;
    if (compared != 2) {  // the truth, without its record in out
      EndLoopTest(interp, n, compared, use, out);
      return true;
    }
  } else if (!RunNode(interp, *n.first, out)) {
    interp.NoteFailedNode(n);  // when the test is a symbol, this form is the innermost one that failed
    return false;
  }
  if (!n.flag && out.kind == ValueKind::Nil) out = FalseValue;
  if (out.truth == n.flag) interp.SetLoopStop(true);
  if (result.kind == ValueKind::List) out = *result.Car();
  return true;
}

}  // namespace krelvane
