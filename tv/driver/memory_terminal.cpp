/*
 * Plays a queue of scripted steps back to the program as terminal input and lets the caller read
 * the screen as text. The push methods append to script_; pollEvent takes steps off the front,
 * runs checks on the way and turns the others into events, pauses or resizes. Time is the counter
 * now_, which polls move on without sleeping. Text is read straight from screen_, so it shows what
 * was drawn even before a flush.
 */
#include "tv/driver/memory_terminal.h"

#include <utility>

#include "tv/driver/shown_row.h"

namespace {

void AppendCell(std::string& out, const TCell& cell) {
  AppendUtf8(out, cell.ch);
  for (char32_t mark : cell.marks)
    if (mark != 0) AppendUtf8(out, mark);
}

}  // namespace

MemoryTerminal::MemoryTerminal(int width, int height, int colors) : colors_(colors) {
  screen_.resize(width, height);
}

void MemoryTerminal::pushEvent(const TEvent& event) {
  Step step;
  step.event = event;
  script_.push_back(std::move(step));
}

void MemoryTerminal::pushKey(uint16_t keyCode, uint16_t controlKeyState) {
  TEvent event;
  event.what = evKeyDown;
  event.keyDown.keyCode = keyCode;
  event.keyDown.controlKeyState = controlKeyState;
  // Keys that type a control character carry it as their character too.
  uint16_t low = keyCode & 0x00FF;
  // A code up to 0x00FF is its own character: pushKey(0x61) gives charCode 0x61.
  if (keyCode == kbEnter || keyCode == kbTab || keyCode == kbEsc || keyCode == kbBack || keyCode <= 0x00FF) {
    event.keyDown.charCode = low;
  }
  pushEvent(event);
}

void MemoryTerminal::pushText(std::string_view utf8) {
  for (char32_t ch : DecodeUtf8(utf8)) {
    TEvent event;
    event.what = evKeyDown;
    // The real character is in charCode either way: 0xE9 is also its own key code, while 0x20AC
    // gets kbUnicodeChar.
    event.keyDown.keyCode = ch < 0x100 ? static_cast<uint16_t>(ch) : kbUnicodeChar;
    event.keyDown.charCode = ch;
    pushEvent(event);
  }
}

void MemoryTerminal::pushWheel(int x, int y, uint8_t direction) {
  TEvent event;
  event.what = evMouseWheel;
  event.mouse.where = {x, y};
  event.mouse.wheel = direction;
  pushEvent(event);
}

void MemoryTerminal::pushMouseDown(int x, int y, uint8_t buttons, bool doubleClick) {
  TEvent event;
  event.what = evMouseDown;
  event.mouse.where = {x, y};
  event.mouse.buttons = buttons;
  event.mouse.eventFlags = doubleClick ? meDoubleClick : 0;
  pushEvent(event);
}

void MemoryTerminal::pushMouseUp(int x, int y) {
  TEvent event;
  event.what = evMouseUp;
  event.mouse.where = {x, y};
  pushEvent(event);
}

void MemoryTerminal::pushMouseMove(int x, int y, uint8_t buttons) {
  TEvent event;
  event.what = evMouseMove;
  event.mouse.where = {x, y};
  event.mouse.buttons = buttons;
  event.mouse.eventFlags = meMouseMoved;
  pushEvent(event);
}

void MemoryTerminal::pushClick(int x, int y, uint8_t buttons) {
  pushMouseDown(x, y, buttons);
  pushMouseUp(x, y);
}

void MemoryTerminal::pushDrag(TPoint from, TPoint to) {
  pushMouseDown(from.x, from.y);
  pushMouseMove(to.x, to.y);
  pushMouseUp(to.x, to.y);
}

void MemoryTerminal::pushResize(int width, int height) {
  Step step;
  step.resizeWidth = width;
  step.resizeHeight = height;
  script_.push_back(std::move(step));
}

void MemoryTerminal::pushCheck(std::function<void()> check) {
  Step step;
  step.check = std::move(check);
  script_.push_back(std::move(step));
}

void MemoryTerminal::pushWait(int ms) {
  Step step;
  // pollEvent knows a pause by waitMs > 0, so a pause of 0 would be delivered as an event.
  step.waitMs = ms > 0 ? ms : 1;
  script_.push_back(std::move(step));
}

void MemoryTerminal::pushPaste(std::string_view utf8) {
  Step step;
  step.event.what = evCommand;
  step.event.message.command = cmTerminalPaste;
  step.paste = true;
  // infoPtr stays unset until pollEvent has moved the text to pasted_, because the step is gone by
  // the time the program reads the event.
  step.pasteText = std::string(utf8);
  script_.push_back(std::move(step));
}

void MemoryTerminal::markTypedAhead() {
  for (Step& step : script_) step.typedAhead = true;
}

void MemoryTerminal::discardInput() {
  // A release stays so that a button whose press was already delivered does not seem held down.
  std::erase_if(script_, [](const Step& step) { return step.typedAhead && step.isInput(); });
}

bool MemoryTerminal::pollEvent(TEvent& event, int timeoutMs) {
  while (!script_.empty()) {
    Step step = std::move(script_.front());
    // The step leaves the queue before it acts, so a check may push steps or poll again without
    // meeting itself.
    script_.pop_front();
    emptyPolls_ = 0;
    now_ += 1;
    if (step.check) {
      step.check();
      // A check is no input, so the same poll goes on to the next step, or counts as empty if
      // there is none.
      continue;
    }
    if (step.waitMs > 0) {
      // With the 1 ms each step costs, pushWait(50) moves the clock by 51, whatever timeoutMs is.
      now_ += static_cast<uint64_t>(step.waitMs);
      return false;
    }
    if (step.resizeWidth > 0 && step.resizeHeight > 0) {
      screen_.resize(step.resizeWidth, step.resizeHeight);
      event = TEvent{};
      event.what = evCommand;
      event.message.command = cmScreenChanged;
      return true;
    }
    event = step.event;
    if (step.paste) {
      pasted_ = std::move(step.pasteText);
      // The pointer shows this text only until the next paste is polled, which overwrites pasted_.
      event.message.infoPtr = &pasted_;
    }
    return true;
  }
  // Even a poll with timeout 0 moves the clock, so a loop waiting for a time gets there.
  now_ += static_cast<uint64_t>(timeoutMs > 0 ? timeoutMs : 1);
  // With a limit of 200 the 201st empty poll in a row throws; the count restarts first, so polling
  // can go on after a catch.
  if (++emptyPolls_ > idleLimit_) {
    emptyPolls_ = 0;
    throw ScriptExhausted();
  }
  return false;
}

void MemoryTerminal::flush() {
  if (!suspended_) ++flushes_;
}

void MemoryTerminal::setCursor(int x, int y, bool visible, bool /*block*/) {
  cursor_ = {x, y};
  cursorVisible_ = visible;
}

void MemoryTerminal::suspend() {
  suspended_ = true;
  ++suspends_;
}

void MemoryTerminal::resume() { suspended_ = false; }

std::string MemoryTerminal::text(int x, int y, int width) const {
  std::string out;
  for (int i = x; i < x + width; ++i) {
    // Columns off the screen are skipped, not padded.
    if (screen_.inside(i, y)) AppendCell(out, screen_.at(i, y));
  }
  return out;
}

std::string MemoryTerminal::rowText(int y) const { return text(0, y, screen_.width()); }

std::string MemoryTerminal::shownRow(int y) const {
  std::string out;
  if (y < 0 || y >= screen_.height()) return out;
  for (const TCell& cell : ShownRow(screen_.row(y), screen_.width(), CharCells))
    if (cell.ch != kCoveredCell) AppendCell(out, cell);
  return out;
}

std::string MemoryTerminal::dump() const {
  std::string out;
  for (int y = 0; y < screen_.height(); ++y) {
    out += rowText(y);
    out += '\n';
  }
  return out;
}
