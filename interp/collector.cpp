// End-of-form reclamation (see docs/cell-store.md).
//
// Young cells (made during the form) are released unless a global binding
// reaches them. Usually the roots are the global bindings set during the form
// and the kept cells written during it (`remembered`), and the walk stops at
// kept cells, which are reachable already. When the form dropped references
// to kept cells (`droppedKept`), everything the globals reach is marked, and
// the dropped cells and what they reach are released where unmarked. Stress
// builds mark everything and sweep the whole store after every form.
// Afterwards the store holds exactly what the global bindings reach. All walks
// use an explicit stack.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "interp/interpreter.h"

namespace krelvane {

namespace {

constexpr std::size_t kUnboundEntriesKept = 256;

// True when c was not yet marked (it is now). With keep (the Sweep's
// marking), a Young cell marked becomes Old at once, as it would at the end
// of the Sweep, so the Young cells left after marking are exactly the ones
// no global binding reaches.
template <bool keep>
bool MarkAndKeep(CellStore& cells, CellRef c) {
  if (!cells.TestAndMark(c)) return false;
  if (keep && CellStore::StateOf(c) == CellState::Young) CellStore::SetState(c, CellState::Old);
  return true;
}

// Marks what the cells on the stack reach, through the cells that follow
// admits (the stack's cells are admitted already), and counts the cells
// newly marked. A list is walked along its rest without the stack: an
// element that is an atom is marked at once, and only an element with links
// of its own waits on the stack, so a long list costs a few steps per pair.
template <bool keep, typename Follow>
std::size_t MarkReached(CellStore& cells, std::vector<CellRef>& stack, Follow follow) {
  std::size_t marked = 0;
  while (!stack.empty()) {
    CellRef c = stack.back();
    stack.pop_back();
    while (MarkAndKeep<keep>(cells, c)) {
      ++marked;
      if (!Value::HasLinks(c->kind)) break;
      const CellRef first = c->car;
      if (first != nullptr && follow(first)) {
        if (Value::HasLinks(first->kind)) {
          stack.push_back(first);
        } else if (MarkAndKeep<keep>(cells, first)) {
          ++marked;
        }
      }
      const CellRef rest = c->cdr;
      if (rest == nullptr || !follow(rest)) break;
      c = rest;
    }
  }
  return marked;
}

// The children of c that follow admits go on the stack.
template <typename Follow>
void PushChildren(std::vector<CellRef>& stack, CellRef c, Follow follow) {
  for (CellRef child : {c->Cdr(), c->Car()})
    if (child != nullptr && follow(child)) stack.push_back(child);
}

}  // namespace

void Interpreter::PruneTable() {
  for (SymbolEntry* e : symbolTable.definedThisForm) e->definedThisForm = false;
  symbolTable.definedThisForm.clear();
  // Entries left without a binding (parameter names, names looked up but
  // never bound) are removed once enough of them have been made, so that a
  // name used in every form is not made and removed again each time.
  if (symbolTable.entriesAdded >= kUnboundEntriesKept || kStress) {
    symbolTable.RemoveUnbound();
  }
}

std::size_t Interpreter::MarkAll(bool keepYoung) {
  const auto live = [](CellRef c) {
    if (kStress && CellStore::StateOf(c) == CellState::Free) {
      std::fprintf(stderr, "krelvane: a kept value refers to released cell %p\n", static_cast<void*>(c));
      std::abort();
    }
    return true;
  };
  std::vector<CellRef> stack;
  symbolTable.ForEachEntry([&](SymbolEntry* e) {
    if (e->binding != nullptr && live(e->binding)) stack.push_back(e->binding);
    for (const DepthBinding& b : e->line)
      if (live(b.cell)) stack.push_back(b.cell);
  });
  return keepYoung ? MarkReached<true>(cells, stack, live) : MarkReached<false>(cells, stack, live);
}

std::size_t Interpreter::MarkYoungFromRoots() {
  std::vector<CellRef> stack;
  const auto young = [](CellRef c) { return CellStore::IsYoung(c); };
  for (SymbolEntry* e : symbolTable.definedThisForm)
    if (e->binding != nullptr) PushChildren(stack, e->binding, young);
  for (CellRef c : cells.remembered) {
    const CellState s = CellStore::StateOf(c);
    if (s == CellState::Old || s == CellState::Binding) PushChildren(stack, c, young);
  }
  return MarkReached<true>(cells, stack, young);
}

// After MarkAll: releases the dropped kept cells, and the kept cells they
// reach, that are not marked. The list itself is the walk's stack, and a cell
// is released as soon as its children are on it (a released cell is Free, so
// meeting it again ends there).
void Interpreter::ReleaseDroppedKept() {
  std::vector<std::uint32_t>& stack = cells.droppedKept;
  while (!stack.empty()) {
    CellRef c = PackedRef::Decode(stack.back());
    stack.pop_back();
    if (CellStore::StateOf(c) != CellState::Old || !cells.TestAndMark(c)) continue;
    for (CellRef child : {c->Cdr(), c->Car()})
      if (child != nullptr && CellStore::StateOf(child) == CellState::Old)
        stack.push_back(PackedRef::Encode(child));
    cells.Release(c);
  }
}

// After MarkAll, when too many kept cells were dropped to list them: every
// Old cell that is not marked is released.
void Interpreter::ReleaseUnmarkedOld() {
  cells.ForEachCell([&](CellRef c) {
    if (CellStore::StateOf(c) == CellState::Old && !cells.IsMarked(c)) cells.Release(c);
  });
}

// After marking, which made the Young cells it reached Old: the Young cells
// left are released. With unreached, the walk stops once that many are: the
// form's own cells come first, so a structure built and kept is not walked.
void Interpreter::SweepAllocationList(std::size_t unreached) {
  cells.ForEachYoung(unreached, [&](CellRef c) { cells.Release(c); });
}

void Interpreter::SweepWholeStore() {
  cells.ForEachCell([&](CellRef c) {
    const CellState s = CellStore::StateOf(c);
    if (s == CellState::Free) return;
    if (cells.IsMarked(c)) {
      if (s == CellState::Young) CellStore::SetState(c, CellState::Old);
    } else if (s != CellState::Binding) {
      cells.Release(c);
    }
  });
}

std::size_t Interpreter::ReachableCellCount() {
  cells.NewEpoch();
  return MarkAll(/*keepYoung=*/false);
}

// Whether every operator's name is again bound to an operator at depth 0
// only (so OperatorsRebound can be cleared).
bool Interpreter::OperatorsBoundAsBuilt() const {
  bool intact = true;
  symbolTable.ForEachEntry([&](const SymbolEntry* e) {
    if (e->builtinIndex == 0) return;
    const CellRef b = e->binding;
    if (!e->line.empty() || b == nullptr || b->kind != ValueKind::Builtin) intact = false;
  });
  return intact;
}

void Interpreter::Sweep() {
  if (operatorsRebound_ && callDepth == 0) SetOperatorsRebound(!OperatorsBoundAsBuilt());
  const bool nothing_new = cells.allocCount == 0 && symbolTable.definedThisForm.empty() &&
                           cells.remembered.empty() && cells.droppedKept.empty() &&
                           !cells.droppedOverflow &&
                           symbolTable.entriesAdded < kUnboundEntriesKept;
  if (nothing_new && !kStress) return;
  // Cells may be released and entries removed: compiled forms made from them go.
  compiled.Clear();
  cells.NewEpoch();
  if (kStress) {
    PruneTable();
    MarkAll();
    SweepWholeStore();
  } else if (cells.droppedOverflow) {
    PruneTable();
    MarkAll();
    ReleaseUnmarkedOld();
    SweepAllocationList();
  } else if (!cells.droppedKept.empty()) {
    PruneTable();
    MarkAll();
    ReleaseDroppedKept();
    SweepAllocationList();
  } else {
    // Every Young cell is counted in allocCount and still Young here, and
    // marking them counted those it reached.
    const std::size_t reached = MarkYoungFromRoots();
    PruneTable();
    SweepAllocationList(cells.allocCount - reached);
  }
  cells.remembered.clear();
  cells.droppedKept.clear();
  cells.droppedOverflow = false;
  if (kStress) cells.EndQuarantine();
  cells.ReturnFreeMemory();
  cells.EndForm();
}

}  // namespace krelvane
