#include "tv/driver/memory_terminal.h"

#include <utility>

#include "tv/driver/shown_row.h"

namespace {

void AppendCell(std::string& out, const TCell& cell) {
  AppendUtf8(out, cell.ch);
  for (char32_t mark : cell.marks)
    if (mark != 0) AppendUtf8(out, mark);
}

TEvent MouseEvent(uint16_t what, int x, int y, uint8_t buttons = 0, uint16_t eventFlags = 0) {
  TEvent event;
  event.what = what;
  event.mouse.where = {x, y};
  event.mouse.buttons = buttons;
  event.mouse.eventFlags = eventFlags;
  return event;
}

}  // namespace

MemoryTerminal::MemoryTerminal(int width, int height, int colors) : colors_(colors) {
  screen_.resize(width, height);
}

void MemoryTerminal::PushEvent(const TEvent& event) {
  Step step;
  step.event = event;
  script_.push_back(std::move(step));
}

void MemoryTerminal::PushKey(uint16_t keyCode, uint16_t controlKeyState) {
  TEvent event;
  event.what = evKeyDown;
  event.keyDown.keyCode = keyCode;
  event.keyDown.controlKeyState = controlKeyState;
  // Keys that type a control character carry it as their character too.
  uint16_t low = keyCode & 0x00FF;
  if (keyCode == kbEnter || keyCode == kbTab || keyCode == kbEsc || keyCode == kbBack || keyCode <= 0x00FF) {
    event.keyDown.charCode = low;
  }
  PushEvent(event);
}

void MemoryTerminal::PushText(std::string_view utf8) {
  for (char32_t ch : DecodeUtf8(utf8)) {
    TEvent event;
    event.what = evKeyDown;
    event.keyDown.keyCode = ch < 0x100 ? static_cast<uint16_t>(ch) : kbUnicodeChar;
    event.keyDown.charCode = ch;
    PushEvent(event);
  }
}

void MemoryTerminal::PushWheel(int x, int y, uint8_t direction) {
  TEvent event = MouseEvent(evMouseWheel, x, y);
  event.mouse.wheel = direction;
  PushEvent(event);
}

void MemoryTerminal::PushMouseDown(int x, int y, uint8_t buttons, bool doubleClick) {
  PushEvent(MouseEvent(evMouseDown, x, y, buttons, doubleClick ? meDoubleClick : 0));
}

void MemoryTerminal::PushMouseUp(int x, int y) { PushEvent(MouseEvent(evMouseUp, x, y)); }

void MemoryTerminal::PushMouseMove(int x, int y, uint8_t buttons) {
  PushEvent(MouseEvent(evMouseMove, x, y, buttons, meMouseMoved));
}

void MemoryTerminal::PushClick(int x, int y, uint8_t buttons) {
  PushMouseDown(x, y, buttons);
  PushMouseUp(x, y);
}

void MemoryTerminal::PushDrag(TPoint from, TPoint to) {
  PushMouseDown(from.x, from.y);
  PushMouseMove(to.x, to.y);
  PushMouseUp(to.x, to.y);
}

void MemoryTerminal::PushResize(int width, int height) {
  Step step;
  step.resizeWidth = width;
  step.resizeHeight = height;
  script_.push_back(std::move(step));
}

void MemoryTerminal::PushCheck(std::function<void()> check) {
  Step step;
  step.check = std::move(check);
  script_.push_back(std::move(step));
}

void MemoryTerminal::PushWait(int ms) {
  Step step;
  step.waitMs = ms > 0 ? ms : 1;
  script_.push_back(std::move(step));
}

void MemoryTerminal::PushPaste(std::string_view utf8) {
  Step step;
  step.event.what = evCommand;
  step.event.message.command = cmTerminalPaste;
  step.paste = true;
  step.pasteText = std::string(utf8);
  script_.push_back(std::move(step));
}

void MemoryTerminal::MarkTypedAhead() {
  for (Step& step : script_) step.typedAhead = true;
}

void MemoryTerminal::DiscardInput() {
  std::erase_if(script_, [](const Step& step) { return step.typedAhead && step.IsInput(); });
}

bool MemoryTerminal::PollEvent(TEvent& event, int timeoutMs) {
  while (!script_.empty()) {
    Step step = std::move(script_.front());
    script_.pop_front();
    emptyPolls_ = 0;
    now_ += 1;
    if (step.check) {
      step.check();
      continue;
    }
    if (step.waitMs > 0) {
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
      event.message.infoPtr = &pasted_;
    }
    return true;
  }
  now_ += static_cast<uint64_t>(timeoutMs > 0 ? timeoutMs : 1);
  if (++emptyPolls_ > idleLimit_) {
    emptyPolls_ = 0;
    throw ScriptExhausted();
  }
  return false;
}

void MemoryTerminal::Flush() {
  if (!suspended_) ++flushes_;
}

void MemoryTerminal::SetCursor(int x, int y, bool visible, bool /*block*/) {
  cursor_ = {x, y};
  cursorVisible_ = visible;
}

void MemoryTerminal::Suspend() {
  suspended_ = true;
  ++suspends_;
}

void MemoryTerminal::Resume() { suspended_ = false; }

std::string MemoryTerminal::Text(int x, int y, int width) const {
  std::string out;
  for (int i = x; i < x + width; ++i) {
    if (screen_.Inside(i, y)) AppendCell(out, screen_.at(i, y));
  }
  return out;
}

std::string MemoryTerminal::RowText(int y) const { return Text(0, y, screen_.Width()); }

std::string MemoryTerminal::ShownRow(int y) const {
  std::string out;
  if (y < 0 || y >= screen_.Height()) return out;
  for (const TCell& cell : ::ShownRow(screen_.Row(y), screen_.Width(), CharCells))
    if (cell.ch != kCoveredCell) AppendCell(out, cell);
  return out;
}

std::string MemoryTerminal::Dump() const {
  std::string out;
  for (int y = 0; y < screen_.Height(); ++y) {
    out += RowText(y);
    out += '\n';
  }
  return out;
}
