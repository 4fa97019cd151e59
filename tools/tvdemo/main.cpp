// tvdemo: try the windowing layer in a terminal.  Alt+X quits.
#include <cstdio>
#include <exception>

#include "tools/tvdemo/demo_app.h"
#include "tv/driver/ncurses_terminal.h"

int main() {
  try {
    NcursesTerminal terminal;
    DemoApp app(terminal);
    app.Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tvdemo: %s\n", error.what());
    return 1;
  }
  return 0;
}
