#pragma once

#include <cstdint>

// Key codes. A key press carries a 16-bit `keyCode` in the classic PC layout:
// special keys have a scan code in the high byte (kbF5 = 0x3F00), keys that
// type a control character keep it in the low byte (kbEnter = 0x1C0D), and
// Ctrl+letter is the control character itself (kbCtrlA = 0x0001).
//
// Typed characters: keyCode is the character itself when it is below 0x100
// and kbUnicodeChar otherwise; `charCode` always holds the full character.
// Shift with arrows, Home, End, PgUp, PgDn and Tab has no code of its own:
// those keys keep their plain or Ctrl code and carry kbShift in
// `controlKeyState` (editors extend selections from that).

constexpr uint16_t kbNoKey = 0x0000;
constexpr uint16_t kbUnicodeChar = 0xFFFF;

constexpr uint16_t kbEsc = 0x011B;
constexpr uint16_t kbAltSpace = 0x0200;
constexpr uint16_t kbCtrlIns = 0x0400;
constexpr uint16_t kbShiftIns = 0x0500;
constexpr uint16_t kbCtrlDel = 0x0600;
constexpr uint16_t kbShiftDel = 0x0700;
constexpr uint16_t kbAltBack = 0x0800;
constexpr uint16_t kbAltShiftBack = 0x0900;
constexpr uint16_t kbBack = 0x0E08;
constexpr uint16_t kbCtrlBack = 0x0E7F;
constexpr uint16_t kbTab = 0x0F09;
constexpr uint16_t kbShiftTab = 0x0F00;
constexpr uint16_t kbCtrlTab = 0x9400;
constexpr uint16_t kbAltTab = 0xA500;
constexpr uint16_t kbEnter = 0x1C0D;
constexpr uint16_t kbCtrlEnter = 0x1C0A;

constexpr uint16_t kbAltQ = 0x1000;
constexpr uint16_t kbAltW = 0x1100;
constexpr uint16_t kbAltE = 0x1200;
constexpr uint16_t kbAltR = 0x1300;
constexpr uint16_t kbAltT = 0x1400;
constexpr uint16_t kbAltY = 0x1500;
constexpr uint16_t kbAltU = 0x1600;
constexpr uint16_t kbAltI = 0x1700;
constexpr uint16_t kbAltO = 0x1800;
constexpr uint16_t kbAltP = 0x1900;
constexpr uint16_t kbAltA = 0x1E00;
constexpr uint16_t kbAltS = 0x1F00;
constexpr uint16_t kbAltD = 0x2000;
constexpr uint16_t kbAltF = 0x2100;
constexpr uint16_t kbAltG = 0x2200;
constexpr uint16_t kbAltH = 0x2300;
constexpr uint16_t kbAltJ = 0x2400;
constexpr uint16_t kbAltK = 0x2500;
constexpr uint16_t kbAltL = 0x2600;
constexpr uint16_t kbAltZ = 0x2C00;
constexpr uint16_t kbAltX = 0x2D00;
constexpr uint16_t kbAltC = 0x2E00;
constexpr uint16_t kbAltV = 0x2F00;
constexpr uint16_t kbAltB = 0x3000;
constexpr uint16_t kbAltN = 0x3100;
constexpr uint16_t kbAltM = 0x3200;

constexpr uint16_t kbF1 = 0x3B00;
constexpr uint16_t kbF2 = 0x3C00;
constexpr uint16_t kbF3 = 0x3D00;
constexpr uint16_t kbF4 = 0x3E00;
constexpr uint16_t kbF5 = 0x3F00;
constexpr uint16_t kbF6 = 0x4000;
constexpr uint16_t kbF7 = 0x4100;
constexpr uint16_t kbF8 = 0x4200;
constexpr uint16_t kbF9 = 0x4300;
constexpr uint16_t kbF10 = 0x4400;
constexpr uint16_t kbShiftF1 = 0x5400;
constexpr uint16_t kbShiftF2 = 0x5500;
constexpr uint16_t kbShiftF3 = 0x5600;
constexpr uint16_t kbShiftF4 = 0x5700;
constexpr uint16_t kbShiftF5 = 0x5800;
constexpr uint16_t kbShiftF6 = 0x5900;
constexpr uint16_t kbShiftF7 = 0x5A00;
constexpr uint16_t kbShiftF8 = 0x5B00;
constexpr uint16_t kbShiftF9 = 0x5C00;
constexpr uint16_t kbShiftF10 = 0x5D00;
constexpr uint16_t kbCtrlF1 = 0x5E00;
constexpr uint16_t kbCtrlF2 = 0x5F00;
constexpr uint16_t kbCtrlF3 = 0x6000;
constexpr uint16_t kbCtrlF4 = 0x6100;
constexpr uint16_t kbCtrlF5 = 0x6200;
constexpr uint16_t kbCtrlF6 = 0x6300;
constexpr uint16_t kbCtrlF7 = 0x6400;
constexpr uint16_t kbCtrlF8 = 0x6500;
constexpr uint16_t kbCtrlF9 = 0x6600;
constexpr uint16_t kbCtrlF10 = 0x6700;
constexpr uint16_t kbAltF1 = 0x6800;
constexpr uint16_t kbAltF2 = 0x6900;
constexpr uint16_t kbAltF3 = 0x6A00;
constexpr uint16_t kbAltF4 = 0x6B00;
constexpr uint16_t kbAltF5 = 0x6C00;
constexpr uint16_t kbAltF6 = 0x6D00;
constexpr uint16_t kbAltF7 = 0x6E00;
constexpr uint16_t kbAltF8 = 0x6F00;
constexpr uint16_t kbAltF9 = 0x7000;
constexpr uint16_t kbAltF10 = 0x7100;
constexpr uint16_t kbF11 = 0x8500;
constexpr uint16_t kbF12 = 0x8600;
constexpr uint16_t kbShiftF11 = 0x8700;
constexpr uint16_t kbShiftF12 = 0x8800;
constexpr uint16_t kbCtrlF11 = 0x8900;
constexpr uint16_t kbCtrlF12 = 0x8A00;
constexpr uint16_t kbAltF11 = 0x8B00;
constexpr uint16_t kbAltF12 = 0x8C00;

constexpr uint16_t kbHome = 0x4700;
constexpr uint16_t kbUp = 0x4800;
constexpr uint16_t kbPgUp = 0x4900;
constexpr uint16_t kbGrayMinus = 0x4A2D;
constexpr uint16_t kbLeft = 0x4B00;
constexpr uint16_t kbRight = 0x4D00;
constexpr uint16_t kbGrayPlus = 0x4E2B;
constexpr uint16_t kbEnd = 0x4F00;
constexpr uint16_t kbDown = 0x5000;
constexpr uint16_t kbPgDn = 0x5100;
constexpr uint16_t kbIns = 0x5200;
constexpr uint16_t kbDel = 0x5300;
constexpr uint16_t kbCtrlLeft = 0x7300;
constexpr uint16_t kbCtrlRight = 0x7400;
constexpr uint16_t kbCtrlEnd = 0x7500;
constexpr uint16_t kbCtrlPgDn = 0x7600;
constexpr uint16_t kbCtrlHome = 0x7700;
constexpr uint16_t kbCtrlPgUp = 0x8400;
constexpr uint16_t kbCtrlUp = 0x8D00;
constexpr uint16_t kbCtrlDown = 0x9100;
constexpr uint16_t kbAltHome = 0x9700;
constexpr uint16_t kbAltUp = 0x9800;
constexpr uint16_t kbAltPgUp = 0x9900;
constexpr uint16_t kbAltLeft = 0x9B00;
constexpr uint16_t kbAltRight = 0x9D00;
constexpr uint16_t kbAltEnd = 0x9F00;
constexpr uint16_t kbAltDown = 0xA000;
constexpr uint16_t kbAltPgDn = 0xA100;
constexpr uint16_t kbAltIns = 0xA200;
constexpr uint16_t kbAltDel = 0xA300;

constexpr uint16_t kbAlt1 = 0x7800;
constexpr uint16_t kbAlt2 = 0x7900;
constexpr uint16_t kbAlt3 = 0x7A00;
constexpr uint16_t kbAlt4 = 0x7B00;
constexpr uint16_t kbAlt5 = 0x7C00;
constexpr uint16_t kbAlt6 = 0x7D00;
constexpr uint16_t kbAlt7 = 0x7E00;
constexpr uint16_t kbAlt8 = 0x7F00;
constexpr uint16_t kbAlt9 = 0x8000;
constexpr uint16_t kbAlt0 = 0x8100;
constexpr uint16_t kbAltMinus = 0x8200;
constexpr uint16_t kbAltEqual = 0x8300;

constexpr uint16_t kbCtrlA = 0x0001;
constexpr uint16_t kbCtrlB = 0x0002;
constexpr uint16_t kbCtrlC = 0x0003;
// Ctrl+Break (and the Break key), where a terminal reports it.
constexpr uint16_t kbCtrlBreak = 0x7200;
constexpr uint16_t kbCtrlD = 0x0004;
constexpr uint16_t kbCtrlE = 0x0005;
constexpr uint16_t kbCtrlF = 0x0006;
constexpr uint16_t kbCtrlG = 0x0007;
constexpr uint16_t kbCtrlH = 0x0008;
constexpr uint16_t kbCtrlI = 0x0009;
constexpr uint16_t kbCtrlJ = 0x000A;
constexpr uint16_t kbCtrlK = 0x000B;
constexpr uint16_t kbCtrlL = 0x000C;
constexpr uint16_t kbCtrlM = 0x000D;
constexpr uint16_t kbCtrlN = 0x000E;
constexpr uint16_t kbCtrlO = 0x000F;
constexpr uint16_t kbCtrlP = 0x0010;
constexpr uint16_t kbCtrlQ = 0x0011;
constexpr uint16_t kbCtrlR = 0x0012;
constexpr uint16_t kbCtrlS = 0x0013;
constexpr uint16_t kbCtrlT = 0x0014;
constexpr uint16_t kbCtrlU = 0x0015;
constexpr uint16_t kbCtrlV = 0x0016;
constexpr uint16_t kbCtrlW = 0x0017;
constexpr uint16_t kbCtrlX = 0x0018;
constexpr uint16_t kbCtrlY = 0x0019;
constexpr uint16_t kbCtrlZ = 0x001A;

// Modifier bits of `controlKeyState` (keys and mouse events).
constexpr uint16_t kbRightShift = 0x0001;
constexpr uint16_t kbLeftShift = 0x0002;
constexpr uint16_t kbShift = kbLeftShift | kbRightShift;
constexpr uint16_t kbCtrlShift = 0x0004;
constexpr uint16_t kbAltShift = 0x0008;

// Returns the Alt+letter code for 'a'..'z' (either case), kbNoKey otherwise.
uint16_t GetAltCode(char32_t letter);
// Returns the letter of an Alt+letter code ('A'..'Z'), or 0 when it is none.
char GetAltChar(uint16_t keyCode);
