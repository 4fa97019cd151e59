/*
 * Gives widget tests a complete application that draws into memory. WidgetApp builds the menus and
 * the status line and records the commands that reach it unhandled; WidgetTest creates it, lets it
 * go idle, and through Run plays the queued input and returns the commands it caused. The palette
 * choice and the set of enabled commands live outside the application object, so SetUp sets them
 * and TearDown enables the disabled commands again for the next test.
 */
#pragma once
// An application with a real menu bar and status line on an 80x25 memory
// terminal, and helpers to read the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tv/core/application.h"
#include "tv/driver/memory_terminal.h"
#include "tv/widgets/menu_bar.h"
#include "tv/widgets/status_line.h"
#include "tv/widgets/std_menu_items.h"

// Commands of the test menus (above 255, so always enabled, unless stated).
enum : uint16_t {
  cmAlpha = 1100,
  cmBeta = 1101,
  cmGamma = 1102,
  cmDisabledOne = 200,  // below 256: the fixture disables it
  cmRun = 1013,
  cmOutputWindow = 1014,
};

class WidgetApp : public TApplication {
 public:
  // Initialize is called here because virtual calls made while the base class is being constructed
  // would not reach the overrides below.
  explicit WidgetApp(Terminal& terminal) : TApplication(terminal) { Initialize(); }

  TView* InitMenuBar(TRect extent) override {
    extent.b.y = extent.a.y + 1;
    return new TMenuBar(extent, NewMenu(
        NewSubMenu("~F~ile", 13, NewMenu(StdFileMenuItems()),
        NewSubMenu("~T~ools", 14, NewMenu(
            NewItem("~A~lpha", "Ctrl+A", kbCtrlA, cmAlpha, 100,
            NewItem("~B~eta", "", kbNoKey, cmBeta, 101,
            NewLine(
            NewItem("~D~isabled", "F9", kbF9, cmDisabledOne, 102,
            NewSubMenu("~M~ore", 103, NewMenu(
                NewItem("~G~amma", "", kbNoKey, cmGamma, 104)))))))),
        NewSubMenu("Execu~t~e", 0, NewMenu(
            NewItem("~R~un", "", kbF5, cmRun, 0,
            NewItem("~O~utput Window", "", kbCtrlF5, cmOutputWindow, 0))),
        NewSubMenu("~W~indow", 20, NewMenu(StdWindowMenuItems())))))));
  }

  TView* InitStatusLine(TRect extent) override {
    extent.a.y = extent.b.y - 1;
    // The range 0 to 0xFFFF covers every 16-bit help context, so this one definition serves them
    // all. The last two entries have a key and a command but no text.
    auto* line = new TStatusLine(extent, NewStatusDef(0, 0xFFFF,
        NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
        NewStatusKey("~F3~ Open", kbF3, cmOpen,
        NewStatusKey("~F5~ Execute", kbF5, cmRun,
        NewStatusKey("~F9~ Off", kbF9, cmDisabledOne,
        NewStatusKey("", kbF10, cmMenu,
        NewStatusKey("", kbCtrlF5, cmResize))))))));
    // Context 100 is the number given to the Alpha menu item; other contexts have no hint.
    line->hints = [](uint16_t ctx) { return ctx == 100 ? std::string("First tool") : std::string(); };
    return line;
  }

  void HandleEvent(TEvent& event) override {
    // The base class goes first. A command still pending afterwards was not consumed there, so it
    // is recorded and cleared.
    TApplication::HandleEvent(event);
    if (event.what == evCommand) {
      commands.push_back(event.message.command);
      ClearEvent(event);
    }
  }

  std::vector<uint16_t> commands;
};

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppPalette = apColor;
    app = std::make_unique<WidgetApp>(term);
    TView::DisableCommand(cmDisabledOne);
    TView::DisableCommand(cmResize);
    // Comes last so that the first screen the tests see is drawn with both commands already
    // disabled.
    app->RunUntilIdle();
  }
  void TearDown() override {
    // The application goes before the commands are enabled again, so it does not see the change.
    app.reset();
    TView::EnableCommand(cmDisabledOne);
    TView::EnableCommand(cmResize);
  }

  // Runs the script; the commands the application received.
  std::vector<uint16_t> Run() {
    // Drops what earlier runs recorded, so the result holds the commands of this run alone.
    app->commands.clear();
    app->RunUntilIdle();
    return app->commands;
  }
  std::string Row(int y) const { return term.RowText(y); }
  std::string Text(int x, int y, int width) const { return term.Text(x, y, width); }
  uint8_t Attr(int x, int y) const { return term.AttrAt(x, y); }
  // The attribute the application palette gives entry `index`.
  static uint8_t AppColor(int index) { return StandardAppPalette(apColor)[index]; }
  // Trailing blanks removed.
  static std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  // Declared before the application, which is built on it, so it is also destroyed after it.
  MemoryTerminal term{80, 25};
  std::unique_ptr<WidgetApp> app;
};
