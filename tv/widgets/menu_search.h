#pragma once
// Looking things up in menu and status data: the rules by which keys choose
// items, kept apart from the views so they can be checked directly.
#include <cstdint>

#include "tv/widgets/menu.h"
#include "tv/widgets/status_defs.h"

// Depth-first, in menu order (a submenu's items before the next item), the
// first enabled item with a command whose key code is `keyCode`; null when
// none matches or `keyCode` is kbNoKey.
TMenuItem* FindItemByKeyCode(TMenu* menu, uint16_t keyCode);

// In this menu only, the first enabled item whose highlighted letter is
// `letter` (case ignored).
TMenuItem* FindItemByHotKey(TMenu* menu, char32_t letter);

// The status definition that covers help context `helpCtx`, or null.
TStatusDef* FindStatusDef(TStatusDef* defs, uint16_t helpCtx);
