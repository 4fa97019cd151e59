/*
 * Finds menu items by key and status definitions by help context, returning the first match in
 * chain order or null.
 */
#include "tv/widgets/menu_search.h"

#include "tv/widgets/hot_key.h"

TMenuItem* FindItemByKeyCode(TMenu* menu, uint16_t keyCode) {
  // Items without a key store 0, so a search for 0 would wrongly match one of them.
  if (!menu || keyCode == 0) return nullptr;
  for (TMenuItem* item = menu->items.get(); item; item = item->next.get()) {
    // Skipping a disabled submenu also hides everything inside it.
    if (item->IsLine() || item->disabled) continue;
    if (item->IsSubMenu()) {
      if (TMenuItem* found = FindItemByKeyCode(item->subMenu.get(), keyCode)) return found;
    } else if (item->keyCode == keyCode) {
      return item;
    }
  }
  return nullptr;
}

TMenuItem* FindItemByHotKey(TMenu* menu, char32_t letter) {
  // Larger values are refused because the cast to char below would cut U+0146 to 'F'.
  if (!menu || letter == 0 || letter >= 0x80) return nullptr;
  for (TMenuItem* item = menu->items.get(); item; item = item->next.get()) {
    if (!item->IsLine() && !item->disabled && MatchesHotKey(item->name, static_cast<char>(letter)))
      return item;
  }
  return nullptr;
}

TStatusDef* FindStatusDef(TStatusDef* defs, uint16_t helpCtx) {
  for (TStatusDef* def = defs; def; def = def->next.get())
    if (helpCtx >= def->min && helpCtx <= def->max) return def;
  return nullptr;
}
