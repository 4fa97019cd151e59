// End-of-form reclamation (see docs/cell-store.md).
//
// Young cells (made during the form) are released unless a global binding
// reaches them. The roots are the global binding cells set during the form and
// the kept cells written during it (`remembered`); the walk stops at kept
// cells, which are known to be reachable. When the form dropped a reference
// from kept structure to a kept cell, the whole store is walked from every
// global binding instead, so afterwards exactly what the globals reach is held.
// Stress builds always walk the whole store. Walks use an explicit stack.
#include <vector>

#include "interp/interpreter.h"

namespace krelvane {

namespace {

#if defined(KRELVANE_STRESS)
constexpr bool kStress = true;
#else
constexpr bool kStress = false;
#endif

void PushChildren(std::vector<CellRef>& stack, CellRef c, bool young_only) {
  for (CellRef child : {c->car, c->cdr}) {
    if (child == nullptr) continue;
    if (young_only && !CellStore::IsYoung(child)) continue;
    stack.push_back(child);
  }
}

void MarkFrom(std::vector<CellRef>& stack, bool young_only) {
  while (!stack.empty()) {
    CellRef c = stack.back();
    stack.pop_back();
    if (!CellStore::TestAndMark(c)) continue;
    PushChildren(stack, c, young_only);
  }
}

}  // namespace

void Interpreter::PruneTable() {
  for (SymbolEntry* e : symbolTable.definedThisForm) e->definedThisForm = false;
  symbolTable.definedThisForm.clear();
  symbolTable.RemoveUnbound();
}

void Interpreter::CollectYoung() {
  std::vector<CellRef> stack;
  for (SymbolEntry* e : symbolTable.definedThisForm) {
    if (e->record.binding == nullptr) continue;
    e->record.binding->transient = 0;
    PushChildren(stack, e->record.binding, true);
  }
  for (CellRef c : cells.remembered) {
    const CellState s = CellStore::StateOf(c);
    if (s == CellState::Old || s == CellState::Binding) PushChildren(stack, c, true);
  }
  MarkFrom(stack, true);
  for (CellRef c = cells.allocList; c != nullptr;) {
    CellRef next = c->allocNext;
    if (CellStore::IsMarked(c)) {
      CellStore::Unmark(c);
      CellStore::SetState(c, CellState::Old);
      c->transient = 0;
      c->allocNext = nullptr;
    } else {
      cells.Release(c);
    }
    c = next;
  }
}

std::size_t Interpreter::MarkAll() {
  std::vector<CellRef> stack;
  symbolTable.ForEachEntry([&](SymbolEntry* e) {
    if (e->record.binding != nullptr) stack.push_back(e->record.binding);
    for (const DepthBinding& b : e->line) stack.push_back(b.cell);
  });
  std::size_t marked = 0;
  while (!stack.empty()) {
    CellRef c = stack.back();
    stack.pop_back();
    if (!CellStore::TestAndMark(c)) continue;
    ++marked;
    PushChildren(stack, c, false);
  }
  return marked;
}

void Interpreter::CollectAll() {
  MarkAll();
  cells.ForEachCell([&](CellRef c) {
    const CellState s = CellStore::StateOf(c);
    if (s == CellState::Free) return;
    if (CellStore::IsMarked(c)) {
      CellStore::Unmark(c);
      if (s == CellState::Young) CellStore::SetState(c, CellState::Old);
      c->transient = 0;
      c->allocNext = nullptr;
    } else if (s != CellState::Binding) {
      cells.Release(c);
    }
  });
}

std::size_t Interpreter::ReachableCellCount() {
  const std::size_t n = MarkAll();
  cells.ForEachCell([](CellRef c) {
    if (CellStore::StateOf(c) != CellState::Free) CellStore::Unmark(c);
  });
  return n;
}

void Interpreter::Sweep() {
  const bool nothing_new = cells.allocList == nullptr && symbolTable.definedThisForm.empty() &&
                           cells.remembered.empty() && !cells.oldGarbagePossible &&
                           !symbolTable.entriesAdded;
  if (nothing_new && !kStress) return;
  const bool whole_store = kStress || cells.oldGarbagePossible;
  if (whole_store) {
    PruneTable();
    CollectAll();
  } else {
    CollectYoung();
    PruneTable();
  }
  cells.allocList = nullptr;
  cells.allocCount = 0;
  cells.remembered.clear();
  cells.oldGarbagePossible = false;
  symbolTable.entriesAdded = false;
}

}  // namespace krelvane
