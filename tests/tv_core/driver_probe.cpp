// A small program on the real terminal driver for the tmux tests: it shows
// on its bottom row the last event it fetched ("#3 key 3F00 0000",
// "#4 down 10,1 b1"), has one window to drag (its title has a combining
// mark and wide characters), runs the shell escape on F9 and quits on Alt+X.

#include <cstdio>
#include <string>

#include "tv/core/application.h"
#include "tv/core/window.h"
#include "tv/driver/ncurses_terminal.h"

namespace {

class EchoLine : public TView {
 public:
  explicit EchoLine(const TRect& bounds) : TView(bounds) { growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY; }
  void Draw() override {
    TDrawBuffer buffer;
    buffer.moveChar(0, U' ', 0x30, size.x);
    buffer.moveStr(0, text, 0x30, size.x);
    WriteLine(0, 0, size.x, 1, buffer);
  }
  std::string text = "ready";
};

class ProbeApp : public TApplication {
 public:
  explicit ProbeApp(Terminal& terminal) : TApplication(terminal) { Initialize(); }
  TView* InitStatusLine(TRect extent) override {
    extent.a.y = extent.b.y - 1;
    return echo_ = new EchoLine(extent);
  }
  void GetEvent(TEvent& event) override {
    TApplication::GetEvent(event);
    char line[80] = "";
    if (event.what == evKeyDown) {
      std::snprintf(line, sizeof line, "key %04X %04X", event.keyDown.keyCode, event.keyDown.controlKeyState);
    } else if (event.what & (evMouseDown | evMouseUp | evMouseMove)) {
      const char* kind = event.what == evMouseDown ? "down" : event.what == evMouseUp ? "up" : "move";
      std::snprintf(line, sizeof line, "%s %d,%d b%d%s", kind, event.mouse.where.x, event.mouse.where.y,
                    event.mouse.buttons, event.mouse.doubleClick() ? " double" : "");
    } else if (event.what == evBroadcast && event.message.command == cmScreenChanged) {
      std::snprintf(line, sizeof line, "size %dx%d", size.x, size.y);
    }
    if (*line) {
      echo_->text = "#" + std::to_string(++count_) + " " + line;
      echo_->DrawView();
    }
  }
  void HandleEvent(TEvent& event) override {
    if (event.what == evKeyDown && event.keyDown.keyCode == kbAltX) {
      EndModal(cmQuit);
      ClearEvent(event);
    } else if (event.what == evKeyDown && event.keyDown.keyCode == kbF9) {
      DosShell();
      ClearEvent(event);
    }
    TApplication::HandleEvent(event);
  }

 private:
  EchoLine* echo_ = nullptr;
  int count_ = 0;
};

}  // namespace

int main() {
  try {
    NcursesTerminal terminal;
    ProbeApp app(terminal);
    Desktop->Insert(new TWindow(TRect(0, 0, 30, 8), "probe Cafe\u0301 日本", 1));
    app.Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "driver_probe: %s\n", error.what());
    return 1;
  }
  return 0;
}
