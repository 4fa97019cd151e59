#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/driver/cell.h"
#include "tv/driver/event.h"

// The seam between the windowing layer and the outside world: a screen of
// cells the views write into, and a source of input events. Two drivers
// implement it: NcursesTerminal (the real terminal) and MemoryTerminal
// (an in-memory screen and a scripted event queue, for tests).
//
// Views write into screen() at any time; nothing reaches the terminal until
// flush(). The driver never calls back into views.
class Terminal {
 public:
  virtual ~Terminal() = default;

  TScreenBuffer& screen() { return screen_; }
  const TScreenBuffer& screen() const { return screen_; }
  int width() const { return screen_.width(); }
  int height() const { return screen_.height(); }

  // Shows what was written since the last flush, and places the cursor.
  virtual void flush() = 0;
  // Where the text cursor shows after the next flush; hidden when `visible` is false.
  virtual void setCursor(int x, int y, bool visible, bool block) = 0;

  // Waits at most `timeoutMs` (0: do not wait) for the next input event.
  // Returns false when none came. Key presses come as evKeyDown, mouse input
  // as evMouseDown/Up/Move with screen coordinates; a change of the terminal's
  // size comes as evCommand cmScreenChanged after screen() has taken the new
  // size (its contents are then blank and must be redrawn).
  virtual bool pollEvent(TEvent& event, int timeoutMs) = 0;

  // Drops the input that has arrived but was not read yet (keys typed
  // ahead). A change of size is no input, and a release of the mouse button
  // ends what a view may be tracking: both are still reported.
  virtual void discardInput() {}

  // Whether input is already waiting (a scripted driver knows; a real terminal
  // may answer false).
  virtual bool hasPendingInput() const { return false; }

  // Milliseconds on a clock that only moves forward (virtual in tests).
  virtual uint64_t nowMs() = 0;

  // Hands the terminal back as it was before the program started (for a shell
  // escape), and takes it again. A suspended driver ignores flush().
  virtual void suspend() = 0;
  virtual void resume() = 0;

  // Number of colours the terminal shows: 16, 8, or 2 (monochrome).
  virtual int colorCount() const = 0;

  // Hands `utf8` to the desktop's clipboard through the terminal, where the
  // terminal takes such a request (OSC 52); others ignore it.
  virtual void setClipboard(std::string_view utf8) { (void)utf8; }

 protected:
  TScreenBuffer screen_;
};

// The command of the resize notice (see pollEvent). Lives here because the
// driver produces it; the views' command numbers are in tv/core/commands.h.
constexpr uint16_t cmScreenChanged = 57;
// Text pasted into the terminal (bracketed paste) arrives as one evCommand
// cmTerminalPaste whose infoPtr is a const std::string* holding the UTF-8
// text; the string stays valid while the event is handled.
constexpr uint16_t cmTerminalPaste = 59;
