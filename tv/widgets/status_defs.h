#pragma once
// Status line data.  A TStatusDef covers a range of help contexts [min, max]
// and lists the keys the status line shows (and binds) while the focused
// view's help context is in that range.  The first definition whose range
// holds the context wins.  An item with an empty text is bound but not shown.
// Definitions own their items and their successors.
#include <cstdint>
#include <memory>
#include <string>

struct TStatusItem {
  TStatusItem(std::string text, uint16_t keyCode, uint16_t command, TStatusItem* next = nullptr);
  ~TStatusItem();
  TStatusItem(const TStatusItem&) = delete;
  TStatusItem& operator=(const TStatusItem&) = delete;

  std::string text;  // "~Alt-X~ Exit"; empty: hidden key
  uint16_t keyCode = 0;
  uint16_t command = 0;
  std::unique_ptr<TStatusItem> next;
};

struct TStatusDef {
  TStatusDef(uint16_t min, uint16_t max, TStatusItem* items = nullptr, TStatusDef* next = nullptr);
  ~TStatusDef();
  TStatusDef(const TStatusDef&) = delete;
  TStatusDef& operator=(const TStatusDef&) = delete;

  uint16_t min = 0;
  uint16_t max = 0;
  std::unique_ptr<TStatusItem> items;
  std::unique_ptr<TStatusDef> next;
};

TStatusDef* NewStatusDef(uint16_t min, uint16_t max, TStatusItem* items, TStatusDef* next = nullptr);
TStatusItem* NewStatusKey(std::string text, uint16_t keyCode, uint16_t command,
                          TStatusItem* next = nullptr);

// `+` style: *new TStatusDef(0, 0xFFFF) + *new TStatusItem(...) + ...
// An item goes to the last definition of the chain; a definition is chained.
TStatusDef& operator+(TStatusDef& defs, TStatusItem& item);
TStatusDef& operator+(TStatusDef& defs, TStatusDef& next);
