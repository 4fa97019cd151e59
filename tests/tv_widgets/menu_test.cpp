#include <gtest/gtest.h>

#include "widget_fixture.h"

namespace {
using Commands = std::vector<uint16_t>;
}  // namespace

TEST_F(WidgetTest, MenuBarDrawsItemsWithHighlightedLetters) {
  EXPECT_EQ(Trim(Row(0)), "  File  Tools  Execute  Window");
  EXPECT_EQ(Attr(0, 0), AppColor(apMenuNormal));
  EXPECT_EQ(Attr(2, 0), AppColor(apMenuNormal + 2));  // the F of File: shortcut colour
  EXPECT_EQ(Attr(3, 0), AppColor(apMenuNormal));
  EXPECT_EQ(Attr(20, 0), AppColor(apMenuNormal + 2));  // the t of Execute
}

TEST_F(WidgetTest, F10HighlightsTheBarAndDownOpensTheFirstMenu) {
  term.PushKey(kbF10);
  term.PushCheck([&] {
    EXPECT_EQ(Attr(1, 0), AppColor(apMenuNormal + 3));  // " File " selected
    EXPECT_EQ(Attr(2, 0), AppColor(apMenuNormal + 5));
    EXPECT_EQ(Trim(Row(1)).find("┌"), std::string::npos);  // nothing dropped down yet
  });
  term.PushKey(kbDown);
  term.PushCheck([&] {
    EXPECT_EQ(Text(0, 1, 19), " ┌───────────────┐ ");
    EXPECT_EQ(Text(0, 2, 19), " │ New           │ ");
    EXPECT_EQ(Text(0, 3, 19), " │ Open...    F3 │ ");
    EXPECT_EQ(Text(0, 7, 19), " ├───────────────┤ ");
    EXPECT_EQ(Text(0, 8, 19), " │ Change dir... │ ");
    EXPECT_EQ(Text(0, 10, 19), " │ Exit    Alt+X │ ");
    EXPECT_EQ(Text(0, 11, 19), " └───────────────┘ ");
    EXPECT_EQ(Attr(3, 2), AppColor(apMenuNormal + 5));  // "New" highlighted, N in the shortcut colour
    EXPECT_EQ(Attr(4, 2), AppColor(apMenuNormal + 3));
    EXPECT_EQ(Attr(3, 3), AppColor(apMenuNormal + 2));
    EXPECT_EQ(Attr(4, 3), AppColor(apMenuNormal));
    EXPECT_EQ(Attr(19, 2), kShadowAttr);  // the box casts a shadow
    EXPECT_EQ(Attr(2, 12), kShadowAttr);
  });
  term.PushKey(kbEsc);
  EXPECT_EQ(Run(), Commands{});
  EXPECT_EQ(Row(2).find("New"), std::string::npos);  // one Esc closed everything
  EXPECT_EQ(Attr(1, 0), AppColor(apMenuNormal));
}

// Every menu box, dropped from the bar or opened from another box, casts the
// shadow windows cast: two columns right of it from its second row down and
// the row below it from its third column on, the characters kept.
TEST_F(WidgetTest, DropDownAndNestedMenuBoxesCastShadows) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;  // open the box
  };
  const Case cases[] = {
      {"drop-down", {kbAltT}},
      {"nested", {kbAltT, 'm'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint16_t key : c.keys) term.PushKey(key);
    term.PushCheck([&] {
      TView* box = app->TopView();
      ASSERT_NE(box, app.get());
      TPoint a = box->MakeGlobal({0, 0});
      TPoint b = {a.x + box->size.x, a.y + box->size.y};
      for (int y = a.y + 1; y < b.y; ++y) {
        EXPECT_EQ(Attr(b.x, y), kShadowAttr) << y;
        EXPECT_EQ(Attr(b.x + 1, y), kShadowAttr) << y;
      }
      for (int x = a.x + 2; x < b.x + 2; ++x) EXPECT_EQ(Attr(x, b.y), kShadowAttr) << x;
      EXPECT_NE(Attr(b.x, a.y), kShadowAttr);      // none beside the top row
      EXPECT_NE(Attr(a.x + 1, b.y), kShadowAttr);  // nor under the first two columns
    });
    for (std::size_t i = 0; i < c.keys.size(); ++i) term.PushKey(kbEsc);
    term.PushKey(kbEsc);
    Run();
  }
}

TEST_F(WidgetTest, AltLetterOpensASubmenuAndEnterChoosesTheItem) {
  term.PushKey(kbAltT);
  term.PushCheck([&] {
    EXPECT_NE(Row(2).find("Alpha"), std::string::npos);
    EXPECT_NE(Row(2).find("Ctrl+A"), std::string::npos);
  });
  term.PushKey(kbDown);
  term.PushKey(kbEnter);
  EXPECT_EQ(Run(), Commands{cmBeta});
  EXPECT_EQ(Row(2).find("Alpha"), std::string::npos);
}

TEST_F(WidgetTest, HotLettersInsideABoxAndNestedSubmenus) {
  term.PushKey(kbAltT);
  term.PushKey('m');  // opens "More"
  term.PushCheck([&] {
    bool found = false;
    for (int y = 1; y < 12; ++y) found = found || Row(y).find("Gamma") != std::string::npos;
    EXPECT_TRUE(found);
  });
  term.PushKey('G');
  EXPECT_EQ(Run(), Commands{cmGamma});
}

TEST_F(WidgetTest, EscInANestedBoxClosesOnlyThatBox) {
  term.PushKey(kbAltT);
  term.PushKey('m');
  term.PushKey(kbEsc);
  term.PushCheck([&] { EXPECT_NE(Row(2).find("Alpha"), std::string::npos); });
  term.PushKey('a');
  EXPECT_EQ(Run(), Commands{cmAlpha});
}

TEST_F(WidgetTest, DisabledItemsAreDrawnDisabledAndCannotBeChosen) {
  term.PushKey(kbAltT);
  term.PushCheck([&] {
    // Row 5 holds "Disabled": drawn in the disabled colour.
    ASSERT_NE(Row(5).find("Disabled"), std::string::npos);
    EXPECT_EQ(Attr(int(Row(5).find("Disabled")) - 2, 5), AppColor(apMenuNormal + 1));
  });
  term.PushKey('d');      // its hot letter does nothing
  term.PushKey(kbUp);     // from Alpha up wraps to More, skipping nothing
  term.PushKey(kbUp);     // onto Disabled
  term.PushKey(kbEnter);  // refused
  term.PushKey(kbEsc);
  EXPECT_EQ(Run(), Commands{});
}

TEST_F(WidgetTest, LeftAndRightMoveBetweenOpenSubmenus) {
  term.PushKey(kbAltF);
  term.PushKey(kbRight);
  term.PushCheck([&] { EXPECT_NE(Row(2).find("Alpha"), std::string::npos); });
  term.PushKey(kbRight);
  term.PushCheck([&] { EXPECT_NE(Row(2).find("Run"), std::string::npos); });
  term.PushKey(kbLeft);
  term.PushKey(kbLeft);
  term.PushCheck([&] { EXPECT_NE(Row(2).find("New"), std::string::npos); });
  term.PushKey(kbAltT);  // another bar letter while a box is open
  term.PushCheck([&] { EXPECT_NE(Row(2).find("Alpha"), std::string::npos); });
  term.PushKey(kbEsc);
  EXPECT_EQ(Run(), Commands{});
}

TEST_F(WidgetTest, ItemKeysGiveCommandsDepthFirstAndSkipDisabledItems) {
  term.PushKey(kbCtrlA);     // Tools > Alpha
  term.PushKey(kbF9);        // disabled in both status line and menu: nothing
  term.PushKey(kbCtrlF5);    // cmResize disabled: the first enabled match, Output Window
  EXPECT_EQ(Run(), (Commands{cmAlpha, cmOutputWindow}));
}

TEST_F(WidgetTest, MouseOpensAMenuAndPicksAnItem) {
  term.PushClick(9, 0);  // " Tools "
  term.PushCheck([&] { EXPECT_NE(Row(2).find("Alpha"), std::string::npos); });
  int x = 10;
  term.PushClick(x, 3);  // Beta
  EXPECT_EQ(Run(), Commands{cmBeta});
  term.PushClick(2, 0);
  term.PushClick(70, 20);  // outside every menu: closes
  EXPECT_EQ(Run(), Commands{});
  EXPECT_EQ(Row(2).find("New"), std::string::npos);
}

TEST_F(WidgetTest, HelpContextFollowsTheHighlightedItem) {
  term.PushKey(kbAltT);
  term.PushCheck([&] {
    EXPECT_EQ(app->GetHelpCtx(), 100);
  });
  term.PushKey(kbDown);
  term.PushCheck([&] { EXPECT_EQ(app->GetHelpCtx(), 101); });
  term.PushKey(kbEsc);
  Run();
}

TEST_F(WidgetTest, MenuBarAndStatusLineFollowTheScreenSize) {
  term.PushResize(28, 12);
  Run();
  EXPECT_EQ(Trim(Row(0)), "  File  Tools  Execute");  // "Window" no longer fits
  EXPECT_EQ(Trim(Row(11)), " Alt-X Exit  F3 Open");
  term.PushKey(kbAltW);  // its drop-down still opens, moved left to fit the screen
  term.PushCheck([&] {
    EXPECT_EQ(term.CharAt(27, 1), U' ');
    EXPECT_EQ(term.CharAt(26, 1), U'┐');
    EXPECT_NE(Row(2).find("Tile"), std::string::npos);
  });
  term.PushKey(kbEsc);
  Run();
  term.PushResize(100, 30);
  Run();
  EXPECT_EQ(Trim(Row(0)), "  File  Tools  Execute  Window");
  EXPECT_EQ(Attr(99, 0), AppColor(apMenuNormal));
  EXPECT_EQ(Trim(Row(29)), " Alt-X Exit  F3 Open  F5 Execute  F9 Off");
}

TEST_F(WidgetTest, StatusLineCommandsCloseAnOpenMenuAndRun) {
  term.PushKey(kbAltT);
  term.PushKey('m');     // two levels open
  term.PushKey(kbF3);    // the status line's cmOpen
  EXPECT_EQ(Run(), Commands{cmOpen});
  EXPECT_EQ(Row(3).find("Beta"), std::string::npos);
}

TEST_F(WidgetTest, DraggingAlongTheBarSwitchesMenus) {
  term.PushMouseDown(3, 0);   // File
  term.PushMouseMove(9, 0);   // Tools
  term.PushMouseUp(9, 0);
  term.PushCheck([&] {
    EXPECT_NE(Row(2).find("Alpha"), std::string::npos);
    EXPECT_EQ(Row(2).find("New"), std::string::npos);
  });
  term.PushKey(kbEsc);
  EXPECT_EQ(Run(), Commands{});
}
