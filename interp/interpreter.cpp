#include "interp/interpreter.h"

#include <algorithm>

#include "interp/builtins.h"
#include "interp/global_overwrite.h"
#include "interp/library/arguments.h"
#include "interp/native_stack.h"

namespace krelvane {

Interpreter::Interpreter() { InitSymbols(); }
Interpreter::~Interpreter() = default;

void Interpreter::InitSymbols() {
  callDepth = 0;
  lookupDepth = 0;
  SetTrace(false);
  for (int i = 1; i <= kBuiltinCount; ++i) {
    Value v;
    MakeNamed(v, kOperators[i].name, ValueKind::Builtin);
    Define(v, Name(kOperators[i].name));
  }
  Define(TrueValue, Name("T"));
  Define(NilValue, Name("NIL"));
}

namespace {

// The element of line bound at exactly depth, or nullptr.
DepthBinding* BindingAt(std::vector<DepthBinding>& line, std::int32_t depth) {
  auto it = std::lower_bound(line.begin(), line.end(), depth,
                             [](const DepthBinding& b, std::int32_t d) { return b.depth < d; });
  return it != line.end() && it->depth == depth ? &*it : nullptr;
}

}  // namespace

CellRef Interpreter::BindingCellAt(const Name& name, std::int32_t depth) {
  return BindingCellIn(symbolTable.Find(name), depth);
}

CellRef Interpreter::BindingCellIn(SymbolEntry* e, std::int32_t depth) {
  if (e == nullptr) return nullptr;
  if (depth == 0) return e->binding;
  DepthBinding* b = BindingAt(e->line, depth);
  return b != nullptr ? CellRef{b->cell} : nullptr;
}

void Interpreter::ReleaseBinding(CellRef cell, bool global) {
  // Dropping a global binding may leave kept cells unreachable; the next
  // Sweep looks at them.
  if (global && (cell->Car() != nullptr || cell->Cdr() != nullptr)) NoteDropped(cells, *cell);
  cells.Release(cell);
}

void Interpreter::Define(const Value& value, const Name& name) {
  DefineIn(symbolTable.FindOrAdd(name), value);
}

void Interpreter::DefineIn(SymbolEntry* e, const Value& value) {
  if (CellRef old = GlobalCellToOverwrite(e)) {
    if (&value != old) *old = value;
    old->self = old;
    return;
  }
  // The new binding cell is made first: value may be the record of a binding
  // cell released below.
  CellRef cell = cells.Allocate(value, CellState::Binding);
  InstallBinding(e, cell);
}

void Interpreter::DefineNumberIn(SymbolEntry* e, double stored) {
  if (CellRef old = GlobalCellToOverwrite(e)) {
    SetStoredNumber(*old, stored);
    old->self = old;
    return;
  }
  CellRef cell = cells.Take(CellState::Binding);
  SetStoredNumber(*cell, stored);
  cell->self = cell;
  InstallBinding(e, cell);
}

// Makes cell (a new binding cell) the binding of e at lookupDepth.
void Interpreter::InstallBinding(SymbolEntry* e, CellRef cell) {
  const std::int32_t depth = lookupDepth;
  if (e->builtinIndex != 0 && (depth != 0 || cell->kind != ValueKind::Builtin)) SetOperatorsRebound(true);
  while (!e->line.empty() && e->line.back().depth > depth) {
    ReleaseBinding(e->line.back().cell, false);
    e->line.pop_back();
  }
  if (depth == 0) {
    if (e->binding != nullptr) ReleaseBinding(e->binding, true);
    e->binding = cell;
    if (!e->definedThisForm) {
      e->definedThisForm = true;
      symbolTable.definedThisForm.push_back(e);
    }
    return;
  }
  if (!e->line.empty() && e->line.back().depth == depth) {
    ReleaseBinding(e->line.back().cell, false);
    e->line.back().cell = cell;
    return;
  }
  e->line.push_back(DepthBinding::Of(depth, cell));
  symbolTable.depthLog.push_back({e, depth});
}

bool Interpreter::IsBound(const Name& name) { return BindingCellAt(name, lookupDepth) != nullptr; }

void Interpreter::LookupValue(const Name& name, Value& v) {
  CellRef cell = BindingCellAt(name, lookupDepth);
  v = cell != nullptr ? *cell : NilValue;
}

void Interpreter::OpenDepth() {
  ++callDepth;
  if (callDepth > peakCallDepth) peakCallDepth = callDepth;
  lookupDepth = callDepth;
  depthMarks_.push_back(symbolTable.depthLog.size());
}

void Interpreter::ReleaseDepth() { ReleaseDepthFor(nullptr); }

// Ends the innermost depth: every binding above the new callDepth goes, its
// binding cell released at once. A result that was copied out of one of those
// cells names the ended binding instead of the cell.
void Interpreter::ReleaseDepthFor(Value* result) {
  std::size_t mark = 0;
  if (!depthMarks_.empty()) {
    mark = depthMarks_.back();
    depthMarks_.pop_back();
  }
  LeaveDepth(mark, result);
}

// The rest of LeaveDepth from log[i] on, where a binding is not the
// innermost of its name at the depth that ended (callDepth + 1).
void Interpreter::LeaveDepthRest(std::size_t mark, std::size_t i, Value* result) {
  auto& log = symbolTable.depthLog;
  std::size_t kept = mark;
  for (; i < log.size(); ++i) {
    auto [entry, depth] = log[i];
    if (depth <= callDepth) {  // bound below the depth that ends (a DEFUN found deeper)
      log[kept++] = log[i];
      continue;
    }
    while (!entry->line.empty() && entry->line.back().depth > callDepth) {
      CellRef cell = entry->line.back().cell;
      if (result != nullptr && result->self == cell) result->self = cells.EndedBinding();
      ReleaseBinding(cell, false);
      entry->line.pop_back();
    }
  }
  log.resize(kept);
}

void Interpreter::AbandonDepths() {
  while (callDepth > 0) ReleaseDepth();
  // The parameters of compiled calls, which are not logged.
  symbolTable.ForEachEntry([&](SymbolEntry* e) {
    for (; !e->line.empty(); e->line.pop_back()) ReleaseBinding(e->line.back().cell, false);
  });
  callDepth = 0;
  lookupDepth = 0;
  depthMarks_.clear();
  symbolTable.depthLog.clear();
}

CellRef Interpreter::NewCell(const Value& v) { return cells.Allocate(v, CellState::Young); }

void Interpreter::NoteCellWrite(CellRef target) {
  const CellState state = CellStore::StateOf(target);
  if (state == CellState::Young) return;
  NoteDropped(cells, *target);
  cells.remembered.push_back(target);
}

void Interpreter::MakeCons(Value& r, const Value& a, const Value& b) {
  CellRef car_cell = cells.Allocate(a, CellState::Young);
  CellRef cdr_cell = cells.Allocate(b, CellState::Young);
  if (r.self == &r) {
    if (r.kind == ValueKind::Builtin) SetOperatorsRebound(true);  // maybe an operator's binding
    compiled.NoteWrite(&r);
    NoteCellWrite(&r);
  }
  r.SetLinks(ValueKind::List, car_cell, cdr_cell);
}

void Interpreter::WriteCell(CellRef target, const Value& v) {
  if (!cells.IsLive(target)) return;
  if (target->kind == ValueKind::Builtin) SetOperatorsRebound(true);  // maybe an operator's binding
  compiled.NoteWrite(target);
  Value copy = v;
  NoteCellWrite(target);
  copy.self = target;
  *target = copy;
}

void Interpreter::RunDeep(const std::function<void()>& fn) {
  RunWithLargeStack(fn, DefaultLargeStackBytes());
}

void Interpreter::RunDeep(const std::function<void()>& fn, std::size_t stack_bytes) {
  RunWithLargeStack(fn, stack_bytes);
}

}  // namespace krelvane
