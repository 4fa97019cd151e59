/*
 * Builds and frees the singly linked chains of status definitions and items, which take ownership
 * of the raw pointers and references they are given.
 */
#include "tv/widgets/status_defs.h"

#include <utility>

TStatusItem::TStatusItem(std::string text_, uint16_t keyCode_, uint16_t command_, TStatusItem* next_)
    : text(std::move(text_)), keyCode(keyCode_), command(command_), next(next_) {}

TStatusItem::~TStatusItem() {
  // Frees the chain in a loop: each node's successor is moved out before the node dies, so a long
  // chain does not nest destructor calls.
  std::unique_ptr<TStatusItem> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

TStatusDef::TStatusDef(uint16_t min_, uint16_t max_, TStatusItem* items_, TStatusDef* next_)
    : min(min_), max(max_), items(items_), next(next_) {}

TStatusDef::~TStatusDef() {
  std::unique_ptr<TStatusDef> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

TStatusDef* NewStatusDef(uint16_t min, uint16_t max, TStatusItem* items, TStatusDef* next) {
  return new TStatusDef(min, max, items, next);
}

TStatusItem* NewStatusKey(std::string text, uint16_t keyCode, uint16_t command, TStatusItem* next) {
  return new TStatusItem(std::move(text), keyCode, command, next);
}

// Adopts the address of item, so it must come from new and belong to no other chain.
TStatusDef& operator+(TStatusDef& defs, TStatusItem& item) {
  TStatusDef* last = &defs;
  while (last->next) last = last->next.get();
  if (!last->items) {
    last->items.reset(&item);
  } else {
    TStatusItem* tail = last->items.get();
    while (tail->next) tail = tail->next.get();
    tail->next.reset(&item);
  }
  return defs;
}

TStatusDef& operator+(TStatusDef& defs, TStatusDef& next) {
  TStatusDef* last = &defs;
  while (last->next) last = last->next.get();
  // Whatever the last definition receives here may itself be a chain, and later items then go to
  // its end.
  last->next.reset(&next);
  return defs;
}
