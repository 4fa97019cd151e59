// Storms of terminal resizes: the layout that comes out depends only on the
// size the storm ends at, and every resize leaves the whole screen drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "tests/ide/ide_fixture.h"
#include "tests/ide/screen_checks.h"
#include "tv/driver/keys.h"
#include "tv/files/file_dialog.h"

namespace {

class ResizeTest : public IdeFixture {
 protected:
  // Sizes from a single cell to twice the usual screen, from a fixed seed.
  void PushResizeStorm(int count, unsigned seed, bool checkEach) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> width(1, 160);
    std::uniform_int_distribution<int> height(1, 50);
    for (int i = 0; i < count; ++i) {
      terminal_->pushResize(width(random), height(random));
      if (checkEach) terminal_->pushCheck([this] { ExpectWholeScreenDrawn(); });
    }
  }

  void ExpectWholeScreenDrawn() {
    if (std::optional<TPoint> cell = FirstUndrawnCell(*terminal_)) {
      ADD_FAILURE() << "cell " << cell->x << "," << cell->y << " of " << terminal_->width() << "x"
                    << terminal_->height() << " was not drawn:\n" << Screen();
      ++undrawnScreens_;
    }
  }

  int undrawnScreens_ = 0;
};

// Proportional within a cell: `a` on a desktop of `from` rows or columns
// becomes about a * to / from.
void ExpectScaled(int got, int original, int from, int to) {
  EXPECT_LE(std::abs(got * from - original * to), from) << got << " for " << original << " * " << to << "/" << from;
}

TEST_F(ResizeTest, AfterAStormTheOpenDialogIsCentredAndTheWindowsKeepTheirProportions) {
  const std::string file = work_.Write("p.lsp", "(+ 1 2)\n");
  Start({file});
  const TRect editBounds = EditWindows().front()->GetBounds();
  const TRect outputBounds = LiveOutputWindow()->GetBounds();
  const TPoint desktop = Desktop->size;
  for (TPoint end : {TPoint{80, 25}, TPoint{132, 43}}) {
    SCOPED_TRACE(end.x);
    QueueCommand(cmOpen);
    PushResizeStorm(1500, 15 + end.x, false);
    terminal_->pushResize(end.x, end.y);
    TRect dialog;
    terminal_->pushCheck([&] { dialog = Application->TopView()->GetBounds(); });
    Key(kbEsc);
    Step();
    const TPoint now = Desktop->size;
    EXPECT_EQ(now, (TPoint{end.x, end.y - 2}));
    EXPECT_EQ(dialog.a.x, (now.x - dialog.width()) / 2) << dialog.a.x;
    EXPECT_EQ(dialog.a.y, (now.y - dialog.height()) / 2) << dialog.a.y;
    for (auto [window, original] : {std::pair{static_cast<TView*>(EditWindows().front()), editBounds},
                                    std::pair{static_cast<TView*>(LiveOutputWindow()), outputBounds}}) {
      const TRect r = window->GetBounds();
      ExpectScaled(r.a.x, original.a.x, desktop.x, now.x);
      ExpectScaled(r.b.x, original.b.x, desktop.x, now.x);
      ExpectScaled(r.a.y, original.a.y, desktop.y, now.y);
      ExpectScaled(r.b.y, original.b.y, desktop.y, now.y);
    }
  }
}

TEST_F(ResizeTest, EveryResizeRedrawsTheWholeScreenWithADialogUpAndDuringARun) {
  Start();
  QueueCommand(cmOpen);
  PushResizeStorm(150, 7, true);
  Key(kbEsc);
  Step();

  NewEditorWith("(LOOP (PRINC \"output \"))");
  Key(kbF5);
  terminal_->pushWait(10);
  PushResizeStorm(150, 8, true);
  terminal_->pushResize(80, 25);
  terminal_->pushCheck([this] { ExpectWholeScreenDrawn(); });
  Key(kbCtrlC);
  Step();
  EXPECT_NE(OutputText().find("Error 21"), std::string::npos);
  ExpectWholeScreenDrawn();
  EXPECT_EQ(undrawnScreens_, 0);
}

// A run that prints nothing flushes nothing of its own: the new layout must
// still reach the terminal at once, not when the run ends.
TEST_F(ResizeTest, AResizeDuringASilentRunIsShownAtOnce) {
  Start();
  NewEditorWith("(LOOP (SETQ I 1))");
  Key(kbF5);
  terminal_->pushWait(10);
  int flushesBefore = 0;
  int flushesAfter = 0;
  terminal_->pushCheck([&] { flushesBefore = terminal_->flushCount(); });
  terminal_->pushResize(100, 30);
  terminal_->pushWait(10);
  terminal_->pushCheck([&] { flushesAfter = terminal_->flushCount(); });
  Key(kbCtrlC);
  Step();
  EXPECT_NE(OutputText().find("Error 21"), std::string::npos) << OutputText();
  EXPECT_GT(flushesAfter, flushesBefore);
}

}  // namespace
