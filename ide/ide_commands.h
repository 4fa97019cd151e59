#pragma once
// The environment's own commands. All lie above 255, so the framework's
// command set never disables them.
inline constexpr unsigned short cmAbout = 1002;
inline constexpr unsigned short cmShowClipboard = 1012;
inline constexpr unsigned short cmRun = 1013;
inline constexpr unsigned short cmOutputWindow = 1014;

// Help contexts of the environment's own menu entries (topics of LISP.HLP).
inline constexpr unsigned short hcFileMenu = 13;
inline constexpr unsigned short hcEditMenu = 14;
inline constexpr unsigned short hcShowClipboard = 15;
inline constexpr unsigned short hcSearchMenu = 16;
inline constexpr unsigned short hcFind = 17;
inline constexpr unsigned short hcReplace = 18;
inline constexpr unsigned short hcSearchAgain = 19;
inline constexpr unsigned short hcWindowMenu = 20;
inline constexpr unsigned short hcChangeDirDialog = 32;

// History lists shared between dialogs.
inline constexpr unsigned char hlFindText = 10;
inline constexpr unsigned char hlNewText = 11;
inline constexpr unsigned char hlOpenFile = 100;
inline constexpr unsigned char hlFileName = 101;  // save-as names and the change-directory dialog
