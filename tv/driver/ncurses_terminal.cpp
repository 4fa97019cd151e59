#include "tv/driver/ncurses_terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <vector>

#include "tv/driver/shown_row.h"
#include "tv/driver/unicode.h"

namespace {

int TerminalColumns(char32_t ch) { return wcwidth(static_cast<wchar_t>(ch)); }

// Codes we give ncurses for the sequences we bind (define_key); they lie
// above the codes ncurses assigns itself.
constexpr int kSequenceKeyBase = 0x1000;
constexpr int kSgrMouseKey = 0x0F00;
constexpr int kX10MouseKey = 0x0F01;
constexpr int kPasteStartKey = 0x0F02;
constexpr int kPasteEndKey = 0x0F03;
// A paste whose end marker does not come within this gap ends there.
constexpr int kPasteGapMs = 500;
// Larger texts are not offered to the terminal's clipboard (terminals cap
// the request well below this).
constexpr std::size_t kClipboardLimit = 256 * 1024;
// A lone Esc acts after this delay; keys sent with Esc as prefix (Alt+x and
// escape sequences) arrive within it.
constexpr int kEscapeDelayMs = 25;
// How long to wait for the rest of a mouse report or unknown sequence.
constexpr int kSequenceRestMs = 20;

// Mouse reporting (1002 + 1006) and bracketed paste (2004).
constexpr const char* kInputModesOn = "\x1b[?1002h\x1b[?1006h\x1b[?2004h";
constexpr const char* kInputModesOff = "\x1b[?2004l\x1b[?1006l\x1b[?1002l";

// PC colour order (blue = 1, red = 4) to curses colour numbers.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void WriteRaw(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

// Without a UTF-8 locale ncurses draws nothing for non-ASCII glyphs and loses
// UTF-8 input; C.UTF-8 is always there on Debian.
void EnsureUtf8Locale() {
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  if (!codeset || std::strcmp(codeset, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::optional<DecodedKey> MapCursesKey(wint_t key) {
  switch (key) {
    case KEY_UP: return ModifiedKey(kbUp, 0);
    case KEY_DOWN: return ModifiedKey(kbDown, 0);
    case KEY_LEFT: return ModifiedKey(kbLeft, 0);
    case KEY_RIGHT: return ModifiedKey(kbRight, 0);
    case KEY_HOME: case KEY_A1: return ModifiedKey(kbHome, 0);
    case KEY_END: case KEY_C1: return ModifiedKey(kbEnd, 0);
    case KEY_PPAGE: case KEY_A3: return ModifiedKey(kbPgUp, 0);
    case KEY_NPAGE: case KEY_C3: return ModifiedKey(kbPgDn, 0);
    case KEY_IC: return ModifiedKey(kbIns, 0);
    case KEY_DC: return ModifiedKey(kbDel, 0);
    case KEY_BACKSPACE: return ModifiedKey(kbBack, 0);
    case KEY_ENTER: return ModifiedKey(kbEnter, 0);
    case KEY_BTAB: return ModifiedKey(kbTab, xtermShift);
    case KEY_SLEFT: return ModifiedKey(kbLeft, xtermShift);
    case KEY_SRIGHT: return ModifiedKey(kbRight, xtermShift);
    case KEY_SR: return ModifiedKey(kbUp, xtermShift);
    case KEY_SF: return ModifiedKey(kbDown, xtermShift);
    case KEY_SHOME: return ModifiedKey(kbHome, xtermShift);
    case KEY_SEND: return ModifiedKey(kbEnd, xtermShift);
    case KEY_SPREVIOUS: return ModifiedKey(kbPgUp, xtermShift);
    case KEY_SNEXT: return ModifiedKey(kbPgDn, xtermShift);
    case KEY_SIC: return ModifiedKey(kbIns, xtermShift);
    case KEY_SDC: return ModifiedKey(kbDel, xtermShift);
    case KEY_SUSPEND: return KeyFromCharacter(26);
    case KEY_BREAK: return ModifiedKey(kbCtrlBreak, 0);
    default: break;
  }
  if (key >= static_cast<wint_t>(KEY_F(1)) && key <= static_cast<wint_t>(KEY_F(60))) {
    // ncurses numbers modified function keys in groups of twelve:
    // F13..F24 Shift, F25..F36 Ctrl, F37..F48 Ctrl+Shift, F49..F60 Alt.
    int n = static_cast<int>(key - KEY_F(0));
    int group = (n - 1) / 12;
    int base = (n - 1) % 12 + 1;
    const int modifiers[] = {0, xtermShift, xtermCtrl, xtermCtrl | xtermShift, xtermAlt};
    uint16_t plain = base <= 10 ? static_cast<uint16_t>(kbF1 + (base - 1) * 0x100) : base == 11 ? kbF11 : kbF12;
    return ModifiedKey(plain, modifiers[group]);
  }
  return std::nullopt;
}

short CursesColor(int pcColor) {
  return static_cast<short>(kCursesColor[pcColor & 7] + ((pcColor & 8) ? 8 : 0));
}

void RestoreOnSignal(int signal) {
  WriteRaw(kInputModesOff);
  endwin();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

struct NcursesTerminal::Curses {
  SCREEN* screen = nullptr;
};

NcursesTerminal::NcursesTerminal() : curses_(std::make_unique<Curses>()) {
  EnsureUtf8Locale();
  curses_->screen = newterm(nullptr, stdout, stdin);
  // Terminals whose entry is missing (kitty, foot, alacritty without the
  // extra terminfo package) speak xterm well enough.
  if (!curses_->screen) curses_->screen = newterm("xterm-256color", stdout, stdin);
  if (!curses_->screen) throw std::runtime_error("cannot open the terminal (is TERM set?)");
  set_term(curses_->screen);
  Start();
  const auto& sequences = KnownKeySequences();
  for (size_t i = 0; i < sequences.size(); ++i) {
    define_key(sequences[i].bytes.c_str(), kSequenceKeyBase + static_cast<int>(i));
  }
  define_key("\x1b[<", kSgrMouseKey);
  define_key("\x1b[M", kX10MouseKey);
  define_key("\x1b[200~", kPasteStartKey);
  define_key("\x1b[201~", kPasteEndKey);
  std::signal(SIGTERM, RestoreOnSignal);
  std::signal(SIGHUP, RestoreOnSignal);
}

NcursesTerminal::~NcursesTerminal() {
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGHUP, SIG_DFL);
  if (!suspended_) Stop();
  delscreen(curses_->screen);
}

void NcursesTerminal::Start() {
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(kEscapeDelayMs);
  curs_set(0);
  colors_ = 2;
  if (has_colors() && start_color() == OK) {
    // One pair per foreground/background combination, numbered
    // background * colours + foreground; pair 0 (black on black) is set
    // through the terminal's default colours.
    int colors = COLORS >= 16 && COLOR_PAIRS >= 256 ? 16 : COLORS >= 8 && COLOR_PAIRS >= 64 ? 8 : 0;
    if (colors > 0 && assume_default_colors(COLOR_BLACK, COLOR_BLACK) == OK) {
      colors_ = colors;
      for (int bg = 0; bg < colors; ++bg) {
        for (int fg = 0; fg < colors; ++fg) {
          if (bg != 0 || fg != 0) init_pair(static_cast<short>(bg * colors + fg), CursesColor(fg), CursesColor(bg));
        }
      }
    }
  }
  wrefresh(stdscr);
  WriteRaw(kInputModesOn);
  TakeSize();
}

void NcursesTerminal::Stop() {
  WriteRaw(kInputModesOff);
  curs_set(1);
  endwin();
}

void NcursesTerminal::TakeSize() {
  int height = 0;
  int width = 0;
  getmaxyx(stdscr, height, width);
  screen_.resize(width, height);
  shown_ = TScreenBuffer();
  clearok(curscr, TRUE);
}

void NcursesTerminal::flush() {
  if (suspended_) return;
  bool full = shown_.width() != screen_.width() || shown_.height() != screen_.height();
  const int width = screen_.width();
  for (int y = 0; y < screen_.height(); ++y) {
    // A changed row is printed whole: a wide character and the cell after it
    // depend on each other, and curses sends only what really changed.
    if (!full && std::equal(screen_.row(y), screen_.row(y) + width, shown_.row(y))) continue;
    std::vector<TCell> shown = ShownRow(screen_.row(y), width, TerminalColumns);
    for (int x = 0; x < width; ++x) {
      const TCell& cell = shown[static_cast<std::size_t>(x)];
      if (cell.ch == kCoveredCell) continue;
      wchar_t text[1 + kCellMarks + 1] = {static_cast<wchar_t>(cell.ch)};
      for (int k = 0; k < kCellMarks; ++k) text[1 + k] = static_cast<wchar_t>(cell.marks[static_cast<std::size_t>(k)]);
      int fg = cell.attr & 0x0F;
      int bg = (cell.attr >> 4) & 0x0F;
      attr_t attrs = A_NORMAL;
      short pair = 0;
      if (colors_ == 16) {
        pair = static_cast<short>(bg * 16 + fg);
      } else if (colors_ == 8) {
        pair = static_cast<short>((bg & 7) * 8 + (fg & 7));
        if (fg & 8) attrs |= A_BOLD;
      } else {
        if (bg != 0) attrs |= A_REVERSE;
        if (fg & 8) attrs |= A_BOLD;
      }
      cchar_t out;
      setcchar(&out, text, attrs, pair, nullptr);
      mvwadd_wch(stdscr, y, x, &out);
    }
  }
  shown_ = screen_;
  if (cursorVisible_ && screen_.inside(cursor_.x, cursor_.y)) {
    wmove(stdscr, cursor_.y, cursor_.x);
    curs_set(cursorBlock_ ? 2 : 1);
  } else {
    curs_set(0);
  }
  wrefresh(stdscr);
}

void NcursesTerminal::setCursor(int x, int y, bool visible, bool block) {
  cursor_ = {x, y};
  cursorVisible_ = visible;
  cursorBlock_ = block;
}

uint64_t NcursesTerminal::nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

void NcursesTerminal::suspend() {
  if (suspended_) return;
  Stop();
  suspended_ = true;
}

void NcursesTerminal::resume() {
  if (!suspended_) return;
  suspended_ = false;
  wrefresh(stdscr);
  Start();
}

bool NcursesTerminal::pollEvent(TEvent& event, int timeoutMs) {
  if (suspended_) return false;
  if (resizePending_) {
    resizePending_ = false;
    event = TEvent{};
    event.what = evCommand;
    event.message.command = cmScreenChanged;
    return true;
  }
  if (keptRelease_) {
    event = *keptRelease_;
    keptRelease_.reset();
    return true;
  }
  return ReadKey(event, timeoutMs);
}

void NcursesTerminal::discardInput() {
  if (suspended_) return;
  // Through the decoder, so that a paste or a mouse report goes as a whole
  // and its tail is not read as keys later.
  constexpr int kMostDiscarded = 100000;
  TEvent event;
  for (int i = 0; i < kMostDiscarded; ++i) {
    if (ReadKey(event, 0)) {
      if (event.what == evCommand && event.message.command == cmScreenChanged) resizePending_ = true;
      if (event.what == evMouseUp) keptRelease_ = event;
    } else if (nothingRead_) {
      break;
    }
  }
}

namespace {

void ToEvent(const DecodedKey& key, TEvent& event) {
  event = TEvent{};
  event.what = evKeyDown;
  event.keyDown.keyCode = key.keyCode;
  event.keyDown.charCode = key.charCode;
  event.keyDown.controlKeyState = key.controlKeyState;
}

}  // namespace

bool NcursesTerminal::ReadKey(TEvent& event, int timeoutMs) {
  wtimeout(stdscr, timeoutMs);
  wint_t ch = 0;
  int kind = wget_wch(stdscr, &ch);
  nothingRead_ = kind == ERR;
  if (kind == ERR) return false;
  bool alt = false;
  if (kind == OK && ch == 27) {
    // Whatever came in the same burst as the Esc is already buffered.
    wtimeout(stdscr, 0);
    wint_t next = 0;
    int nextKind = ReadRest(next);
    if (nextKind == ERR || (nextKind == OK && next == 27)) {
      ToEvent(KeyFromCharacter(27), event);
      return true;
    }
    if (nextKind == OK && (next == '[' || next == 'O')) {
      std::string bytes = "\x1b";
      bytes += static_cast<char>(next);
      std::optional<DecodedKey> split = ReadRestOfSequence(bytes);
      if (!split) return false;
      ToEvent(*split, event);
      return true;
    }
    alt = true;
    ch = next;
    kind = nextKind;
  }
  std::optional<DecodedKey> key;
  if (kind == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) {
      TakeSize();
      event = TEvent{};
      event.what = evCommand;
      event.message.command = cmScreenChanged;
      return true;
    }
    if (ch == kSgrMouseKey) return ReadMouseSgr(event);
    if (ch == kX10MouseKey) return ReadMouseX10(event);
    if (ch == kPasteStartKey) return ReadPaste(event);
    if (ch == kPasteEndKey) return false;
    const auto& sequences = KnownKeySequences();
    if (ch >= kSequenceKeyBase && ch < kSequenceKeyBase + sequences.size()) {
      key = sequences[ch - kSequenceKeyBase].key;
    } else {
      key = MapCursesKey(ch);
    }
  } else {
    key = KeyFromCharacter(static_cast<char32_t>(ch));
  }
  if (!key || key->keyCode == kbNoKey) return false;
  ToEvent(alt ? WithAlt(*key) : *key, event);
  return true;
}

int NcursesTerminal::ReadRest(wint_t& ch) {
  // A resize that comes in the middle of a sequence is taken at once and
  // reported before the next input; the sequence goes on.
  for (;;) {
    const int kind = wget_wch(stdscr, &ch);
    if (kind != KEY_CODE_YES || ch != KEY_RESIZE) return kind;
    TakeSize();
    resizePending_ = true;
  }
}

bool NcursesTerminal::ReadPaste(TEvent& event) {
  // Everything up to the end marker is text, whatever keys it would spell;
  // line breaks come as CR (or as the Enter key), as a terminal sends them.
  pasted_.clear();
  wtimeout(stdscr, kPasteGapMs);
  for (;;) {
    wint_t ch = 0;
    const int kind = ReadRest(ch);
    if (kind == ERR) break;
    if (kind == KEY_CODE_YES) {
      if (ch == kPasteEndKey) break;
      if (ch == KEY_ENTER) pasted_ += '\r';
      continue;
    }
    AppendUtf8(pasted_, static_cast<char32_t>(ch));
  }
  event = TEvent{};
  event.what = evCommand;
  event.message.command = cmTerminalPaste;
  event.message.infoPtr = &pasted_;
  return true;
}

void NcursesTerminal::setClipboard(std::string_view utf8) {
  if (suspended_ || utf8.empty() || utf8.size() > kClipboardLimit) return;
  // The Linux console reads OSC sequences of its own and would misread this.
  const char* term = std::getenv("TERM");
  if (term != nullptr && std::strcmp(term, "linux") == 0) return;
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string request = "\x1b]52;c;";
  for (std::size_t i = 0; i < utf8.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, utf8.size() - i);
    uint32_t bits = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      bits = (bits << 8) | (k < n ? static_cast<unsigned char>(utf8[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      request += k <= n ? kDigits[(bits >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  request += '\a';
  WriteRaw(request.c_str());
}

std::optional<DecodedKey> NcursesTerminal::ReadRestOfSequence(std::string bytes) {
  // Read to the end of the sequence; a known key whose bytes arrived split
  // (so ncurses did not match them) still counts, anything else is dropped.
  wtimeout(stdscr, kSequenceRestMs);
  while (!IsCompleteSequence(bytes) && bytes.size() < 32) {
    wint_t ch = 0;
    if (ReadRest(ch) != OK || ch > 0x7F) break;
    bytes += static_cast<char>(ch);
  }
  // Nothing followed: the user typed Alt+[ or Alt+O.
  if (bytes.size() == 2) return WithAlt(KeyFromCharacter(static_cast<unsigned char>(bytes[1])));
  return DecodeKeySequence(bytes);
}

bool NcursesTerminal::ReadMouseSgr(TEvent& event) {
  std::string body;
  wtimeout(stdscr, kSequenceRestMs);
  while (body.size() < 24) {
    wint_t ch = 0;
    if (ReadRest(ch) != OK || ch > 0x7F) return false;
    body += static_cast<char>(ch);
    if (ch == 'M' || ch == 'm') break;
  }
  auto report = ParseSgrMouse(body);
  return report && mouse_.Translate(*report, nowMs(), event);
}

bool NcursesTerminal::ReadMouseX10(TEvent& event) {
  unsigned char bytes[3];
  wtimeout(stdscr, kSequenceRestMs);
  for (unsigned char& byte : bytes) {
    wint_t ch = 0;
    if (ReadRest(ch) != OK || ch > 0xFF) return false;
    byte = static_cast<unsigned char>(ch);
  }
  auto report = ParseX10Mouse(bytes[0], bytes[1], bytes[2]);
  return report && mouse_.Translate(*report, nowMs(), event);
}
