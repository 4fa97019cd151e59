#include <gtest/gtest.h>

#include "tv/widgets/status_line.h"
#include "widget_fixture.h"

namespace {
using Commands = std::vector<uint16_t>;
}  // namespace

TEST_F(WidgetTest, StatusLineShowsItsKeysButNotTheHiddenOnes) {
  EXPECT_EQ(Trim(Row(24)), " Alt-X Exit  F3 Open  F5 Execute  F9 Off");
  EXPECT_EQ(Attr(0, 24), AppColor(apStatusNormal));
  EXPECT_EQ(Attr(1, 24), AppColor(apStatusShortcut));  // "Alt-X" highlighted
  EXPECT_EQ(Attr(6, 24), AppColor(apStatusNormal));
  const int off = static_cast<int>(Row(24).find("Off"));
  EXPECT_EQ(Attr(off, 24), AppColor(apStatusDisabled));  // its command is disabled
  EXPECT_EQ(Attr(79, 24), AppColor(apStatusNormal));
}

TEST_F(WidgetTest, StatusKeysWinOverMenuKeysAndHiddenKeysWork) {
  term.PushKey(kbF5);  // status line: cmRun (the menu would also give cmRun)
  term.PushKey(kbF3);  // status line: cmOpen
  term.PushKey(kbF9);  // disabled everywhere
  term.PushKey(kbF10);
  term.PushKey(kbEsc);  // F10 opened the bar (hidden key cmMenu); Esc closes it
  EXPECT_EQ(Run(), (Commands{cmRun, cmOpen}));
  TView::EnableCommand(cmDisabledOne);
  term.PushKey(kbF9);
  EXPECT_EQ(Run(), Commands{cmDisabledOne});
}

TEST_F(WidgetTest, StatusLineClickGivesTheCommandOnRelease) {
  term.PushClick(14, 24);  // " F3 Open "
  EXPECT_EQ(Run(), Commands{cmOpen});
  term.PushMouseDown(14, 24);
  term.PushMouseMove(60, 24);  // released away from every item
  term.PushMouseUp(60, 24);
  EXPECT_EQ(Run(), Commands{});
  term.PushClick(14, 24, mbRightButton);  // any button
  EXPECT_EQ(Run(), Commands{cmOpen});
}

TEST_F(WidgetTest, StatusLineHintFollowsTheHelpContext) {
  term.PushKey(kbAltT);  // "Alpha" highlighted: context 100 has a hint
  term.PushCheck([&] {
    app->Idle();
    EXPECT_NE(Row(24).find("│ First tool"), std::string::npos);
  });
  term.PushKey(kbDown);
  term.PushCheck([&] {
    app->Idle();
    EXPECT_EQ(Row(24).find("First tool"), std::string::npos);
  });
  term.PushKey(kbEsc);
  Run();
}

TEST(StatusLine, DefinitionChosenByHelpContext) {
  MemoryTerminal term(40, 3);
  TStatusLine line(TRect(0, 2, 40, 3), NewStatusDef(0, 9, NewStatusKey("~F1~ Help", kbF1, cmHelp),
                                         NewStatusDef(10, 0xFFFF, NewStatusKey("~Esc~ Close", kbEsc, cmClose))));
  line.Update(12);
  ASSERT_NE(line.Items(), nullptr);
  EXPECT_EQ(line.Items()->text, "~Esc~ Close");
  line.Update(3);
  EXPECT_EQ(line.Items()->text, "~F1~ Help");
  TEvent key;
  key.what = evKeyDown;
  key.keyDown.keyCode = kbEsc;
  line.HandleEvent(key);
  EXPECT_EQ(key.what, evKeyDown);  // Esc belongs to the other definition
  key.keyDown.keyCode = kbF1;
  line.HandleEvent(key);
  EXPECT_EQ(key.what, evCommand);
  EXPECT_EQ(key.message.command, cmHelp);
}
