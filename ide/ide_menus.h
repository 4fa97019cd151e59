#pragma once
// The menu bar and the status line of the environment, as data the
// application's InitMenuBar and InitStatusLine put on screen.
#include "tv/widgets/menu.h"
#include "tv/widgets/status_defs.h"

// File, Edit, Search, Execute, Window and Help, with their items, key texts,
// keys, commands and help contexts. The caller owns the result.
TMenu* BuildIdeMenu();

// One definition for every help context: Alt-X Exit, F1 Help, F3 Open,
// Alt-F3 Close, Alt-F5 Zoom, F5 Execute, and the hidden F10 (menu) and
// Ctrl+F5 (size/move). The caller owns the result.
TStatusDef* BuildIdeStatusDefs();
