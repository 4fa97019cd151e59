#pragma once

#include <cwchar>
#include <memory>
#include <optional>
#include <string>

#include "tv/driver/key_decoder.h"
#include "tv/driver/terminal.h"

// The real terminal, through ncursesw. Construction takes over the terminal
// (alternate screen, raw keyboard, mouse reporting); destruction gives it back
// exactly as it was. Throws std::runtime_error with a readable message when
// no terminal can be opened.
//
// Input: keys through ncurses with every xterm-style sequence bound to our
// own codes (so modified keys decode alike under xterm, tmux, screen and the
// Linux console); Alt+key as Esc followed by the key; a lone Esc after a
// short escape delay; escape sequences nobody knows are read to their end
// and dropped. Mouse: SGR (and X10) reports decoded by hand, for press,
// release, drag and double click. KEY_RESIZE becomes cmScreenChanged.
// Bracketed paste is switched on while the terminal is ours: a paste arrives
// as one cmTerminalPaste with its text, not as typed keys.
//
// Output: 16 colours with bright backgrounds where the terminal has them;
// with 8 colours bright foregrounds become bold and bright backgrounds dark;
// without colours, reverse video and bold. Glyphs are written as Unicode.
class NcursesTerminal : public Terminal {
 public:
  NcursesTerminal();
  ~NcursesTerminal() override;

  void flush() override;
  void setCursor(int x, int y, bool visible, bool block) override;
  bool pollEvent(TEvent& event, int timeoutMs) override;
  void discardInput() override;
  uint64_t nowMs() override;
  void suspend() override;
  void resume() override;
  int colorCount() const override { return colors_; }
  void setClipboard(std::string_view utf8) override;

 private:
  struct Curses;

  void Start();
  void Stop();
  void TakeSize();
  bool ReadKey(TEvent& event, int timeoutMs);
  // The next character of a sequence already begun (wget_wch's result).
  int ReadRest(wint_t& ch);
  bool ReadMouseSgr(TEvent& event);
  bool ReadMouseX10(TEvent& event);
  bool ReadPaste(TEvent& event);
  std::optional<DecodedKey> ReadRestOfSequence(std::string bytes);

  std::unique_ptr<Curses> curses_;
  TScreenBuffer shown_;
  std::string pasted_;  // the text of the last cmTerminalPaste
  MouseTracker mouse_;
  int colors_ = 2;
  bool suspended_ = false;
  TPoint cursor_;
  bool cursorVisible_ = false;
  bool cursorBlock_ = false;
  bool nothingRead_ = false;    // the last ReadKey found no input at all
  bool resizePending_ = false;  // a resize was taken inside a sequence or while input was discarded
  std::optional<TEvent> keptRelease_;  // a mouse release kept while input was discarded
};
