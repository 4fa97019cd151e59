#pragma once
// A framed drop-down menu: one row per item with its highlighted letter, the
// key text right-aligned, a marker on items that open a submenu and a
// horizontal line for separators; disabled items are drawn in the disabled
// colour and cannot be chosen.  The box places itself below/right of the
// given corner and moves left or up so that it stays inside `bounds`.
#include "tv/widgets/menu_view.h"

class TMenuBox : public TMenuView {
 public:
  // `bounds.a` is the wanted top-left corner, `bounds.b` the limit.
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  void Draw() override;
  TRect GetItemRect(const TMenuItem* item) const override;

  // The rectangle the box takes for `menu` at `bounds` (see above).
  static TRect BoxRect(const TRect& bounds, const TMenu* menu);
};
