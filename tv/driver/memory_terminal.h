#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tv/driver/terminal.h"
#include "tv/driver/unicode.h"

// A terminal that lives in memory, for tests: the screen is a plain cell
// grid, input comes from a scripted queue, time is virtual.
//
// Script keys, clicks and drags with the push* calls, then let the program
// run (TProgram::RunUntilIdle). pushCheck queues a callback that runs when
// the program reaches it in the queue, which lets a test look at the screen
// while a modal dialog or a menu is open.
//
// A nested event loop (a dialog, a menu, a drag) that keeps asking for input
// after the script has run out would wait forever in a real terminal; here
// pollEvent throws ScriptExhausted after `idleLimit` empty polls in a row, so
// the test fails with a clear message instead of hanging.
class MemoryTerminal : public Terminal {
 public:
  struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("scripted input ran out inside an event loop") {}
  };

  explicit MemoryTerminal(int width = 80, int height = 25, int colors = 16);

  // Script.
  void pushKey(uint16_t keyCode, uint16_t controlKeyState = 0);
  // Types each character of a UTF-8 text as one key press.
  void pushText(std::string_view utf8);
  void pushMouseDown(int x, int y, uint8_t buttons = mbLeftButton, bool doubleClick = false);
  void pushMouseUp(int x, int y);
  void pushMouseMove(int x, int y, uint8_t buttons = mbLeftButton);
  // One turn of the wheel (mwUp or mwDown) with the mouse at x, y.
  void pushWheel(int x, int y, uint8_t direction);
  // A press and release at one place.
  void pushClick(int x, int y, uint8_t buttons = mbLeftButton);
  // Press at `from`, move to `to`, release there.
  void pushDrag(TPoint from, TPoint to);
  void pushEvent(const TEvent& event);
  // Text pasted into the terminal: one cmTerminalPaste event.
  void pushPaste(std::string_view utf8);
  // Changes the terminal's size when the program reaches this point.
  void pushResize(int width, int height);
  void pushCheck(std::function<void()> check);
  // A pause: one poll finds no input and the clock moves on by `ms`.
  void pushWait(int ms);
  // Everything scripted so far has already arrived, typed ahead of what the
  // program shows next: discardInput drops its keys, presses, moves and
  // pastes (checks, pauses, resizes and releases stay). Input scripted later arrives when the
  // program asks for it, after all it showed before.
  void markTypedAhead();
  void discardInput() override;
  bool hasPendingInput() const override { return !script_.empty(); }

  // Reading the screen.
  // The characters of one row with their combining marks, as UTF-8.
  std::string rowText(int y) const;
  // One row as a terminal prints it (see ShownRow, with CharCells as the
  // terminal's widths): a wide character once, its tail not at all, and '?'
  // for one that lost its tail.
  std::string shownRow(int y) const;
  // The characters (and marks) of columns [x, x + width) of one row, as UTF-8.
  std::string text(int x, int y, int width) const;
  uint8_t attrAt(int x, int y) const { return screen_.at(x, y).attr; }
  char32_t charAt(int x, int y) const { return screen_.at(x, y).ch; }
  // The whole screen, rows joined by '\n' (for failure messages).
  std::string dump() const;
  TPoint cursor() const { return cursor_; }
  bool cursorVisible() const { return cursorVisible_; }
  int flushCount() const { return flushes_; }
  int suspendCount() const { return suspends_; }
  bool suspended() const { return suspended_; }

  void setIdleLimit(int polls) { idleLimit_ = polls; }
  void advanceTime(uint64_t ms) { now_ += ms; }

  void flush() override;
  void setCursor(int x, int y, bool visible, bool block) override;
  bool pollEvent(TEvent& event, int timeoutMs) override;
  uint64_t nowMs() override { return now_; }
  void suspend() override;
  void resume() override;
  int colorCount() const override { return colors_; }
  void setClipboard(std::string_view utf8) override { clipboard_ = std::string(utf8); }
  // What was last handed to the terminal's clipboard.
  const std::string& clipboard() const { return clipboard_; }

 private:
  struct Step {
    TEvent event;
    std::function<void()> check;
    int resizeWidth = 0;
    int resizeHeight = 0;
    int waitMs = 0;
    bool paste = false;
    std::string pasteText;
    bool typedAhead = false;
    bool isInput() const { return !check && waitMs == 0 && resizeWidth == 0 && event.what != evMouseUp; }
  };

  std::deque<Step> script_;
  std::string pasted_;
  std::string clipboard_;
  uint64_t now_ = 0;
  int colors_;
  int idleLimit_ = 200;
  int emptyPolls_ = 0;
  int flushes_ = 0;
  int suspends_ = 0;
  bool suspended_ = false;
  TPoint cursor_;
  bool cursorVisible_ = false;
};
