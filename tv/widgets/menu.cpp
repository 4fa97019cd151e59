/*
 * Builds menu trees from raw pointers and frees them through unique_ptr. An item owns the next one
 * and its submenu, and a menu owns its first item, so an item passed in must come from `new` and
 * be handed over only once. The `+` operators walk to the end of the chain before linking and
 * return that chain, so that further items can follow.
 */
#include "tv/widgets/menu.h"

#include <utility>

TMenuItem::TMenuItem(std::string name_, uint16_t command_, uint16_t keyCode_, uint16_t helpCtx_,
                     std::string keyText_, TMenuItem* next_)
    : name(std::move(name_)),
      command(command_),
      keyCode(keyCode_),
      helpCtx(helpCtx_),
      keyText(std::move(keyText_)),
      next(next_) {}

TMenuItem::TMenuItem(std::string name_, uint16_t keyCode_, TMenu* subMenu_, uint16_t helpCtx_,
                     TMenuItem* next_)
    : name(std::move(name_)), keyCode(keyCode_), helpCtx(helpCtx_), subMenu(subMenu_), next(next_) {
  // An empty menu instead of null keeps IsSubMenu() true, which TSubMenu relies on.
  if (!subMenu) subMenu = std::make_unique<TMenu>();
}

// Destroys the chain iteratively so that a long chain cannot exhaust the stack.
TMenuItem::~TMenuItem() {
  // Each item is deleted after its `next` has been moved out, so recursion goes only as deep as
  // submenus nest.
  std::unique_ptr<TMenuItem> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

void TMenuItem::Append(TMenuItem* tail) {
  TMenuItem* last = this;
  while (last->next) last = last->next.get();
  last->next.reset(tail);
}

TMenu::TMenu(TMenuItem* items_, TMenuItem* deflt_) : items(items_), deflt(deflt_ ? deflt_ : items_) {}

TMenu::~TMenu() = default;

TSubMenu::TSubMenu(std::string name_, uint16_t keyCode_, uint16_t helpCtx_)
    : TMenuItem(std::move(name_), keyCode_, nullptr, helpCtx_) {}

TMenuItem& operator+(TMenuItem& chain, TMenuItem& item) {
  chain.Append(&item);
  return chain;
}

// Taken left to right, S1 + a + S2 + b puts a into S1, links S2 behind S1 and then puts b into S2,
// now the last of the chain.
TSubMenu& operator+(TSubMenu& chain, TMenuItem& item) {
  TMenuItem* last = &chain;
  while (last->next) last = last->next.get();
  if (!last->subMenu) last->subMenu = std::make_unique<TMenu>();
  TMenu& menu = *last->subMenu;
  if (!menu.items) {
    menu.items.reset(&item);
    menu.deflt = &item;
  } else {
    menu.items->Append(&item);
  }
  return chain;
}

TSubMenu& operator+(TSubMenu& chain, TSubMenu& sibling) {
  chain.Append(&sibling);
  return chain;
}

TMenu* NewMenu(TMenuItem* items) { return new TMenu(items); }

TMenuItem* NewItem(std::string name, std::string keyText, uint16_t keyCode, uint16_t command,
                   uint16_t helpCtx, TMenuItem* next) {
  return new TMenuItem(std::move(name), command, keyCode, helpCtx, std::move(keyText), next);
}

TMenuItem* NewLine(TMenuItem* next) { return new TMenuItem(std::string(), 0, 0, 0, {}, next); }

TMenuItem* NewSubMenu(std::string name, uint16_t helpCtx, TMenu* subMenu, TMenuItem* next) {
  return new TMenuItem(std::move(name), 0, subMenu, helpCtx, next);
}
