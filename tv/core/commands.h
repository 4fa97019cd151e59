#pragma once

#include <cstdint>

#include "tv/driver/terminal.h"

// Command numbers. Commands 0..255 can be disabled through the command set
// (TView::DisableCommand); commands above 255 are always enabled.
// Ranges: 0..99 this core layer and the standard dialogs, 100..199 widgets,
// 500..599 editors, 1000 and up the application's own.
constexpr uint16_t cmValid = 0;
constexpr uint16_t cmQuit = 1;
constexpr uint16_t cmError = 2;
constexpr uint16_t cmMenu = 3;
constexpr uint16_t cmClose = 4;
constexpr uint16_t cmZoom = 5;
constexpr uint16_t cmResize = 6;
constexpr uint16_t cmNext = 7;
constexpr uint16_t cmPrev = 8;
constexpr uint16_t cmHelp = 9;

  // Results of dialogs.
constexpr uint16_t cmOK = 10;
constexpr uint16_t cmCancel = 11;
constexpr uint16_t cmYes = 12;
constexpr uint16_t cmNo = 13;
constexpr uint16_t cmDefault = 14;

constexpr uint16_t cmCut = 20;
constexpr uint16_t cmCopy = 21;
constexpr uint16_t cmPaste = 22;
constexpr uint16_t cmUndo = 23;
constexpr uint16_t cmClear = 24;
constexpr uint16_t cmTile = 25;
constexpr uint16_t cmCascade = 26;

constexpr uint16_t cmNew = 30;
constexpr uint16_t cmOpen = 31;
constexpr uint16_t cmSave = 32;
constexpr uint16_t cmSaveAs = 33;
constexpr uint16_t cmSaveAll = 34;
constexpr uint16_t cmChangeDir = 35;
constexpr uint16_t cmDosShell = 36;
constexpr uint16_t cmCloseAll = 37;

  // Broadcasts.
constexpr uint16_t cmReceivedFocus = 50;  // infoPtr: the view that gained the focus
constexpr uint16_t cmReleasedFocus = 51;  // infoPtr: the view that lost the focus
constexpr uint16_t cmCommandSetChanged = 52;  // sent from Idle after commands were enabled or disabled
constexpr uint16_t cmScrollBarChanged = 53;  // infoPtr: the scroll bar whose value changed
constexpr uint16_t cmScrollBarClicked = 54;  // infoPtr: the scroll bar the mouse pressed
constexpr uint16_t cmSelectWindowNum = 55;  // infoLong: window number (Alt+1..Alt+9)
constexpr uint16_t cmListItemSelected = 56;  // infoPtr: the list viewer
  // cmScreenChanged = 57 (terminal.h): the terminal changed size.
constexpr uint16_t cmStatusLineUpdate = 58;  // to the status line from Idle; infoLong: current help context
constexpr uint16_t cmRecordHistory = 60;  // input lines store their text in their history list
constexpr uint16_t cmGrabDefault = 61;  // a button takes the default role while focused
constexpr uint16_t cmReleaseDefault = 62;

constexpr uint16_t cmFind = 82;
constexpr uint16_t cmReplace = 83;
constexpr uint16_t cmSearchAgain = 84;

// Help contexts. Views carry one in `helpCtx`; the context of the focused
// chain selects status line hints and help topics.
constexpr uint16_t hcNoContext = 0;
constexpr uint16_t hcDragging = 1;

constexpr uint16_t hcNew = 0xFF01;
constexpr uint16_t hcOpen = 0xFF02;
constexpr uint16_t hcSave = 0xFF03;
constexpr uint16_t hcSaveAs = 0xFF04;
constexpr uint16_t hcSaveAll = 0xFF05;
constexpr uint16_t hcChangeDir = 0xFF06;
constexpr uint16_t hcDosShell = 0xFF07;
constexpr uint16_t hcExit = 0xFF08;

constexpr uint16_t hcUndo = 0xFF10;
constexpr uint16_t hcCut = 0xFF11;
constexpr uint16_t hcCopy = 0xFF12;
constexpr uint16_t hcPaste = 0xFF13;
constexpr uint16_t hcClear = 0xFF14;

constexpr uint16_t hcTile = 0xFF20;
constexpr uint16_t hcCascade = 0xFF21;
constexpr uint16_t hcCloseAll = 0xFF22;
constexpr uint16_t hcResize = 0xFF23;
constexpr uint16_t hcZoom = 0xFF24;
constexpr uint16_t hcNext = 0xFF25;
constexpr uint16_t hcPrev = 0xFF26;
constexpr uint16_t hcClose = 0xFF27;
