/*
 * Builds the standard menu chains as nested calls, where each item receives the rest of its menu
 * as its successor and the caller's chain ends up behind the last one.
 */
#include "tv/widgets/std_menu_items.h"

// The hot letters within this menu all differ. Items passed in next need letters of their own,
// because a lookup by letter yields a single item.
TMenuItem* StdFileMenuItems(TMenuItem* next) {
  return NewItem("~N~ew", "", kbNoKey, cmNew, hcNew,
         NewItem("~O~pen...", "F3", kbF3, cmOpen, hcOpen,
         NewItem("~S~ave", "F2", kbF2, cmSave, hcSave,
         NewItem("S~a~ve as...", "", kbNoKey, cmSaveAs, hcSaveAs,
         NewItem("Save a~l~l", "", kbNoKey, cmSaveAll, hcSaveAll,
         NewLine(
         NewItem("~C~hange dir...", "", kbNoKey, cmChangeDir, hcChangeDir,
         NewItem("~D~OS shell", "", kbNoKey, cmDosShell, hcDosShell,
         NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcExit, next)))))))));
}

TMenuItem* StdEditMenuItems(TMenuItem* next) {
  // The shortcut text is empty although kbAltBack is bound, so the key works without being shown.
  return NewItem("~U~ndo", "", kbAltBack, cmUndo, hcUndo,
         NewLine(
         NewItem("Cu~t~", "Shift+Del", kbShiftDel, cmCut, hcCut,
         NewItem("~C~opy", "Ctrl+Ins", kbCtrlIns, cmCopy, hcCopy,
         NewItem("~P~aste", "Shift+Ins", kbShiftIns, cmPaste, hcPaste,
         NewItem("C~l~ear", "Ctrl+Del", kbCtrlDel, cmClear, hcClear, next))))));
}

TMenuItem* StdWindowMenuItems(TMenuItem* next) {
  // Here A and O mark Cascade and Close all, which leaves C to Close.
  return NewItem("~T~ile", "", kbNoKey, cmTile, hcTile,
         NewItem("C~a~scade", "", kbNoKey, cmCascade, hcCascade,
         NewItem("Cl~o~se all", "", kbNoKey, cmCloseAll, hcCloseAll,
         NewLine(
         NewItem("~S~ize/Move", "Ctrl+F5", kbCtrlF5, cmResize, hcResize,
         NewItem("~Z~oom", "F5", kbF5, cmZoom, hcZoom,
         NewItem("~N~ext", "F6", kbF6, cmNext, hcNext,
         NewItem("~P~revious", "Shift+F6", kbShiftF6, cmPrev, hcPrev,
         NewItem("~C~lose", "Alt+F3", kbAltF3, cmClose, hcClose, next)))))))));
}
