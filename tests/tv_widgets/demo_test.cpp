/*
 * Runs the whole demo application on a memory terminal and checks both the screen and the data the
 * application keeps. Keys and checks are queued first, then RunUntilIdle works through them in
 * order, including those meant for a dialog that an earlier key opens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tools/tvdemo/demo_app.h"
#include "tv/driver/memory_terminal.h"

namespace {

class DemoTest : public ::testing::Test {
 protected:
  // The palette is set before the application is built, so the test does not depend on what an
  // earlier one left there.
  void SetUp() override {
    AppPalette = apColor;
    app = std::make_unique<DemoApp>(term);
    app->RunUntilIdle();
  }
  bool ScreenHas(const std::string& text) const { return term.Dump().find(text) != std::string::npos; }

  // Declared before `app`, which is built on it, so the application is destroyed first.
  MemoryTerminal term{80, 25};
  std::unique_ptr<DemoApp> app;
};

}  // namespace

TEST_F(DemoTest, StartsWithMenuBarStatusLineAndTwoWindows) {
  EXPECT_EQ(term.RowText(0).substr(0, 30), "  File  Edit  Demo  Window    ");
  EXPECT_EQ(term.RowText(24).substr(0, 21), " Alt-X Exit  F2 Dialo");
  EXPECT_TRUE(ScreenHas(" Window 1 "));
  EXPECT_TRUE(ScreenHas(" Window 2 "));
}

TEST_F(DemoTest, ControlsDialogReturnsItsData) {
  term.PushKey(kbF2);
  term.PushCheck([&] { EXPECT_TRUE(ScreenHas(" Controls ")); });
  term.PushText("Ada");
  term.PushKey(kbAltI);  // Italic
  term.PushKey(kbAltR);  // Right
  term.PushKey(kbEnter);
  // Enter has closed the dialog by now, and a report of its data is showing; the next Enter closes
  // that.
  term.PushCheck([&] {
    EXPECT_TRUE(ScreenHas("Name: \"Ada\""));
    EXPECT_TRUE(ScreenHas("Style: italic"));
    EXPECT_TRUE(ScreenHas("Alignment: right"));
  });
  term.PushKey(kbEnter);
  app->RunUntilIdle();
  EXPECT_STREQ(app->lastData.name, "Ada");
  // Style is a bit mask, where 2 is the second box alone; alignment is an index from 0, where 2 is
  // the third button.
  EXPECT_EQ(+app->lastData.style, 2);
  EXPECT_EQ(+app->lastData.alignment, 2);
  EXPECT_FALSE(ScreenHas(" Controls "));
}

TEST_F(DemoTest, MessageBoxAnswerIsReported) {
  // Alt-D opens the Demo menu and "m" picks from it; the later "n" answers the question.
  term.PushKey(kbAltD);
  term.PushText("m");
  term.PushCheck([&] { EXPECT_TRUE(ScreenHas("Do you like this demo?")); });
  term.PushText("n");
  term.PushCheck([&] { EXPECT_TRUE(ScreenHas("You answered No.")); });
  term.PushKey(kbEsc);
  app->RunUntilIdle();
  EXPECT_FALSE(ScreenHas("You answered"));
}

TEST(DemoSmallScreen, EverythingStillWorksOnATinyTerminal) {
  AppPalette = apColor;
  MemoryTerminal term(20, 6);
  DemoApp app(term);
  app.RunUntilIdle();
  EXPECT_EQ(term.RowText(0).substr(0, 12), "  File  Edit");
  term.PushKey(kbF2);  // the dialog is larger than the screen
  term.PushText("x");
  term.PushKey(kbEnter);
  term.PushKey(kbEnter);  // closes the report
  term.PushKey(kbF3);
  term.PushText("y");
  term.PushKey(kbEnter);
  term.PushKey(kbAltW);
  term.PushKey(kbUp);
  term.PushKey(kbEsc);
  term.PushResize(10, 3);
  term.PushKey(kbF10);
  term.PushKey(kbEsc);
  term.PushResize(1, 1);
  term.PushResize(20, 6);
  app.RunUntilIdle();
  // The "y" typed after F3 must not have ended up in this record.
  EXPECT_STREQ(app.lastData.name, "x");
  // After shrinking to a single cell and growing back, the status line must again be on the last
  // row, row 5.
  EXPECT_EQ(term.RowText(5).substr(0, 11), " Alt-X Exit");
}
