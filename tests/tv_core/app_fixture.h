#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tv/core/application.h"
#include "tv/core/window.h"
#include "tv/driver/memory_terminal.h"

// Plain views stand in for the menu bar and status line, so the desktop takes
// screen rows 1 to 23 as in the real application.
class FixtureApp : public TApplication {
 public:
  explicit FixtureApp(Terminal& terminal) : TApplication(terminal) { Initialize(); }
  TView* InitMenuBar(TRect extent) override {
    extent.b.y = extent.a.y + 1;
    return new TView(extent);
  }
  TView* InitStatusLine(TRect extent) override {
    extent.a.y = extent.b.y - 1;
    return new TView(extent);
  }
};

// An application on an 80x25 memory terminal.
class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AppPalette = apColor;
    app = std::make_unique<FixtureApp>(term);
    app->RunUntilIdle();
  }
  void TearDown() override { app.reset(); }

  TWindow* AddWindow(TRect bounds, const std::string& title, short number = wnNoNumber) {
    auto* window = new TWindow(bounds, title, number);
    window->options |= ofTileable;
    Desktop->Insert(window);
    return window;
  }

  MemoryTerminal term{80, 25};
  std::unique_ptr<FixtureApp> app;
};
