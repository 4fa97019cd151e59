#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tv/driver/event.h"

// Turning terminal input into the framework's key codes, without a terminal:
// every function here is pure, so the whole mapping is tested by table.

struct DecodedKey {
  uint16_t keyCode = kbNoKey;
  char32_t charCode = 0;
  uint16_t controlKeyState = 0;
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// Modifier bits as xterm encodes them in "CSI 1 ; m X" (m = 1 + bits).
constexpr int kXtermShift = 1;
constexpr int kXtermAlt = 2;
constexpr int kXtermCtrl = 4;

// The code of a special key with modifiers: Ctrl+Left is kbCtrlLeft, Alt+F3
// kbAltF3, Shift+Ins kbShiftIns, Shift+Tab kbShiftTab; a modifier the key has
// no code for shows only in controlKeyState (Shift+Left is kbLeft with kbShift).
DecodedKey ModifiedKey(uint16_t plainKey, int xtermModifiers);

// A character from the keyboard: 13 Enter, 9 Tab, 27 Esc, 127 and 8 Back
// (8 is also Ctrl+H), 1..26 Ctrl+letter, anything else typed text.
DecodedKey KeyFromCharacter(char32_t ch);

// The key that Esc followed by `key` means: Alt+letter, Alt+digit, Alt+Fn,
// Alt+Back...; keys without an Alt code keep theirs with kbAltShift.
DecodedKey WithAlt(const DecodedKey& key);

// Escape sequences that terminals send for special keys (xterm, VTE, tmux,
// screen, rxvt and the Linux console forms), each with its key: plain and
// modified arrows, Home/End, Ins/Del, PgUp/PgDn, F1..F12, Shift+Tab, keypad.
struct KeySequence {
  std::string bytes;
  DecodedKey key;
};
const std::vector<KeySequence>& KnownKeySequences();

// The key a complete escape sequence stands for; nullopt for sequences that
// mean no key (those are dropped, never typed as text).
std::optional<DecodedKey> DecodeKeySequence(std::string_view bytes);

// Whether `bytes`, which start with ESC [ or ESC O, form a whole sequence
// (a CSI sequence ends with a byte in 0x40..0x7E, an SS3 one after one byte).
bool IsCompleteSequence(std::string_view bytes);

// A mouse report in the SGR form "ESC [ < b ; x ; y M" (press or motion) or
// "... m" (release); `body` is what follows "ESC [ <". Coordinates become 0-based.
struct MouseReport {
  enum Kind { Press, Release, Motion, Wheel } kind = Press;
  uint8_t button = 0;  // mbLeftButton, mbMiddleButton, mbRightButton, or 0
  TPoint where;
  uint16_t controlKeyState = 0;
  bool wheelUp = false;
};
std::optional<MouseReport> ParseSgrMouse(std::string_view body);
// The X10 form "ESC [ M b x y": the three bytes after "ESC [ M".
std::optional<MouseReport> ParseX10Mouse(unsigned char b, unsigned char x, unsigned char y);

// Turns mouse reports into events: tracks which buttons are held (motion
// reports may not say), and flags the second press at the same place within
// `doubleClickMs` of the first as a double click.
class MouseTracker {
 public:
  static constexpr uint64_t doubleClickMs = 400;
  // Wheel reports become evMouseWheel. Returns false for reports that make no event.
  bool Translate(const MouseReport& report, uint64_t nowMs, TEvent& event);

 private:
  uint8_t held_ = 0;
  TPoint lastPress_{-1, -1};
  uint64_t lastPressMs_ = 0;
  bool lastWasDouble_ = false;
};
