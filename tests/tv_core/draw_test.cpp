/*
 * Checks what views put on the screen, cell by cell, as characters and attributes of an 80x25
 * terminal in memory. Window bounds are relative to the desktop, which starts at screen row 1, so
 * a window's row y is read at y + 1. Tests that add or zoom windows run the application until idle
 * before they read the screen; the last test draws into a plain buffer with no application.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "tv/core/desktop.h"
#include "tv/core/frame.h"
#include "tv/core/group.h"
#include "tv/core/scroll_bar.h"

namespace {

class DrawTest : public AppFixture {};

TEST_F(DrawTest, DesktopShowsPatternBetweenTopAndBottomRows) {
  EXPECT_EQ(term.RowText(1), std::string(80 * 0, ' ') + [] {
    std::string row;
    for (int i = 0; i < 80; ++i) row += "░";
    return row;
  }());
  EXPECT_EQ(term.AttrAt(0, 1), 0x71);
  EXPECT_EQ(term.AttrAt(79, 23), 0x71);
  EXPECT_EQ(term.CharAt(0, 0), U' ');
  EXPECT_EQ(term.CharAt(0, 24), U' ');
}

TEST_F(DrawTest, ActiveWindowHasDoubleFrameWithIconsAndTitle) {
  AddWindow(TRect(0, 0, 30, 8), "notes.lsp", 1);
  app->RunUntilIdle();
  // Desktop row 0 is screen row 1.
  EXPECT_EQ(term.Text(0, 1, 30), "╔═[■]════ notes.lsp ═══1═[↑]═╗");
  EXPECT_EQ(term.Text(0, 2, 30), "║                            ║");
  EXPECT_EQ(term.Text(0, 8, 30), "╚═══════════════════════════─┘");
  EXPECT_EQ(term.AttrAt(0, 1), 0x1F);   // active frame: white on blue
  EXPECT_EQ(term.AttrAt(3, 1), 0x1A);   // close icon: bright green
  EXPECT_EQ(term.AttrAt(10, 1), 0x1F);  // title
  // Shadow: two columns right, one row below, characters kept, darkened.
  EXPECT_EQ(term.CharAt(30, 2), U'░');
  EXPECT_EQ(term.AttrAt(30, 2), kShadowAttr);
  EXPECT_EQ(term.AttrAt(31, 8), kShadowAttr);
  EXPECT_EQ(term.AttrAt(2, 9), kShadowAttr);
  // These two cells lie just outside the shadow, which starts two columns in from the window's
  // left edge and one row below its top, so both still show the desktop's own attribute.
  EXPECT_EQ(term.AttrAt(1, 9), 0x71);
  EXPECT_EQ(term.AttrAt(30, 1), 0x71);
}

TEST_F(DrawTest, InactiveWindowHasSingleFrameWithoutIcons) {
  // The window added last is the active one, so the first loses its double frame and icons.
  AddWindow(TRect(0, 0, 30, 8), "back");
  AddWindow(TRect(40, 0, 70, 8), "front");
  app->RunUntilIdle();
  EXPECT_EQ(term.Text(0, 1, 30), "┌─────────── back ───────────┐");
  EXPECT_EQ(term.AttrAt(0, 1), 0x17);
  EXPECT_EQ(term.Text(0, 8, 30), "└────────────────────────────┘");
  EXPECT_EQ(term.Text(40, 1, 6), "╔═[■]═");
}

TEST_F(DrawTest, FrontWindowHidesWhatIsBehindIt) {
  TWindow* back = AddWindow(TRect(0, 0, 30, 8), "back");
  AddWindow(TRect(10, 2, 40, 10), "front");
  app->RunUntilIdle();
  // Redrawing the back window must not paint over the front one.
  back->DrawView();
  // The front window covers columns 10 to 39 from screen row 3 on; left of it the back window's
  // border and nine blanks remain.
  EXPECT_EQ(term.Text(10, 3, 6), "╔═[■]═");
  EXPECT_EQ(term.Text(0, 3, 10), "│         ");
}

TEST_F(DrawTest, TitleTooLongKeepsItsEnd) {
  AddWindow(TRect(0, 0, 24, 6), "/a/very/long/path/name.lsp");
  app->RunUntilIdle();
  // In 24 columns the title gets 10, so the 26-character path is cut at the front to "…" and its
  // last 9 characters.
  EXPECT_EQ(term.Text(0, 1, 24), "╔═[■]═ …/name.lsp ═[↑]═╗");
}

TEST_F(DrawTest, ZoomedWindowShowsRestoreIcon) {
  TWindow* window = AddWindow(TRect(0, 0, 30, 8), "w");
  window->Zoom();
  app->RunUntilIdle();
  EXPECT_EQ(term.Text(75, 1, 5), "[↕]═╗");
  window->Zoom();
  app->RunUntilIdle();
  EXPECT_EQ(window->GetBounds(), TRect(0, 0, 30, 8));
}

TEST_F(DrawTest, PaletteVariantsGiveDifferentAttributes) {
  EXPECT_EQ(StandardAppPalette(apColor).size(), kAppPaletteSize);
  EXPECT_EQ(StandardAppPalette(apBlackWhite).size(), kAppPaletteSize);
  EXPECT_EQ(StandardAppPalette(apMonochrome).size(), kAppPaletteSize);
  const uint8_t colorHelp[] = {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E};
  const uint8_t monoHelp[] = {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(StandardAppPalette(apColor)[128 + i], colorHelp[i]) << i;
    EXPECT_EQ(StandardAppPalette(apBlackWhite)[128 + i], monoHelp[i]) << i;
    EXPECT_EQ(StandardAppPalette(apMonochrome)[128 + i], monoHelp[i]) << i;
  }
  AppPalette = apBlackWhite;
  app->DrawView();
  EXPECT_EQ(term.AttrAt(0, 1), 0x70);
  AppPalette = apColor;
}

TEST_F(DrawTest, ColourIndexOutsidePaletteGivesErrorAttribute) {
  TWindow* window = AddWindow(TRect(0, 0, 30, 8), "w");
  EXPECT_EQ(window->MapColor(19), kErrorAttr);  // one past its 18 entries
  EXPECT_EQ(window->MapColor(0), kErrorAttr);
  // Each byte is mapped on its own: 05 to 1A, the close icon's attribute, and 03 to 1F, the active
  // frame's.
  EXPECT_EQ(window->frame->GetColor(0x0503), 0x1A1F);
}

TEST(ScreenBufferTest, GroupWithAttachedBufferDrawsWithoutApplication) {
  TScreenBuffer screen(10, 3);
  TGroup root(TRect(0, 0, 10, 3));
  root.AttachScreen(&screen);
  auto* bar = new TScrollBar(TRect(0, 0, 10, 1));
  // The two arrows leave cells 1 to 8 for the thumb: in the range 0 to 10, value 0 puts it in cell
  // 1 and value 10 in cell 8.
  bar->SetParams(0, 0, 10, 5, 1);
  root.Insert(bar);
  root.DrawView();
  std::string row;
  for (int x = 0; x < 10; ++x) AppendUtf8(row, screen.at(x, 0).ch);
  EXPECT_EQ(row, "◄■▒▒▒▒▒▒▒►");
  // No DrawView follows, so the bar has to redraw itself when its value changes.
  bar->SetValue(10);
  row.clear();
  for (int x = 0; x < 10; ++x) AppendUtf8(row, screen.at(x, 0).ch);
  EXPECT_EQ(row, "◄▒▒▒▒▒▒▒■►");
}

}  // namespace
