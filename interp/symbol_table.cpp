/*
 * Creates, chains and removes the table's entries, keeping two structures in step: the bucket
 * chains, which own the entries, and byName_, which finds them by name number.
 */
#include "interp/symbol_table.h"

#include "interp/builtins.h"

namespace krelvane {

SymbolTable::SymbolTable() = default;

SymbolTable::~SymbolTable() {
  for (int i = 1; i <= kBuckets; ++i) {
    SymbolEntry* e = slots[i];
    while (e != nullptr) {
      SymbolEntry* next = e->next;
      delete e;
      e = next;
    }
  }
}

int SymbolTable::HashName(const Name& name) {
  unsigned sum = 0;
  for (const char c : name.View()) sum += static_cast<unsigned char>(c);
  // "AB" sums to 65 + 66 = 131 and lands in bucket 132.
  return static_cast<int>(sum % kBuckets) + 1;
}

// Does not check for a duplicate: FindOrAdd calls it only after Find returned nullptr.
SymbolEntry* SymbolTable::Add(const Name& name) {
  const int h = HashName(name);
  SymbolEntry* last = nullptr;
  for (SymbolEntry* e = slots[h]; e != nullptr; e = e->next) last = e;
  auto* entry = new SymbolEntry;
  ++entriesAdded;
  entry->name = name;
  entry->builtinIndex = FindBuiltin(name.View());
  if (last == nullptr) {
    slots[h] = entry;
  } else {
    last->next = entry;
  }
  // Numbers skipped by the growth hold nullptr, so Find reports no entry.
  if (byName_.size() <= name.Id()) byName_.resize(name.Id() + 1, nullptr);
  byName_[name.Id()] = entry;
  return entry;
}

bool SymbolTable::RemoveUnbound() {
  bool removed = false;
  for (int i = 1; i <= kBuckets; ++i) {
    SymbolEntry** link = &slots[i];
    while (*link != nullptr) {
      SymbolEntry* e = *link;
      if (e->binding == nullptr && e->line.empty()) {
        *link = e->next;
        // Cleared before the delete, or Find would return a freed entry.
        byName_[e->name.Id()] = nullptr;
        delete e;
        removed = true;
        // link stays put: it now holds the following entry, still untested.
        continue;
      }
      link = &e->next;
    }
  }
  entriesAdded = 0;
  return removed;
}

}  // namespace krelvane
