#pragma once
// The standard File, Edit and Window menu items, with the standard help
// contexts hcNew..hcClose.
// Each function returns a fresh chain with `next` adopted behind its last
// item, so an application can extend a standard menu:
//     NewSubMenu("~E~dit", hcEdit, NewMenu(StdEditMenuItems(
//         NewLine(NewItem("~S~how clipboard", "", kbNoKey, cmShowClipboard, hcShow)))))
#include <cstdint>

#include "tv/core/commands.h"
#include "tv/driver/keys.h"
#include "tv/widgets/menu.h"

// New, Open (F3), Save (F2), Save as, Save all, a line, Change dir,
// DOS shell, Exit (Alt+X).
TMenuItem* StdFileMenuItems(TMenuItem* next = nullptr);
// Undo (Alt+Backspace), a line, Cut, Copy, Paste, Clear.
TMenuItem* StdEditMenuItems(TMenuItem* next = nullptr);
// Tile, Cascade, Close all, a line, Size/Move, Zoom, Next, Previous, Close.
TMenuItem* StdWindowMenuItems(TMenuItem* next = nullptr);
