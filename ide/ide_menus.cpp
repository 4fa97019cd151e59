#include "ide/ide_menus.h"

#include "ide/ide_commands.h"
#include "tv/core/commands.h"
#include "tv/driver/keys.h"
#include "tv/widgets/std_menu_items.h"

// F5 and Ctrl+F5 are bound on the Execute items even though the Window menu
// shows them beside Zoom and Size/Move: the status line turns F5 into cmRun
// before any menu sees it, and Ctrl+F5 reaches "Output Window" only when
// cmResize is disabled (no movable window selected), because the search of
// the menu bar takes the first enabled item with the key in menu order.
TMenu* BuildIdeMenu() {
  TMenuItem* help = NewSubMenu("~H~elp", hcNoContext, NewMenu(
      NewItem("~O~nline Help guide", "", kbF1, cmHelp, hcNoContext,
      NewItem("~A~bout Krelvane", "", kbNoKey, cmAbout, hcNoContext))));
  TMenuItem* window = NewSubMenu("~W~indow", hcWindowMenu, NewMenu(StdWindowMenuItems()), help);
  TMenuItem* execute = NewSubMenu("Execu~t~e", hcNoContext, NewMenu(
      NewItem("~R~un", "", kbF5, cmRun, hcNoContext,
      NewItem("~O~utput Window", "", kbCtrlF5, cmOutputWindow, hcNoContext))), window);
  TMenuItem* search = NewSubMenu("~S~earch", hcSearchMenu, NewMenu(
      NewItem("~F~ind...", "", kbNoKey, cmFind, hcFind,
      NewItem("~R~eplace...", "", kbNoKey, cmReplace, hcReplace,
      NewItem("~S~earch again", "", kbNoKey, cmSearchAgain, hcSearchAgain)))), execute);
  TMenuItem* edit = NewSubMenu("~E~dit", hcEditMenu, NewMenu(StdEditMenuItems(
      NewLine(
      NewItem("~S~how clipboard", "", kbNoKey, cmShowClipboard, hcShowClipboard)))), search);
  TMenuItem* file = NewSubMenu("~F~ile", hcFileMenu, NewMenu(StdFileMenuItems()), edit);
  return NewMenu(file);
}

TStatusDef* BuildIdeStatusDefs() {
  return NewStatusDef(0, 0xFFFF,
      NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
      NewStatusKey("~F1~ Help", kbF1, cmHelp,
      NewStatusKey("~F3~ Open", kbF3, cmOpen,
      NewStatusKey("~Alt-F3~ Close", kbAltF3, cmClose,
      NewStatusKey("~Alt-F5~ Zoom", kbAltF5, cmZoom,
      NewStatusKey("~F5~ Execute", kbF5, cmRun,
      NewStatusKey("", kbF10, cmMenu,
      NewStatusKey("", kbCtrlF5, cmResize)))))))));
}
