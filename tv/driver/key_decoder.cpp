/*
 * Turns what a terminal sends into key codes and mouse events. A typed character goes through
 * KeyFromCharacter, and WithAlt adjusts the result when Esc came before it; an escape sequence is
 * looked up in a table built once from the forms listed here. Mouse reports take two steps: a
 * parser turns the SGR or X10 form into a MouseReport, and MouseTracker turns that into an event.
 * Only the tracker's state changes between calls, so it needs the reports in the order they
 * arrived.
 */
#include "tv/driver/key_decoder.h"

#include <charconv>
#include <map>

namespace {

// The codes a special key takes with Shift, Ctrl or Alt (kbNoKey: the key
// has no such code and keeps its plain one).
struct ModifiedCodes {
  uint16_t plain, shift, ctrl, alt;
};

// F1 to F10 have no rows because ModifiedFunctionKey computes their codes; F11 and F12 lie outside
// those evenly spaced runs.
constexpr ModifiedCodes kModifiedCodes[] = {
    {kbLeft, kbNoKey, kbCtrlLeft, kbAltLeft}, {kbRight, kbNoKey, kbCtrlRight, kbAltRight},
    {kbUp, kbNoKey, kbCtrlUp, kbAltUp},       {kbDown, kbNoKey, kbCtrlDown, kbAltDown},
    {kbHome, kbNoKey, kbCtrlHome, kbAltHome}, {kbEnd, kbNoKey, kbCtrlEnd, kbAltEnd},
    {kbPgUp, kbNoKey, kbCtrlPgUp, kbAltPgUp}, {kbPgDn, kbNoKey, kbCtrlPgDn, kbAltPgDn},
    {kbIns, kbShiftIns, kbCtrlIns, kbAltIns}, {kbDel, kbShiftDel, kbCtrlDel, kbAltDel},
    {kbTab, kbShiftTab, kbCtrlTab, kbAltTab}, {kbBack, kbNoKey, kbCtrlBack, kbAltBack},
    {kbEnter, kbNoKey, kbCtrlEnter, kbNoKey}, {kbF11, kbShiftF11, kbCtrlF11, kbAltF11},
    {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
};

// Relies on kbF1 to kbF10 lying 0x100 apart: n = 5 gives 0x3B00 + 0x400 = 0x3F00, kbF5.
uint16_t FunctionKey(int n) {
  return n <= 10 ? static_cast<uint16_t>(kbF1 + (n - 1) * 0x100) : n == 11 ? kbF11 : kbF12;
}

// The Shift, Ctrl and Alt blocks share the 0x100 spacing, so one offset serves them all: Shift+F3
// is 0x5400 + 0x200 = 0x5600. With several modifiers Ctrl wins over Alt, and Alt over Shift.
uint16_t ModifiedFunctionKey(int n, int modifiers) {
  if (n > 10) return kbNoKey;
  uint16_t offset = static_cast<uint16_t>((n - 1) * 0x100);
  if (modifiers & kXtermCtrl) return static_cast<uint16_t>(kbCtrlF1 + offset);
  if (modifiers & kXtermAlt) return static_cast<uint16_t>(kbAltF1 + offset);
  if (modifiers & kXtermShift) return static_cast<uint16_t>(kbShiftF1 + offset);
  return static_cast<uint16_t>(kbF1 + offset);
}

// Gives 1 to 10 for plain F1 to F10 and 0 for other codes, so callers can use the result as a
// condition.
int FunctionKeyNumber(uint16_t keyCode) {
  if (keyCode >= kbF1 && keyCode <= kbF10 && (keyCode & 0xFF) == 0) return ((keyCode - kbF1) >> 8) + 1;
  return 0;
}

uint16_t StateBits(int modifiers) {
  uint16_t state = 0;
  if (modifiers & kXtermShift) state |= kbShift;
  if (modifiers & kXtermCtrl) state |= kbCtrlShift;
  if (modifiers & kXtermAlt) state |= kbAltShift;
  return state;
}

// These four codes keep their control character in the low byte: kbEnter, 0x1C0D, gives 13.
char32_t ControlCharOf(uint16_t keyCode) {
  if (keyCode == kbEnter || keyCode == kbTab || keyCode == kbEsc || keyCode == kbBack) return keyCode & 0xFF;
  return 0;
}

void AddWithModifiers(std::vector<KeySequence>& table, const std::string& prefix, const std::string& suffix,
                      uint16_t key, bool plainToo) {
  if (plainToo) table.push_back({prefix + suffix, ModifiedKey(key, 0)});
  // The number sent is 1 plus the modifier bits, so 2 to 8 covers every mix of the three: ESC [ 3
  // ; 5 ~ has bits 4, which is Ctrl+Del.
  for (int m = 2; m <= 8; ++m) table.push_back({prefix + ";" + std::to_string(m) + suffix, ModifiedKey(key, m - 1)});
}

std::vector<KeySequence> BuildKnownSequences() {
  std::vector<KeySequence> table;
  const std::string esc = "\x1b";
  struct Final {
    char letter;
    uint16_t key;
  };
  const Final finals[] = {{'A', kbUp},  {'B', kbDown}, {'C', kbRight}, {'D', kbLeft}, {'H', kbHome},
                          {'F', kbEnd}, {'P', kbF1},   {'Q', kbF2},    {'R', kbF3},   {'S', kbF4}};
  for (const Final& f : finals) {
    std::string letter(1, f.letter);
    table.push_back({esc + "O" + letter, ModifiedKey(f.key, 0)});
    // Unmodified F1 to F4 are entered only with ESC O; their modified forms below do use ESC [.
    if (f.key != kbF1 && f.key != kbF2 && f.key != kbF3 && f.key != kbF4) {
      table.push_back({esc + "[" + letter, ModifiedKey(f.key, 0)});
    }
    for (int m = 2; m <= 8; ++m) {
      table.push_back({esc + "[1;" + std::to_string(m) + letter, ModifiedKey(f.key, m - 1)});
    }
  }
  struct Tilde {
    int number;
    uint16_t key;
  };
  const Tilde tildes[] = {{1, kbHome}, {2, kbIns}, {3, kbDel}, {4, kbEnd},  {5, kbPgUp}, {6, kbPgDn}, {7, kbHome},
                          {8, kbEnd},  {11, kbF1}, {12, kbF2}, {13, kbF3},  {14, kbF4},  {15, kbF5},  {17, kbF6},
                          {18, kbF7},  {19, kbF8}, {20, kbF9}, {21, kbF10}, {23, kbF11}, {24, kbF12}};
  for (const Tilde& t : tildes) AddWithModifiers(table, esc + "[" + std::to_string(t.number), "~", t.key, true);
  // The Linux console: F1..F5, and Shift+F3..F10 sent as F13..F20.
  for (int i = 0; i < 5; ++i)
    table.push_back({esc + "[[" + std::string(1, static_cast<char>('A' + i)), ModifiedKey(FunctionKey(i + 1), 0)});
  const int consoleShifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
  // The list starts at F3, hence i + 3: 25 becomes Shift+F3 and 34 becomes Shift+F10.
  for (int i = 0; i < 8; ++i) {
    table.push_back({esc + "[" + std::to_string(consoleShifted[i]) + "~", ModifiedKey(FunctionKey(i + 3), kXtermShift)});
  }
  table.push_back({esc + "[Z", ModifiedKey(kbTab, kXtermShift)});
  table.push_back({esc + "OM", ModifiedKey(kbEnter, 0)});
  // The order matters: character i belongs to the final letter 'j' + i, so '*' is ESC O j and '0',
  // at index 6, is ESC O p.
  const std::string keypad = "*+,-./0123456789";
  for (size_t i = 0; i < keypad.size(); ++i) {
    table.push_back(
        {esc + "O" + std::string(1, static_cast<char>('j' + i)), KeyFromCharacter(static_cast<char32_t>(keypad[i]))});
  }
  return table;
}

}  // namespace

DecodedKey ModifiedKey(uint16_t plainKey, int modifiers) {
  DecodedKey key;
  key.controlKeyState = StateBits(modifiers);
  // A modified key carries no character, so it is not taken for the plain control character;
  // Ctrl+Back is the exception set below.
  key.charCode = modifiers == 0 ? ControlCharOf(plainKey) : 0;
  if (int n = FunctionKeyNumber(plainKey)) {
    key.keyCode = ModifiedFunctionKey(n, modifiers);
    return key;
  }
  key.keyCode = plainKey;
  for (const ModifiedCodes& codes : kModifiedCodes) {
    if (codes.plain != plainKey) continue;
    // The first held modifier that has a code wins, while controlKeyState still shows them all:
    // Ctrl+Shift+Ins is kbCtrlIns with both bits set.
    if ((modifiers & kXtermCtrl) && codes.ctrl != kbNoKey)
      key.keyCode = codes.ctrl;
    else if ((modifiers & kXtermAlt) && codes.alt != kbNoKey)
      key.keyCode = codes.alt;
    else if ((modifiers & kXtermShift) && codes.shift != kbNoKey)
      key.keyCode = codes.shift;
    break;
  }
  if (key.keyCode == kbCtrlBack) key.charCode = 0x7F;
  return key;
}

DecodedKey KeyFromCharacter(char32_t ch) {
  DecodedKey key;
  // These must be picked out first, because 8, 9 and 13 also fall in the Ctrl+letter range tested
  // below.
  switch (ch) {
    case 13:
      return ModifiedKey(kbEnter, 0);
    case 9:
      return ModifiedKey(kbTab, 0);
    case 27:
      return ModifiedKey(kbEsc, 0);
    case 8:
    case 127:
      return ModifiedKey(kbBack, 0);
    default:
      break;
  }
  if (ch >= 1 && ch <= 26) {
    key.keyCode = static_cast<uint16_t>(ch);
    key.charCode = ch;
    key.controlKeyState = kbCtrlShift;
    return key;
  }
  if (ch == 0) return key;
  // U+00E9 keeps 0xE9 as its key code, while U+20AC does not fit below 0x100 and is told apart by
  // charCode alone.
  key.keyCode = ch < 0x100 ? static_cast<uint16_t>(ch) : kbUnicodeChar;
  key.charCode = ch;
  return key;
}

DecodedKey WithAlt(const DecodedKey& key) {
  DecodedKey result = key;
  result.controlKeyState |= kbAltShift;
  char32_t ch = key.charCode;
  // A typed key has its character as its key code, or kbUnicodeChar. Enter, with code 0x1C0D and
  // character 13, therefore counts as special.
  bool typed = key.keyCode == ch || key.keyCode == kbUnicodeChar;
  if (key.keyCode == kbEsc) return key;
  // The character is cleared along with the new code, so that Alt+A does not also read as a typed
  // letter.
  if (typed && GetAltCode(ch) != kbNoKey) {
    result.keyCode = GetAltCode(ch);
    result.charCode = 0;
  } else if (typed && ch >= U'0' && ch <= U'9') {
    // Alt+0 follows Alt+9 in the codes, so it cannot share the formula: '3' gives 0x7800 + 0x200,
    // kbAlt3.
    result.keyCode = ch == U'0' ? kbAlt0 : static_cast<uint16_t>(kbAlt1 + (ch - U'1') * 0x100);
    result.charCode = 0;
  } else if (typed && (ch == U'-' || ch == U'=' || ch == U' ')) {
    result.keyCode = ch == U'-' ? kbAltMinus : ch == U'=' ? kbAltEqual : kbAltSpace;
    result.charCode = 0;
  } else if (key.keyCode == kbBack) {
    result.keyCode = kbAltBack;
    result.charCode = 0;
  } else if (int n = FunctionKeyNumber(key.keyCode)) {
    result.keyCode = ModifiedFunctionKey(n, kXtermAlt);
  } else if (!typed) {
    // A key without an Alt code comes back unchanged, so Alt+Enter stays kbEnter and shows Alt
    // only in controlKeyState.
    DecodedKey alt = ModifiedKey(key.keyCode, kXtermAlt);
    result.keyCode = alt.keyCode;
    result.charCode = 0;
  }
  return result;
}

// Built on the first call and kept until the program ends, so the reference stays valid.
const std::vector<KeySequence>& KnownKeySequences() {
  static const std::vector<KeySequence> table = BuildKnownSequences();
  return table;
}

std::optional<DecodedKey> DecodeKeySequence(std::string_view bytes) {
  // The transparent comparator lets a string_view be looked up without building a string. Should
  // two entries share the same bytes, emplace keeps the earlier one.
  static const std::map<std::string, DecodedKey, std::less<>> index = [] {
    std::map<std::string, DecodedKey, std::less<>> map;
    for (const KeySequence& sequence : KnownKeySequences()) map.emplace(sequence.bytes, sequence.key);
    return map;
  }();
  auto it = index.find(bytes);
  if (it == index.end()) return std::nullopt;
  return it->second;
}

bool IsCompleteSequence(std::string_view bytes) {
  if (bytes.size() < 2 || bytes[0] != '\x1b') return false;
  if (bytes[1] == 'O') return bytes.size() >= 3;
  if (bytes[1] != '[') return true;
  // The second '[' of a Linux console key lies in the final byte range itself, so without this
  // test ESC [ [ A would end one byte early.
  if (bytes.size() >= 3 && bytes[2] == '[') return bytes.size() >= 4;
  if (bytes.size() < 3) return false;
  // Only the last byte is tested, so the answer holds for a sequence checked after each added
  // byte. ESC [ M passes too, although the three bytes of an X10 report follow it.
  unsigned char last = static_cast<unsigned char>(bytes.back());
  return last >= 0x40 && last <= 0x7E;
}

namespace {

// The whole text must be one number that fits an int: "12x" stops early and fails, as do empty and
// overflowing text.
bool ParseInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

uint8_t ButtonOf(int code) {
  switch (code & 3) {
    case 0:
      return mbLeftButton;
    case 1:
      return mbMiddleButton;
    case 2:
      return mbRightButton;
    default:
      return 0;
  }
}

uint16_t MouseModifiers(int code) {
  uint16_t state = 0;
  if (code & 4) state |= kbShift;
  if (code & 8) state |= kbAltShift;
  if (code & 16) state |= kbCtrlShift;
  return state;
}

// What a mouse code's bits say, the same in SGR and X10 reports: modifiers,
// wheel, button and motion. A button code that is neither wheel nor motion comes
// back as a press; each format then tells a release its own way.
MouseReport ReportOfCode(int code, TPoint where) {
  MouseReport report;
  report.where = where;
  report.controlKeyState = MouseModifiers(code);
  // Wheel codes come first because their low bit gives the direction, not a button: 64 is up, 65
  // is down.
  if (code & 64) {
    report.kind = MouseReport::Wheel;
    report.wheelUp = (code & 1) == 0;
    return report;
  }
  report.button = ButtonOf(code);
  report.kind = (code & 32) ? MouseReport::Motion : MouseReport::Press;
  return report;
}

}  // namespace

std::optional<MouseReport> ParseSgrMouse(std::string_view body) {
  // The shortest report, "0;1;1M", has 6 characters.
  if (body.size() < 6) return std::nullopt;
  char final = body.back();
  if (final != 'M' && final != 'm') return std::nullopt;
  body.remove_suffix(1);
  size_t first = body.find(';');
  size_t second = first == std::string_view::npos ? first : body.find(';', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  int code = 0, x = 0, y = 0;
  if (!ParseInt(body.substr(0, first), code) || !ParseInt(body.substr(first + 1, second - first - 1), x) ||
      !ParseInt(body.substr(second + 1), y) || x < 1 || y < 1) {
    return std::nullopt;
  }
  MouseReport report = ReportOfCode(code, {x - 1, y - 1});
  // The button stays in the report, so the tracker can release just that one. Motion and wheel
  // reports keep their kind whatever the final letter.
  if (report.kind == MouseReport::Press && final != 'M') report.kind = MouseReport::Release;
  return report;
}

std::optional<MouseReport> ParseX10Mouse(unsigned char b, unsigned char x, unsigned char y) {
  // The code is sent with 32 added and the 1-based coordinates likewise, so 33 is column or row 0.
  // Smaller bytes would give negative values.
  if (b < 32 || x < 33 || y < 33) return std::nullopt;
  int code = b - 32;
  MouseReport report = ReportOfCode(code, {x - 33, y - 33});
  // X10 reports a release as "no button".
  if (report.kind == MouseReport::Press && report.button == 0) report.kind = MouseReport::Release;
  return report;
}

bool MouseTracker::Translate(const MouseReport& report, uint64_t nowMs, TEvent& event) {
  event = TEvent{};
  event.mouse.where = report.where;
  event.mouse.controlKeyState = report.controlKeyState;
  switch (report.kind) {
    case MouseReport::Wheel:
      event.what = evMouseWheel;
      event.mouse.wheel = report.wheelUp ? mwUp : mwDown;
      event.mouse.buttons = held_;
      return true;
    case MouseReport::Press: {
      held_ |= report.button;
      event.what = evMouseDown;
      // A double click cannot be the first half of another: left presses in one cell at 1000, 1300
      // and 1500 ms give single, double, single. If the clock steps back, the unsigned difference
      // wraps to a huge value and the press counts as single.
      bool isDouble = report.button == mbLeftButton && !lastWasDouble_ && report.where == lastPress_ &&
                      nowMs - lastPressMs_ <= doubleClickMs;
      if (isDouble) event.mouse.eventFlags = meDoubleClick;
      lastWasDouble_ = isDouble;
      lastPress_ = report.where;
      lastPressMs_ = nowMs;
      event.mouse.buttons = held_;
      return true;
    }
    case MouseReport::Release:
      // An X10 release does not name its button, so it lets go of all of them.
      if (report.button == 0)
        held_ = 0;
      else
        held_ &= static_cast<uint8_t>(~report.button);
      event.what = evMouseUp;
      event.mouse.buttons = held_;
      return true;
    case MouseReport::Motion:
      event.what = evMouseMove;
      event.mouse.eventFlags = meMouseMoved;
      // The tracked buttons take precedence; the report's own button serves only when no press was
      // seen.
      event.mouse.buttons = held_ ? held_ : report.button;
      // A press after a drag starts a new click, not a double click.
      if (held_) lastPress_ = {-1, -1};
      return true;
  }
  return false;
}
