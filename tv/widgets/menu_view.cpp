/*
 * Runs menus as nested modal loops over linked lists of items. While a menu is idle, HandleEvent
 * waits for a click, an Alt+letter, a shortcut or cmMenu; DoSelect puts the opening event back so
 * that Execute reads it first. Execute turns events into an Action, runs a new view for a submenu,
 * and leaves with a command or an event for the outer loop. These steps share current, the
 * highlighted item, which Execute resets to null on leaving, and menu->deflt, which keeps it for
 * the next opening.
 */
#include "tv/widgets/menu_view.h"

#include "tv/core/group.h"
#include "tv/widgets/menu_box.h"
#include "tv/widgets/menu_search.h"

namespace {
// Menu colours: normal, disabled, shortcut, selected, selected disabled,
// selected shortcut (the menu entries of the application palette).
const TPalette kMenuPalette{2, 3, 4, 5, 6, 7};
}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu_, TMenuView* parentMenu_)
    : TView(bounds), menu(menu_), parentMenu(parentMenu_) {
  // Needed to hear cmCommandSetChanged, on which HandleEvent refreshes the disabled marks.
  eventMask |= evBroadcast;
  if (menu) UpdateMenu(menu);
}

const TPalette* TMenuView::GetPalette() const { return &kMenuPalette; }

uint16_t TMenuView::ItemColor(const TMenuItem& item, bool highlighted) const {
  // The low byte is the palette entry for plain text, the high byte the one for the shortcut
  // letter: 0x0301 is normal 1 with shortcut 3. Disabled items use one entry twice, so their
  // letter does not stand out.
  if (item.disabled) return GetColor(highlighted ? 0x0505 : 0x0202);
  return GetColor(highlighted ? 0x0604 : 0x0301);
}

bool TMenuView::UpdateMenu(TMenu* m) {
  bool changed = false;
  if (!m) return false;
  for (TMenuItem* item = m->items.get(); item; item = item->next.get()) {
    if (item->IsLine()) continue;
    if (item->IsSubMenu()) {
      // The recursive call stands first because || would skip it once changed is true, leaving
      // deeper menus with old marks.
      changed = UpdateMenu(item->subMenu.get()) || changed;
    } else {
      bool disabled = !CommandEnabled(item->command);
      if (disabled != item->disabled) {
        item->disabled = disabled;
        changed = true;
      }
    }
  }
  return changed;
}

TMenuView* TMenuView::TopMenu() {
  TMenuView* top = this;
  while (top->parentMenu) top = top->parentMenu;
  return top;
}

TMenuView* TMenuView::NewSubView(const TRect& bounds, TMenu* subMenu, TMenuView* parent) {
  return new TMenuBox(bounds, subMenu, parent);
}

uint16_t TMenuView::GetHelpCtx() {
  // Starts at this view, so the innermost item with a context wins over those of outer menus.
  for (TMenuView* view = this; view; view = view->parentMenu) {
    const TMenuItem* item = view->current;
    if (item && !item->IsLine() && item->helpCtx != hcNoContext) return item->helpCtx;
  }
  return helpCtx;
}

// True over the parent's item that opened this box, so a press or release there does not count as
// outside.
bool TMenuView::MouseInOwner(const TEvent& event) const {
  if (!parentMenu || !parentMenu->current) return false;
  TPoint mouse = parentMenu->MakeLocal(event.mouse.where);
  return parentMenu->GetItemRect(parentMenu->current).Contains(mouse);
}

bool TMenuView::MouseInMenus(const TEvent& event) const {
  for (TMenuView* view = parentMenu; view; view = view->parentMenu)
    if (view->MouseInView(event.mouse.where)) return true;
  return false;
}

void TMenuView::TrackMouse(const TEvent& event, bool& mouseActive) {
  TPoint mouse = MakeLocal(event.mouse.where);
  for (TMenuItem* item = menu->items.get(); item; item = item->next.get()) {
    if (GetItemRect(item).Contains(mouse)) {
      current = item;
      mouseActive = true;
      return;
    }
  }
  current = nullptr;
}

void TMenuView::TrackKey(bool forward) {
  TMenuItem* first = menu->items.get();
  if (!first) return;
  if (!current) {
    SelectFirstOrLast(!forward);
    return;
  }
  // Wraps at both ends and steps over lines; start stops the loop after one full round, even in a
  // menu made of lines only. The list has no back links, so going backward walks from the first
  // item to the predecessor, or to the tail when current is first.
  TMenuItem* start = current;
  do {
    if (forward) {
      current = current->next ? current->next.get() : first;
    } else {
      TMenuItem* prev = first;
      if (current == first) {
        while (prev->next) prev = prev->next.get();
      } else {
        while (prev->next.get() != current) prev = prev->next.get();
      }
      current = prev;
    }
  } while (current->IsLine() && current != start);
}

void TMenuView::SelectFirstOrLast(bool last) {
  TMenuItem* chosen = nullptr;
  for (TMenuItem* item = menu->items.get(); item; item = item->next.get()) {
    if (item->IsLine()) continue;
    chosen = item;
    if (!last) break;
  }
  // Null when the menu holds nothing but lines.
  current = chosen;
}

TMenuView::Action TMenuView::KeyAction(TEvent& event, bool& autoSelect, uint16_t& result) {
  const bool isBar = size.y == 1;
  const uint16_t key = event.keyDown.keyCode;
  switch (key) {
    case kbUp:
    case kbDown:
      if (!isBar)
        TrackKey(key == kbDown);
      else if (key == kbDown)
        autoSelect = true;
      return Action::None;
    case kbLeft:
    case kbRight:
      if (!parentMenu) {
        TrackKey(key == kbRight);
        return Action::None;
      }
      // Execute hands the key back, so nested boxes close in turn until the outermost menu moves
      // its highlight. If autoSelect is still set there, the neighbouring box opens at once.
      return Action::Close;
    case kbHome:
    case kbEnd:
      if (!isBar) SelectFirstOrLast(key == kbEnd);
      return Action::None;
    case kbEnter:
      if (isBar) autoSelect = true;
      return Action::Select;
    case kbEsc:
      // Esc in a drop-down of the bar closes the whole menu: the bar gets
      // the Esc back.  In a deeper box it closes that box only.
      if (!parentMenu || parentMenu->size.y != 1) ClearEvent(event);
      return Action::Close;
    default:
      break;
  }
  // An Alt+letter addresses the outermost menu, a plain letter only this one.
  TMenuView* target = this;
  char32_t letter = static_cast<unsigned char>(GetAltChar(key));
  if (letter == 0)
    letter = event.keyDown.charCode;
  else
    target = TopMenu();
  TMenuItem* found = FindItemByHotKey(target->menu, letter);
  if (!found) {
    // No hot letter matched, so the key is tried as a shortcut of the outermost menu, whichever
    // box is open.
    TopMenu()->UpdateMenu(TopMenu()->menu);
    TMenuItem* shortcut = FindItemByKeyCode(TopMenu()->menu, key);
    if (shortcut && CommandEnabled(shortcut->command)) {
      result = shortcut->command;
      return Action::Close;
    }
    return Action::None;
  }
  if (target == this) {
    if (isBar) autoSelect = true;
    current = found;
    return Action::Select;
  }
  // A letter naming the item whose box this is changes nothing; otherwise this box closes and the
  // outer loop gets the key.
  if (parentMenu != target || parentMenu->current != found) return Action::Close;
  return Action::None;
}

uint16_t TMenuView::Execute() {
  if (!menu || !owner) return 0;
  bool autoSelect = false;
  bool mouseActive = false;
  uint16_t result = 0;
  const TMenuItem* shown = nullptr;
  UpdateMenu(menu);
  current = menu->deflt;
  // The remembered item may be missing or a line; then the first real item is taken.
  if (!current || current->IsLine()) SelectFirstOrLast(false);
  DrawView();
  TEvent event;
  Action action;
  do {
    action = Action::None;
    GetEvent(event);
    switch (event.what) {
      case evMouseDown:
        if (MouseInView(event.mouse.where) || MouseInOwner(event)) {
          TrackMouse(event, mouseActive);
          if (size.y == 1) autoSelect = true;
        } else {
          action = Action::Close;
        }
        break;
      case evMouseUp:
        TrackMouse(event, mouseActive);
        // Released on the title that opened this box: it stays open on its default item.
        if (MouseInOwner(event)) {
          current = menu->deflt;
        } else if (current && !current->IsLine()) {
          if (!current->IsSubMenu() || size.y != 1) action = Action::Select;
        } else if (mouseActive) {
          action = Action::Close;
        } else {
          current = menu->deflt;
          if (!current) SelectFirstOrLast(false);
        }
        break;
      case evMouseMove:
        if (event.mouse.buttons != 0) {
          TrackMouse(event, mouseActive);
          // Dragging onto an outer menu ends this loop so that the outer one can follow the
          // pointer.
          if (!(MouseInView(event.mouse.where) || MouseInOwner(event)) && MouseInMenus(event))
            action = Action::Close;
        }
        break;
      case evKeyDown:
        action = KeyAction(event, autoSelect, result);
        break;
      case evCommand:
        if (event.message.command == cmMenu) {
          autoSelect = false;
          if (parentMenu) action = Action::Close;
          else ClearEvent(event);
        } else {
          // A command made elsewhere while the menu is open (a status line
          // key such as Alt+X): close the menu and let it run.
          action = Action::Close;
        }
        break;
      default:
        break;
    }
    if (shown != current) {
      shown = current;
      DrawView();
    }
    // autoSelect by itself opens submenus only; a plain command needs an explicit Select.
    bool wantsItem = action == Action::Select || (action == Action::None && autoSelect);
    if (wantsItem && current && !current->IsLine() && !current->disabled) {
      if (current->IsSubMenu()) {
        // The new box reads this press or drag first and goes on tracking the mouse from there.
        if (event.what & (evMouseDown | evMouseMove)) PutEvent(event);
        TRect r = GetItemRect(current);
        r.a.x += origin.x;
        // Uses r.b before the next line overwrites it. For a bar at (0,0) in an 80x25 owner, an
        // item at (10,0)-(16,1) gives the bounds (9,1)-(80,25).
        r.a.y = r.b.y + origin.y;
        r.b = owner->size;
        if (size.y == 1) r.a.x--;
        TMenuView* box = TopMenu()->NewSubView(r, current->subMenu.get(), this);
        result = owner->ExecView(box);
        delete box;
      } else if (action == Action::Select) {
        result = current->command;
      }
    }
    // The command may come from this item, a shortcut or an inner box. Clearing the event keeps it
    // from being put back after the loop.
    if (result != 0 && CommandEnabled(result)) {
      action = Action::Close;
      ClearEvent(event);
    } else {
      result = 0;
    }
  } while (action != Action::Close);
  // A nested menu returns whatever event it did not use up; the outermost one passes on commands
  // only.
  if (event.what != evNothing && (parentMenu || event.what == evCommand)) PutEvent(event);
  if (current) {
    menu->deflt = current;
    current = nullptr;
    DrawView();
  }
  return result;
}

void TMenuView::DoSelect(TEvent& event) {
  if (!owner) return;
  PutEvent(event);
  uint16_t command = owner->ExecView(this);
  if (command != 0 && CommandEnabled(command)) {
    PutCommand(command);
  }
  ClearEvent(event);
}

void TMenuView::HandleEvent(TEvent& event) {
  if (!menu) return;
  switch (event.what) {
    case evMouseDown:
      DoSelect(event);
      break;
    case evKeyDown: {
      char letter = GetAltChar(event.keyDown.keyCode);
      if (letter && FindItemByHotKey(menu, static_cast<unsigned char>(letter))) {
        DoSelect(event);
        break;
      }
      UpdateMenu(menu);
      TMenuItem* item = FindItemByKeyCode(menu, event.keyDown.keyCode);
      if (item && CommandEnabled(item->command)) {
        PutCommand(item->command);
        ClearEvent(event);
      }
      break;
    }
    case evCommand:
      if (event.message.command == cmMenu) DoSelect(event);
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged && UpdateMenu(menu)) DrawView();
      break;
    default:
      break;
  }
}
