#pragma once
// The one-row menu bar at the top of the application.  It is a pre-process
// view: it sees every key before the focused view, opens a submenu for
// Alt+its highlighted letter, turns the key codes of its items (F3, Alt+X...)
// into their commands, and opens on cmMenu (F10 through the status line) or
// a click.  It owns its menu.
#include <memory>

#include "tv/widgets/menu_view.h"

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, TMenu* menu);
  TMenuBar(const TRect& bounds, TSubMenu& menu);
  ~TMenuBar() override;

  void Draw() override;
  TRect GetItemRect(const TMenuItem* item) const override;

 private:
  std::unique_ptr<TMenu> ownedMenu_;
};
