#pragma once
#include <cstdint>

// The environment's own commands. All lie above 255, so the framework's
// command set never disables them.
inline constexpr uint16_t cmAbout = 1002;
inline constexpr uint16_t cmShowClipboard = 1012;
inline constexpr uint16_t cmRun = 1013;
inline constexpr uint16_t cmOutputWindow = 1014;
inline constexpr uint16_t cmRunForm = 1015;
inline constexpr uint16_t cmClearOutput = 1016;

// Help contexts of the environment's own menu entries (topics of LISP.HLP).
inline constexpr uint16_t hcFileMenu = 13;
inline constexpr uint16_t hcEditMenu = 14;
inline constexpr uint16_t hcShowClipboard = 15;
inline constexpr uint16_t hcSearchMenu = 16;
inline constexpr uint16_t hcFind = 17;
inline constexpr uint16_t hcReplace = 18;
inline constexpr uint16_t hcSearchAgain = 19;
inline constexpr uint16_t hcWindowMenu = 20;
inline constexpr uint16_t hcChangeDirDialog = 32;

// History lists shared between dialogs.
inline constexpr uint8_t hlFindText = 10;
inline constexpr uint8_t hlNewText = 11;
inline constexpr uint8_t hlOpenFile = 100;
inline constexpr uint8_t hlFileName = 101;  // save-as names and the change-directory dialog
