// Running compiled SETQ, LOOP, UNTIL and WHILE.
#include "interp/compiled_inline.h"
#include "interp/errors.h"
#include "interp/forms.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"

namespace krelvane {

bool Interpreter::RunSetq(const Node& n, Value& out, ValueUse use) {
  if (n.flag && CompiledFastPath()) {
    // (SETQ I (+ I 1)): the binding read for the operand is the one assigned.
    const Node& arith = *n.first;
    const CellRef binding = InnermostBinding(n.entry);
    const Value& literal = *arith.second->cell;
    if (binding != nullptr && binding->kind == ValueKind::Number && literal.kind == ValueKind::Number) {
      const std::int32_t depth = lookupDepth;
      double number = 0;
      if (!CombineNumbers(*this, arith.fold, binding->number, literal.number, number)) {
        NoteFailedNode(arith);
        return false;
      }
      lookupDepth = depth;
      DefineNumberIn(n.entry, number);
      if (use != ValueUse::Unused) SetStoredNumber(out, number);
      return true;
    }
  }
  if (use == ValueUse::Unused && n.first->kind == NodeKind::Part && CompiledFastPath()) {
    // (SETQ L (CDR L)) whose value no one reads: bound from the part's cell.
    const std::int32_t depth = VisibleDepthIn(n.entry);
    if (const Value* value = PlainValue(*n.first->first)) {
      const CellRef part = n.first->flag ? value->Cdr() : value->Car();
      lookupDepth = depth;
      DefineIn(n.entry, part != nullptr ? *part : NilValue);
      return true;
    }
  }
  // The depth of the name's visible binding is the one before the value runs.
  const std::int32_t depth = VisibleDepthIn(n.entry);
  if (n.first->kind == NodeKind::Cons && depth == 0 && CompiledFastPath() && n.first->first->Plain() &&
      n.first->second->Plain()) {
    // (SETQ L (CONS X L)) of a global set before in the form: nothing runs
    // for the operands, so the pair is made in the binding cell, without
    // the record CONS would give and DefineIn would copy.
    const Value* first = PlainValue(*n.first->first);
    const Value* second = first != nullptr ? PlainValue(*n.first->second) : nullptr;
    lookupDepth = 0;
    if (second != nullptr) {
      if (const CellRef pair = DefineConsOver(n.entry, *first, *second)) {
        if (use != ValueUse::Unused) {
          out = *pair;
          out.self = nullptr;  // a new pair, in no cell
        }
        return true;
      }
    }
  }
  if (n.first->kind == NodeKind::Arith && CompiledFastPath()) {
    // A number is bound without a record to copy (and no self to forget).
    double number = 0;
    if (!ArithNumber(*n.first, out, number)) {
      NoteFailedNode(*n.first);
      return false;
    }
    lookupDepth = depth;
    DefineNumberIn(n.entry, number);
    if (use != ValueUse::Unused) SetStoredNumber(out, number);
    return true;
  }
  if (!RunNode(*n.first, out)) {
    NoteFailedNode(n);  // when the value is a symbol, this form is the innermost one that failed
    return false;
  }
  AssignIn(*this, n.entry, n.entry->name, depth, out);
  return true;
}

bool Interpreter::RunLoop(const std::vector<const Node*>& forms, const std::vector<CellRef>& formCells,
                          Value& out) {
  const std::uint64_t generation = compiled.generation;
  do {
    if (InterruptDue() || NoRoomToEvaluate()) return false;
    for (std::size_t i = 0; i < forms.size(); ++i) {
      const CellRef next = formCells[i]->Cdr();  // read before the form runs, as the evaluator does
      const Node& form = *forms[i];
      // Every form sets out, so only the round's last form's value can be
      // the loop's, and only once the loop stops: the others need not make it.
      const bool last = i + 1 == forms.size();
      bool ok = false;
      if (form.kind == NodeKind::LoopTest && CompiledFastPath()) {
        ok = RunLoopTest(form, out, last ? ValueUse::IfLoopStops : ValueUse::Unused);
        lookupDepth = callDepth;
      } else if (form.kind == NodeKind::Setq && !last && CompiledFastPath()) {
        ok = RunSetq(form, out, ValueUse::Unused);
        lookupDepth = callDepth;
      } else {
        ok = RunNode(form, out);
      }
      if (!ok) return false;  // RunLoopTest and RunSetq note their own failures, as RunNode does
      if (compiled.generation != generation) {
        // Code changed: the round and the loop go on as the evaluator's.
        if (!EvalEach(*this, out, *next)) return false;
        while (!loopStop)
          if (!EvalEach(*this, out, *formCells[0])) return false;
        return true;
      }
    }
  } while (!loopStop);
  return true;
}

bool Interpreter::RunLoopTest(const Node& n, Value& out, ValueUse use) {
  const Value& result = *n.restCell;
  int compared = PlainComparison(*n.first);
  if (compared == kNotPlain && n.first->kind == NodeKind::Compare) compared = RunCompareTest(*n.first, out);
  if (compared != kNotPlain) {
    if (compared < 0) return false;
    if (compared != 2) {  // the truth, without its record in out
      if ((compared == 1) == n.flag) loopStop = true;
      if (use == ValueUse::Unused || (use == ValueUse::IfLoopStops && !loopStop)) return true;
      if (result.kind == ValueKind::List) {
        out = *result.Car();
      } else {
        SetTruth(out, compared == 1);
      }
      return true;
    }
  } else if (!RunNode(*n.first, out)) {
    NoteFailedNode(n);  // when the test is a symbol, this form is the innermost one that failed
    return false;
  }
  if (!n.flag && out.kind == ValueKind::Nil) out = FalseValue;
  if (out.truth == n.flag) loopStop = true;
  if (result.kind == ValueKind::List) out = *result.Car();
  return true;
}

}  // namespace krelvane
