// The symbol table: 500 hash buckets of entries, bindings held by depth.
//
// Each name has one entry in the chain of bucket HashName(name), new names
// appended at the end; the entry of a name is also found at once from the
// name's number (`byName`). The entry holds the global (depth-0) binding, and
// its bindings at deeper depths beside it in `line`, in strictly increasing
// depth, one element per depth at which the name has a value (a depth without
// a value needs no placeholder). So the innermost visible binding is
// line.back() (or the depth-0 binding), and a binding at an exact depth is
// found by binary search: no lookup walks the depths.
//
// `depthLog` lists, in order of binding, the entries that got a binding at a
// depth above 0, so ReleaseDepth finds the bindings of the depth it ends
// without visiting the table. The parameters that a compiled call binds at
// the depth it opens are not logged: the call ends them itself, from its
// list of parameters (Interpreter::LeaveCallDepth).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "interp/value.h"

namespace krelvane {

// The cell as a 32-bit reference: a deep recursion's line costs 8 bytes a level.
struct DepthBinding {
  std::int32_t depth;
  PackedRef cell;
  static DepthBinding Of(std::int32_t depth, CellRef cell) { return {depth, {PackedRef::Encode(cell)}}; }
};

struct SymbolEntry {
  Name name;
  CellRef binding = nullptr;       // the cell of the global value, or nullptr
  std::vector<DepthBinding> line;  // bindings above depth 0
  SymbolEntry* next = nullptr;     // next entry of the bucket
  int builtinIndex = 0;            // FindBuiltin(name), computed once
  bool definedThisForm = false;    // its global binding changed since the last Sweep
};

class SymbolTable {
 public:
  static constexpr int kBuckets = 500;
  SymbolTable();
  ~SymbolTable();
  SymbolTable(const SymbolTable&) = delete;
  SymbolTable& operator=(const SymbolTable&) = delete;

  // Sum of the character codes of the (at most 16) characters, mod 500, plus 1.
  static int HashName(const Name& name);
  SymbolEntry* Find(const Name& name) const {
    return name.Id() < byName_.size() ? byName_[name.Id()] : nullptr;
  }
  SymbolEntry* FindOrAdd(const Name& name) {
    SymbolEntry* e = Find(name);
    return e != nullptr ? e : Add(name);
  }
  // Removes the entries that hold no binding at any depth; true when any went.
  bool RemoveUnbound();
  template <typename F>
  void ForEachEntry(F&& f) const {
    for (int i = 1; i <= kBuckets; ++i)
      for (SymbolEntry* e = slots[i]; e != nullptr; e = e->next) f(e);
  }

  std::array<SymbolEntry*, kBuckets + 1> slots{};  // slot 0 stays empty
  std::vector<std::pair<SymbolEntry*, std::int32_t>> depthLog;
  std::vector<SymbolEntry*> definedThisForm;
  std::size_t entriesAdded = 0;  // entries made since unbound ones were last removed

 private:
  SymbolEntry* Add(const Name& name);
  std::vector<SymbolEntry*> byName_;  // by the name's number; nullptr: no entry
};

}  // namespace krelvane
