/*
 * Checks moving, sizing, zooming, closing, ordering and arranging windows, driven mostly by input
 * queued on a test terminal. Pushed events wait in order until RunUntilIdle handles them, after
 * which a test reads window bounds or the characters on the screen. Window bounds are relative to
 * the desktop, which begins one row below the top of the screen, so a window at y 0 has its title
 * on screen row 1. The right and bottom bounds are exclusive.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "tv/core/desktop.h"

namespace {

class WindowTest : public AppFixture {
 protected:
  // Queues the command behind input already pushed, so it takes its turn with keys and clicks and
  // has no effect before the next RunUntilIdle.
  void PushCommand(uint16_t command) {
    TEvent event;
    event.what = evCommand;
    event.message.command = command;
    term.PushEvent(event);
  }
};

TEST_F(WindowTest, DraggingTitleMovesWindow) {
  TWindow* window = AddWindow(TRect(0, 0, 30, 8), "w");
  // Title row is screen row 1; grab column 10, drop at (30, 6).
  term.PushDrag({10, 1}, {30, 6});
  app->RunUntilIdle();
  // The window moves by the distance dragged, (30-10, 6-1) = (20, 5), keeping its size of 30 by 8.
  EXPECT_EQ(window->GetBounds(), TRect(20, 5, 50, 13));
  EXPECT_EQ(term.Text(20, 6, 6), "╔═[■]═");
  EXPECT_EQ(term.CharAt(0, 1), U'░');  // uncovered area redrawn
}

TEST_F(WindowTest, DragKeepsTopEdgeOnDesktopAndPartOfWindowReachable) {
  TWindow* window = AddWindow(TRect(10, 5, 40, 13), "w");
  // The drag asks for six rows up from y 5, which would be -1; the top edge stops at 0 so that the
  // title can still be grabbed.
  term.PushDrag({20, 6}, {20, 0});  // above the desktop
  app->RunUntilIdle();
  EXPECT_EQ(window->origin.y, 0);
  term.PushDrag({20, 1}, {200, 1});  // far right
  app->RunUntilIdle();
  // Grabbed 10 columns in and dropped at 200, the window would start at 190. It stops at 79,
  // leaving one column on the 80-column desktop.
  EXPECT_EQ(window->origin.x, 79);
}

TEST_F(WindowTest, DraggingCornerResizesWithinLimits) {
  TWindow* window = AddWindow(TRect(0, 0, 30, 8), "w");
  // The corner cell is the last one inside the bounds: column 30-1 = 29, and row 8-1 = 7 of the
  // desktop, which is screen row 8.
  term.PushDrag({29, 8}, {39, 12});
  app->RunUntilIdle();
  EXPECT_EQ(window->GetBounds(), TRect(0, 0, 40, 12));
  // This would leave a window of 3 by 2 cells, so the minimum size takes over.
  term.PushDrag({39, 12}, {2, 2});
  app->RunUntilIdle();
  EXPECT_EQ(window->size, kMinWinSize);
}

TEST_F(WindowTest, FirstClickOnInactiveWindowSelectsWithoutClosing) {
  TWindow* back = AddWindow(TRect(0, 0, 30, 8), "back");
  AddWindow(TRect(40, 0, 70, 8), "front");
  term.PushClick(3, 1);  // where the close icon of the back window would be
  app->RunUntilIdle();
  EXPECT_EQ(Desktop->current, back);
  // Still having its owner shows that the first click did not close the window.
  EXPECT_EQ(back->owner, Desktop);
  term.PushClick(3, 1);  // now it shows, and closes the window
  app->RunUntilIdle();
  // Only the front window, which starts at column 40, is left to become current. The back pointer
  // must not be used from here on.
  EXPECT_EQ(Desktop->current->GetBounds().a.x, 40);
}

TEST_F(WindowTest, ResizeCommandMovesWithArrowsAndSizesWithShift) {
  TWindow* window = AddWindow(TRect(0, 0, 30, 8), "w");
  app->RunUntilIdle();
  ASSERT_TRUE(TView::CommandEnabled(cmResize));
  PushCommand(cmResize);
  term.PushKey(kbRight);
  term.PushKey(kbRight);
  term.PushKey(kbDown);
  term.PushKey(kbRight, kbShift);
  term.PushKey(kbDown, kbShift);
  term.PushKey(kbEnter);
  app->RunUntilIdle();
  // Two steps right and one down move the origin to (2, 1); the shifted arrows then add one column
  // and one row, so 30 by 8 becomes 31 by 9.
  EXPECT_EQ(window->GetBounds(), TRect(2, 1, 33, 10));
  PushCommand(cmResize);
  term.PushKey(kbLeft);
  term.PushKey(kbEsc);
  app->RunUntilIdle();
  // Esc takes back the step to the left, so the bounds are those confirmed earlier with Enter.
  EXPECT_EQ(window->GetBounds(), TRect(2, 1, 33, 10));
}

TEST_F(WindowTest, WindowCommandsFollowSelection) {
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  EXPECT_FALSE(TView::CommandEnabled(cmResize));
  TWindow* window = AddWindow(TRect(0, 0, 30, 8), "w");
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  EXPECT_TRUE(TView::CommandEnabled(cmZoom));
  EXPECT_TRUE(TView::CommandEnabled(cmNext));
  PushCommand(cmClose);
  app->RunUntilIdle();
  EXPECT_EQ(Desktop->current, nullptr);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  EXPECT_FALSE(TView::CommandEnabled(cmResize));
  (void)window;
}

TEST_F(WindowTest, NextBringsBackmostWindowForwardAndPrevSendsFrontToBack) {
  TWindow* a = AddWindow(TRect(0, 0, 30, 8), "a");
  TWindow* b = AddWindow(TRect(5, 2, 35, 10), "b");
  TWindow* c = AddWindow(TRect(10, 4, 40, 12), "c");
  PushCommand(cmNext);
  app->RunUntilIdle();
  // The order from the front was c, b, a. Next fetches the backmost each time: first a, c, b and
  // then b, a, c.
  EXPECT_EQ(Desktop->current, a);
  EXPECT_EQ(Desktop->First(), a);
  PushCommand(cmNext);
  app->RunUntilIdle();
  EXPECT_EQ(Desktop->current, b);
  PushCommand(cmPrev);
  app->RunUntilIdle();
  EXPECT_EQ(Desktop->current, a);
  // After cmPrev the order from the front is a, c, b. Subviews runs from the back, so b comes
  // before the other two windows.
  EXPECT_EQ(Desktop->Subviews()[1], b);
  (void)c;
}

TEST_F(WindowTest, TileAndCascadeArrangeTileableVisibleWindows) {
  TWindow* a = AddWindow(TRect(0, 0, 30, 8), "a");
  TWindow* b = AddWindow(TRect(5, 2, 35, 10), "b");
  TWindow* hidden = AddWindow(TRect(1, 1, 20, 8), "hidden");
  hidden->Hide();
  PushCommand(cmTile);
  app->RunUntilIdle();
  // Two windows: two columns over the whole desktop; the front one first.
  EXPECT_EQ(b->GetBounds(), TRect(0, 0, 40, 23));
  EXPECT_EQ(a->GetBounds(), TRect(40, 0, 80, 23));
  EXPECT_EQ(hidden->GetBounds(), TRect(1, 1, 20, 8));
  PushCommand(cmCascade);
  app->RunUntilIdle();
  // Cascading starts with the rearmost window at the origin and shifts the one in front by a cell
  // each way, while the right and bottom edges stay at the desktop's.
  EXPECT_EQ(a->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(b->GetBounds(), TRect(1, 1, 80, 23));
}

TEST_F(WindowTest, TileOfFiveWindowsFillsColumns) {
  std::vector<TWindow*> windows;
  for (int i = 0; i < 5; ++i) windows.push_back(AddWindow(TRect(i, i, 30 + i, 8 + i), "w"));
  // The 80 columns split at 80/3 = 26 and 160/3 = 53, and the 23 rows at 23/2 = 11. Windows are
  // placed from front to back, so the last one added comes first.
  Desktop->Tile(Desktop->GetExtent());
  // Three columns: the left one holds one window, the others two each.
  EXPECT_EQ(windows[4]->GetBounds(), TRect(0, 0, 26, 23));
  EXPECT_EQ(windows[3]->GetBounds(), TRect(26, 0, 53, 11));
  EXPECT_EQ(windows[2]->GetBounds(), TRect(26, 11, 53, 23));
  EXPECT_EQ(windows[0]->GetBounds(), TRect(53, 11, 80, 23));
}

TEST_F(WindowTest, TerminalResizeRelaysOutAndKeepsWindowsReachable) {
  TWindow* window = AddWindow(TRect(50, 10, 80, 20), "w");
  term.PushResize(40, 12);
  app->RunUntilIdle();
  EXPECT_EQ(app->GetBounds(), TRect(0, 0, 40, 12));
  EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, 40, 11));
  // The window scaled down would be smaller than its minimum: it keeps the
  // minimum and moves so that it still fits whole.
  TRect r = window->GetBounds();
  // Halving the desktop's width would make the window 15 columns wide, and 10 rows out of 23 would
  // shrink to about 4, both below the minimum of 16 by 6.
  EXPECT_EQ(r.Width(), 16);
  EXPECT_EQ(r.Height(), 6);
  EXPECT_LE(r.b.x, 40);
  // The limit is 10 and not 12, because the desktop has two rows fewer than the terminal.
  EXPECT_LE(r.b.y, 10);
  EXPECT_EQ(term.CharAt(0, 1), U'░');
  term.PushResize(100, 30);
  app->RunUntilIdle();
  EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, 100, 29));
  EXPECT_EQ(term.CharAt(0, 28), U'░');
  EXPECT_LE(window->GetBounds().b.y, 28);
  EXPECT_LE(window->GetBounds().b.x, 100);
}

TEST_F(WindowTest, TinyTerminalClipsWithoutFailing) {
  AddWindow(TRect(0, 0, 30, 8), "w");
  // Two rows leave the desktop no height at all. The key and the click are queued between the
  // resizes so that they are handled at these sizes.
  term.PushResize(3, 2);
  term.PushKey(kbF6);
  term.PushResize(1, 1);
  term.PushClick(0, 0);
  app->RunUntilIdle();
  term.PushResize(80, 25);
  app->RunUntilIdle();
  EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, 80, 24));
}

TEST_F(WindowTest, ZoomFillsDesktopAndComesBack) {
  TWindow* window = AddWindow(TRect(3, 3, 33, 11), "w");
  PushCommand(cmZoom);
  app->RunUntilIdle();
  EXPECT_EQ(window->GetBounds(), Desktop->GetExtent());
  // The zoomed window is 80 columns wide, which puts the middle of its zoom icon at column 76.
  term.PushClick(76, 1);  // "[↕]"
  app->RunUntilIdle();
  EXPECT_EQ(window->GetBounds(), TRect(3, 3, 33, 11));
  term.PushMouseDown(15, 4, mbLeftButton);
  term.PushMouseUp(15, 4);
  // The last argument marks the press as a double click, so the test does not depend on timing.
  term.PushMouseDown(15, 4, mbLeftButton, true);  // double click on the title
  term.PushMouseUp(15, 4);
  app->RunUntilIdle();
  EXPECT_EQ(window->GetBounds(), Desktop->GetExtent());
}

}  // namespace

namespace {

class SmallScreenTest : public AppFixture {};

TEST_F(SmallScreenTest, LargeCentredDialogStaysAtTopLeftAndKeepsItsSize) {
  term.PushResize(30, 10);
  app->RunUntilIdle();
  auto* dialog = new TWindow(TRect(0, 0, 40, 12), "dialog", wnNoNumber);
  dialog->options |= ofCentered;
  dialog->flags = wfMove | wfClose;
  // With no grow mode the dialog's edges do not follow the desktop when the terminal is resized.
  dialog->growMode = 0;
  Desktop->Insert(dialog);
  // Centring 40 by 12 on a desktop of 30 by 8 would give the origin (-5, -2); it is held at (0, 0)
  // so that the title and close icon stay in reach.
  EXPECT_EQ(dialog->GetBounds(), TRect(0, 0, 40, 12));
  term.PushResize(20, 8);
  app->RunUntilIdle();
  EXPECT_EQ(dialog->GetBounds(), TRect(0, 0, 40, 12));
  EXPECT_EQ(term.Text(0, 1, 6), "╔═[■]═");
}

}  // namespace
