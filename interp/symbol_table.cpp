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
  for (std::size_t i = 0; i < name.Size(); ++i) sum += static_cast<unsigned char>(name[i]);
  return static_cast<int>(sum % kBuckets) + 1;
}

SymbolEntry* SymbolTable::Find(const Name& name) const {
  for (SymbolEntry* e = slots[HashName(name)]; e != nullptr; e = e->next)
    if (e->record.name == name) return e;
  return nullptr;
}

SymbolEntry* SymbolTable::FindOrAdd(const Name& name) {
  const int h = HashName(name);
  SymbolEntry* last = nullptr;
  for (SymbolEntry* e = slots[h]; e != nullptr; e = e->next) {
    if (e->record.name == name) return e;
    last = e;
  }
  auto* entry = new SymbolEntry;
  ++entriesAdded;
  entry->record.name = name;
  entry->builtinIndex = FindBuiltin(name.View());
  if (last == nullptr) {
    slots[h] = entry;
  } else {
    last->next = entry;
    last->record.chain = &entry->record;
  }
  return entry;
}

bool SymbolTable::RemoveUnbound() {
  bool removed = false;
  for (int i = 1; i <= kBuckets; ++i) {
    SymbolEntry** link = &slots[i];
    SymbolEntry* previous = nullptr;
    while (*link != nullptr) {
      SymbolEntry* e = *link;
      if (e->record.binding == nullptr && e->line.empty()) {
        *link = e->next;
        delete e;
        removed = true;
        continue;
      }
      if (previous != nullptr) previous->record.chain = &e->record;
      previous = e;
      link = &e->next;
    }
    if (previous != nullptr) previous->record.chain = nullptr;
  }
  entriesAdded = 0;
  if (removed) ++generation;
  return removed;
}

}  // namespace krelvane
