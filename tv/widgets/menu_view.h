#pragma once
// The common part of the menu bar and the drop-down boxes: a view over a
// TMenu that tracks a highlighted item with keys and mouse in its own modal
// loop (Execute) and returns the chosen command, or 0 when the menu was left
// without a choice.
//
// Nesting: choosing a submenu item opens a TMenuBox below it (or beside it)
// and runs it modally in this view's owner; the box knows this view as its
// parentMenu.  An event that belongs to an outer menu (Esc or Left/Right in
// a drop-down of the bar, a click or drag elsewhere, an Alt+letter of another
// bar item) ends the inner loop and is handed back with PutEvent, so the
// outer loop acts on it next.  A command that arrives while a menu is open
// (a status line key) closes every open menu and is then carried out.
#include <cstdint>

#include "tv/core/view.h"
#include "tv/widgets/menu.h"

class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* menu = nullptr, TMenuView* parentMenu = nullptr);

  uint16_t Execute() override;
  void HandleEvent(TEvent& event) override;
  // The help context of the highlighted item, down the chain of open menus.
  uint16_t GetHelpCtx() override;
  const TPalette* GetPalette() const override;

  // The cells an item takes, in this view's coordinates.
  virtual TRect GetItemRect(const TMenuItem* item) const = 0;
  // The drop-down that opens for `subMenu` (a TMenuBox by default).
  virtual TMenuView* NewSubView(const TRect& bounds, TMenu* subMenu, TMenuView* parentMenu);

  // Marks as disabled every command item whose command is disabled now;
  // returns true when any mark changed.
  bool UpdateMenu(TMenu* menu);
  TMenuView* TopMenu();

  TMenu* menu = nullptr;
  TMenuView* parentMenu = nullptr;
  TMenuItem* current = nullptr;  // highlighted item while the menu runs

 protected:
  // Colour pairs (normal, shortcut) for an item in its present state.
  uint16_t ItemColor(const TMenuItem& item, bool highlighted) const;

 private:
  enum class Action { None, Select, Close };

  void DoSelect(TEvent& event);
  void TrackMouse(const TEvent& event, bool& mouseActive);
  void TrackKey(bool forward);
  void SelectFirstOrLast(bool last);
  bool MouseInOwner(const TEvent& event) const;
  bool MouseInMenus(const TEvent& event) const;
  Action KeyAction(TEvent& event, bool& autoSelect, uint16_t& result);
};
