// A global binding set again within the form that last set it is written
// over in its own binding cell (docs/cell-store.md, "What keeps a cell
// alive"): the checks that allow it and the notes it leaves, inline for the
// assignments of a loop's rounds (interp/compiled_loop.cpp, through
// NoteOverwritten) and for DefineIn.
#pragma once

#include "interp/cell_store.h"
#include "interp/interpreter.h"

namespace krelvane {

// Records the kept cells that v refers to, as v's reference is dropped.
inline void NoteDropped(CellStore& cells, const Value& v) {
  // Once the list has been given up for a walk of the whole store, there is
  // nothing to note (and no cell's state to look up).
  if (cells.droppedOverflow) return;
  if (v.Car() != nullptr && CellStore::StateOf(v.Car()) == CellState::Old) cells.NoteDroppedKept(v.Car());
  if (v.Cdr() != nullptr && CellStore::StateOf(v.Cdr()) == CellState::Old) cells.NoteDroppedKept(v.Cdr());
}

// Overwriting gives what a new cell would: no record refers to a binding
// cell, so none can tell the two apart, and a copy of the old record is
// either read before anything else runs, or made a place by SETF only after
// its place form (which reads the binding last) is done. The cell it
// overwrites is returned, its old children noted as dropped; nullptr when a
// new binding cell is needed (the first assignment of the form, a deeper
// binding, an operator's name).
[[gnu::always_inline]] inline CellRef Interpreter::GlobalCellToOverwrite(SymbolEntry* e) {
  CellRef old = e->binding;
  if (lookupDepth != 0 || old == nullptr || !e->definedThisForm || !e->line.empty() || e->builtinIndex != 0)
    return nullptr;
  NoteOverwritten(old);
  return old;
}

[[gnu::always_inline]] inline void Interpreter::NoteOverwritten(CellRef binding) {
  if (Value::HasLinks(binding->kind)) NoteDropped(cells, *binding);
}

// The pair is second's record made a List, as MakeCons makes it of a copy
// of second; both cells are copied before the binding cell (which may be
// either of them) is written.
[[gnu::always_inline]] inline CellRef Interpreter::DefineConsOver(SymbolEntry* e, const Value& first,
                                                                  const Value& second) {
  CellRef old = GlobalCellToOverwrite(e);
  if (old == nullptr) return nullptr;
  const CellRef car_cell = cells.Allocate(first, CellState::Young);
  const CellRef cdr_cell = cells.Allocate(second, CellState::Young);
  if (&second != old) *old = second;
  old->SetLinks(ValueKind::List, car_cell, cdr_cell);
  old->self = old;
  return old;
}

}  // namespace krelvane
