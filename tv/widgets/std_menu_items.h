#pragma once
// The standard File, Edit and Window menu items and their help contexts.
// Each function returns a fresh chain with `next` adopted behind its last
// item, so an application can extend a standard menu:
//     NewSubMenu("~E~dit", hcEdit, NewMenu(StdEditMenuItems(
//         NewLine(NewItem("~S~how clipboard", "", kbNoKey, cmShowClipboard, hcShow)))))
#include <cstdint>

#include "menu.h"

inline constexpr uint16_t hcNew = 0xFF01;
inline constexpr uint16_t hcOpen = 0xFF02;
inline constexpr uint16_t hcSave = 0xFF03;
inline constexpr uint16_t hcSaveAs = 0xFF04;
inline constexpr uint16_t hcSaveAll = 0xFF05;
inline constexpr uint16_t hcChangeDir = 0xFF06;
inline constexpr uint16_t hcDosShell = 0xFF07;
inline constexpr uint16_t hcExit = 0xFF08;
inline constexpr uint16_t hcUndo = 0xFF10;
inline constexpr uint16_t hcCut = 0xFF11;
inline constexpr uint16_t hcCopy = 0xFF12;
inline constexpr uint16_t hcPaste = 0xFF13;
inline constexpr uint16_t hcClear = 0xFF14;
inline constexpr uint16_t hcTile = 0xFF20;
inline constexpr uint16_t hcCascade = 0xFF21;
inline constexpr uint16_t hcCloseAll = 0xFF22;
inline constexpr uint16_t hcResize = 0xFF23;
inline constexpr uint16_t hcZoom = 0xFF24;
inline constexpr uint16_t hcNext = 0xFF25;
inline constexpr uint16_t hcPrev = 0xFF26;
inline constexpr uint16_t hcClose = 0xFF27;

// New, Open (F3), Save (F2), Save as, Save all, a line, Change dir,
// DOS shell, Exit (Alt+X).
TMenuItem* StdFileMenuItems(TMenuItem* next = nullptr);
// Undo (Alt+Backspace), a line, Cut, Copy, Paste, Clear.
TMenuItem* StdEditMenuItems(TMenuItem* next = nullptr);
// Tile, Cascade, Close all, a line, Size/Move, Zoom, Next, Previous, Close.
TMenuItem* StdWindowMenuItems(TMenuItem* next = nullptr);
