/*
 * Lays the items of a menu out in a single row and owns that menu. Draw and GetItemRect each walk
 * the chain and must add the same widths, or an item's rectangle would not match its drawn name.
 */
#include "tv/widgets/menu_bar.h"

#include "tv/core/draw_buffer.h"

TMenuBar::TMenuBar(const TRect& bounds, TMenu* menu_) : TMenuView(bounds, menu_), ownedMenu_(menu_) {
  growMode = gfGrowHiX;
  options |= ofPreProcess;
}

// The new TMenu adopts the chain, so `menu_` must have been allocated with `new`.
TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& menu_) : TMenuBar(bounds, new TMenu(&menu_)) {}

TMenuBar::~TMenuBar() = default;

// Items sit side by side from column 1, each as " name ".
TRect TMenuBar::GetItemRect(const TMenuItem* item) const {
  TRect r(1, 0, 1, 1);
  for (const TMenuItem* p = menu ? menu->items.get() : nullptr; p; p = p->next.get()) {
    r.a.x = r.b.x;
    // A name of 4 cells takes 6, so two such items get columns 1-6 and 7-12.
    if (!p->IsLine()) r.b.x += CStrLen(p->name) + 2;
    if (p == item) break;
  }
  return r;
}

void TMenuBar::Draw() {
  TDrawBuffer b;
  uint16_t normal = GetColor(0x0301);
  b.MoveChar(0, U' ', static_cast<uint8_t>(normal), size.x);
  int x = 1;
  for (const TMenuItem* p = menu ? menu->items.get() : nullptr; p; p = p->next.get()) {
    if (p->IsLine()) continue;
    int width = CStrLen(p->name);
    if (x + width < size.x) {
      uint16_t color = ItemColor(*p, p == current);
      b.MoveChar(x, U' ', static_cast<uint8_t>(color), 1);
      b.MoveCStr(x + 1, p->name, color);
      b.MoveChar(x + width + 1, U' ', static_cast<uint8_t>(color), 1);
    }
    x += width + 2;
  }
  WriteLine(0, 0, size.x, 1, b);
}
