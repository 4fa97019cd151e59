#pragma once
// Menu data: what a menu bar or a drop-down shows and which commands its
// items produce.  A TMenu owns a singly linked chain of TMenuItem; an item
// that opens a submenu owns that submenu.  Items are built either in the
// nested style
//     NewMenu(NewSubMenu("~F~ile", hcNoContext, NewMenu(
//         NewItem("~O~pen...", "F3", kbF3, cmOpen, hcOpen,
//         NewLine(
//         NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcExit))))))
// or by chaining with `+`:
//     *NewItem(...) + *NewLine() + *NewItem(...)
// Every builder returns a fresh item that the next builder (or the TMenu)
// adopts; nothing is shared, so destroying the menu frees everything once.
#include <cstdint>
#include <memory>
#include <string>

struct TMenu;

struct TMenuItem {
  // A command item.  `keyText` is shown right-aligned ("F3"); `keyCode` is
  // the key that chooses the item from anywhere (kbNoKey: none).
  TMenuItem(std::string name, uint16_t command, uint16_t keyCode, uint16_t helpCtx = 0,
            std::string keyText = {}, TMenuItem* next = nullptr);
  // An item that opens `subMenu` (adopted).
  TMenuItem(std::string name, uint16_t keyCode, TMenu* subMenu, uint16_t helpCtx = 0,
            TMenuItem* next = nullptr);
  ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  bool IsLine() const { return name.empty(); }
  bool IsSubMenu() const { return subMenu != nullptr; }
  // Adopts `tail` (and its chain) behind the last item of this chain.
  void Append(TMenuItem* tail);

  std::string name;  // "~O~pen..."; empty for a separator line
  uint16_t command = 0;
  bool disabled = false;  // kept in step with the command set by the views
  uint16_t keyCode = 0;
  uint16_t helpCtx = 0;
  std::string keyText;
  std::unique_ptr<TMenu> subMenu;
  std::unique_ptr<TMenuItem> next;
};

struct TMenu {
  explicit TMenu(TMenuItem* items = nullptr, TMenuItem* deflt = nullptr);
  ~TMenu();
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  std::unique_ptr<TMenuItem> items;
  TMenuItem* deflt = nullptr;  // item highlighted when the menu opens
};

// A submenu entry as the `+` style spells it:
//     *new TSubMenu("~F~ile", kbAltF) + *NewItem(...) + *NewLine()
//   + *new TSubMenu("~E~dit", kbAltE) + *NewItem(...)
// An item added to a TSubMenu chain goes into the submenu of the chain's last
// TSubMenu; a TSubMenu added to it becomes the chain's next sibling.
class TSubMenu : public TMenuItem {
 public:
  TSubMenu(std::string name, uint16_t keyCode, uint16_t helpCtx = 0);
};

TMenuItem& operator+(TMenuItem& chain, TMenuItem& item);
TSubMenu& operator+(TSubMenu& chain, TMenuItem& item);
TSubMenu& operator+(TSubMenu& chain, TSubMenu& sibling);

TMenu* NewMenu(TMenuItem* items);
TMenuItem* NewItem(std::string name, std::string keyText, uint16_t keyCode, uint16_t command,
                   uint16_t helpCtx, TMenuItem* next = nullptr);
TMenuItem* NewLine(TMenuItem* next = nullptr);
TMenuItem* NewSubMenu(std::string name, uint16_t helpCtx, TMenu* subMenu, TMenuItem* next = nullptr);
