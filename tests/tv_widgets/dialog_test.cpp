/*
 * Tests dialogs and their controls: data exchange, focus, hot keys, mouse, history lists and
 * drawing. Most tests queue keys, clicks and checks on the terminal and then call ExecuteDialog,
 * which works through them, returns the command that closed the dialog and exchanges data with a
 * record. That record is packed and follows the insertion order of the controls that hold data.
 * Fixed screen positions rely on the dialog being centred on the desktop. Tests that call the
 * dialog's methods directly, without executing it, delete it themselves.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tv/widgets/button.h"
#include "tv/widgets/cluster.h"
#include "tv/widgets/dialog.h"
#include "tv/widgets/history.h"
#include "tv/widgets/history_store.h"
#include "tv/widgets/input_line.h"
#include "tv/widgets/label.h"
#include "tv/widgets/static_text.h"
#include "widget_fixture.h"

namespace {

// The data of the test dialog, in control order, without padding.
#pragma pack(push, 1)
struct FindRecord {
  // The input line's limit of 80 plus a terminator; a different limit in MakeFindDialog must
  // change this size too.
  char text[81];
  // One bit for each check box, the first box being bit 0.
  uint16_t options;
  // The index of the chosen radio button, counted from 0.
  uint16_t direction;
};
#pragma pack(pop)

// Plain pointers into one dialog, for the tests to look at. The controls go with the dialog, so
// only `dialog` is ever deleted.
struct FindDialog {
  TDialog* dialog;
  TInputLine* input;
  TCheckBoxes* boxes;
  TRadioButtons* radios;
  TButton* ok;
  TButton* cancel;
};

// A dialog laid out like the environment's Find dialog, plus radio buttons.
FindDialog MakeFindDialog() {
  FindDialog d{};
  d.dialog = new TDialog(TRect(0, 0, 38, 14), "Find");
  // Centring makes the origin (0, 0) above irrelevant; the rectangle gives just the size, 38 by
  // 14.
  d.dialog->options |= ofCentered;
  // Insertion order decides both the Tab order and the record layout: text, boxes, radios. The
  // label and the history button add no bytes, so the data size is 81 + 2 + 2 = 85.
  d.input = new TInputLine(TRect(3, 3, 32, 4), 80);
  d.dialog->Insert(d.input);
  d.dialog->Insert(new TLabel(TRect(2, 2, 15, 3), "~T~ext to find", d.input));
  d.dialog->Insert(new THistory(TRect(32, 3, 35, 4), d.input, 10));
  d.boxes = new TCheckBoxes(TRect(3, 5, 35, 7), NewSItem("~C~ase sensitive", NewSItem("~W~hole words only")));
  d.dialog->Insert(d.boxes);
  d.radios = new TRadioButtons(TRect(3, 8, 35, 10), NewSItem("~F~orward", NewSItem("~B~ackward")));
  d.dialog->Insert(d.radios);
  d.ok = new TButton(TRect(14, 11, 24, 13), "O~K~", cmOK, bfDefault);
  d.dialog->Insert(d.ok);
  d.cancel = new TButton(TRect(26, 11, 36, 13), "Cancel", cmCancel, bfNormal);
  d.dialog->Insert(d.cancel);
  // Puts the focus on the input line, where the tests start typing.
  d.dialog->SelectNext(false);
  return d;
}

// The record starts zeroed and at most 80 bytes are copied, so the text stays terminated.
FindRecord Record(const char* text, uint16_t options, uint16_t direction = 0) {
  FindRecord r{};
  std::strncpy(r.text, text, sizeof r.text - 1);
  r.options = options;
  r.direction = direction;
  return r;
}

class DialogTest : public WidgetTest {
 protected:
  // History lists outlive the dialogs that fill them; entries from an earlier test would upset the
  // counts here.
  void SetUp() override {
    WidgetTest::SetUp();
    ClearHistory();
  }
  uint16_t Execute(FindDialog d, FindRecord& data) { return app->ExecuteDialog(d.dialog, &data); }
};

}  // namespace

TEST_F(DialogTest, DataSizeMatchesTheRecordAndDataRoundTrips) {
  FindDialog d = MakeFindDialog();
  EXPECT_EQ(d.dialog->DataSize(), sizeof(FindRecord));
  FindRecord in = Record("needle", 0x0002, 1);
  d.dialog->SetData(&in);
  EXPECT_EQ(d.input->Text(), "needle");
  EXPECT_EQ(d.boxes->value, 0x0002);
  EXPECT_EQ(d.radios->value, 1);
  FindRecord out{};
  // Filling the record with a non-zero pattern exposes any field, or text terminator, that GetData
  // fails to write.
  std::memset(&out, 0x55, sizeof out);
  d.dialog->GetData(&out);
  EXPECT_STREQ(out.text, "needle");
  // Unary plus makes an int copy. The packed fields lie at the odd offsets 81 and 83, and the
  // macro takes its arguments by reference.
  EXPECT_EQ(+out.options, 0x0002);
  EXPECT_EQ(+out.direction, 1);
  delete d.dialog;
}

TEST_F(DialogTest, TypingReplacesTheInitialTextAndEnterReturnsTheData) {
  FindRecord data = Record("old", 0);
  FindDialog d = MakeFindDialog();
  // Queued before any typing, so it sees the initial text. Column 0 of the field is kept for the
  // scroll arrow, so the text starts at column 1, and column 4 is the first cell after "old".
  term.PushCheck([&] {
    TPoint at = d.input->MakeGlobal({1, 0});
    EXPECT_EQ(Text(at.x, at.y, 4), "old ");
    EXPECT_EQ(Attr(at.x, at.y), AppColor(apGrayDialog + 19));  // selected
    EXPECT_EQ(Attr(at.x + 3, at.y), AppColor(apGrayDialog + 18));
  });
  // The initial text is selected, so the first character typed replaces all of it.
  term.PushText("new text");
  term.PushKey(kbTab);
  term.PushText(" ");  // Case sensitive on
  term.PushKey(kbDown);
  term.PushText(" ");  // Whole words on
  term.PushKey(kbTab);
  // Moving inside radio buttons also chooses the item, so no space is needed as it is for the
  // check boxes.
  term.PushKey(kbDown);  // radio: Backward
  // The radio buttons have the focus, so Enter presses the default button, OK.
  term.PushKey(kbEnter);
  EXPECT_EQ(app->ExecuteDialog(d.dialog, &data), cmOK);
  EXPECT_STREQ(data.text, "new text");
  EXPECT_EQ(+data.options, 0x0003);
  EXPECT_EQ(+data.direction, 1);
}

TEST_F(DialogTest, EscCancelsAndLeavesTheDataAlone) {
  FindRecord data = Record("keep", 1);
  term.PushText("changed");
  // The typed text reached only the input line; the record is not written when the dialog is
  // cancelled.
  term.PushKey(kbEsc);
  EXPECT_EQ(app->ExecuteDialog(MakeFindDialog().dialog, &data), cmCancel);
  EXPECT_STREQ(data.text, "keep");
  EXPECT_EQ(+data.options, 1);
}

TEST_F(DialogTest, TabOrderFollowsInsertionAndWraps) {
  FindDialog d = MakeFindDialog();
  EXPECT_EQ(d.dialog->current, d.input);
  // The label and the history button were inserted too, but Tab passes over them.
  const TView* order[] = {d.boxes, d.radios, d.ok, d.cancel, d.input};
  for (const TView* expected : order) {
    TEvent tab;
    tab.what = evKeyDown;
    tab.keyDown.keyCode = kbTab;
    d.dialog->HandleEvent(tab);
    EXPECT_EQ(d.dialog->current, expected);
  }
  TEvent back;
  back.what = evKeyDown;
  back.keyDown.keyCode = kbShiftTab;
  d.dialog->HandleEvent(back);
  // Shift-Tab from the first control wraps round to the last.
  EXPECT_EQ(d.dialog->current, d.cancel);
  delete d.dialog;
}

TEST_F(DialogTest, HotKeysOfLabelsButtonsAndClusters) {
  FindRecord data = Record("", 0);
  term.PushKey(kbTab);     // onto the check boxes
  term.PushText("w");      // a plain letter presses the focused cluster's item
  term.PushKey(kbAltC);    // Alt+letter from anywhere
  term.PushKey(kbAltT);    // the label focuses the input line
  term.PushText("x");      // typed into the line, not taken as a hot key
  term.PushKey(kbAltK);    // the OK button
  EXPECT_EQ(app->ExecuteDialog(MakeFindDialog().dialog, &data), cmOK);
  EXPECT_STREQ(data.text, "x");
  // "w" set bit 1 and Alt-C set bit 0, giving 3.
  EXPECT_EQ(+data.options, 0x0003);
}

TEST_F(DialogTest, FocusedButtonTakesTheDefaultRole) {
  FindRecord data = Record("", 0);
  for (int i = 0; i < 4; ++i) term.PushKey(kbTab);  // input -> boxes -> radios -> OK -> Cancel
  // Cancel has the focus, so Enter presses it although OK was created as the default button.
  term.PushKey(kbEnter);
  EXPECT_EQ(app->ExecuteDialog(MakeFindDialog().dialog, &data), cmCancel);
}

TEST_F(DialogTest, DrawsTheClassicDialogLook) {
  FindRecord data = Record("abc", 1);
  term.PushCheck([&] {
    // 38x14 centred on the desktop (rows 1..23): columns 21..58, rows 5..18.
    EXPECT_NE(Row(5).find(" Find "), std::string::npos);
    // A point in the dialog is shifted by (21, 5) on the screen: (80 - 38) / 2 = 21, and (23 - 14)
    // / 2 = 4 below the desktop's first row, 1. The history button at (32, 3) is therefore found
    // at (53, 8), and OK at (14, 11) at (35, 16).
    EXPECT_EQ(term.CharAt(21, 5), U'╔');
    EXPECT_EQ(Attr(22, 6) >> 4, 0x7);  // light grey interior
    EXPECT_EQ(Text(24, 7, 14), "Text to find  ");
    EXPECT_EQ(Attr(25, 7), AppColor(apGrayDialog + 7));     // label lit: its line is focused
    EXPECT_EQ(Attr(24, 7), AppColor(apGrayDialog + 8));     // its hot letter
    EXPECT_EQ(Text(53, 8, 3), "▐↓▌");
    EXPECT_EQ(Text(24, 10, 20), " [X] Case sensitive ");
    EXPECT_EQ(Text(24, 11, 22), " [ ] Whole words only ");
    EXPECT_EQ(Text(24, 13, 12), " (•) Forward");
    EXPECT_EQ(Text(35, 16, 10), "   OK    ▄");
    EXPECT_EQ(Text(35, 17, 10), " ▀▀▀▀▀▀▀▀▀");
    EXPECT_EQ(Attr(35, 16), AppColor(apGrayDialog + 10));  // default button
    EXPECT_EQ(Attr(39, 16), AppColor(apGrayDialog + 13));  // its hot letter
    EXPECT_EQ(Attr(44, 16), AppColor(apGrayDialog + 14));  // shadow
    EXPECT_EQ(Text(47, 16, 10), " Cancel  ▄");
    EXPECT_EQ(Attr(47, 16), AppColor(apGrayDialog + 9));
  });
  term.PushKey(kbEsc);
  app->ExecuteDialog(MakeFindDialog().dialog, &data);
}

TEST_F(DialogTest, HistoryListsAreSharedByIdAndFillTheLine) {
  FindRecord data = Record("first", 0);
  // Accepting the dialog adds the line's text to history list 10.
  term.PushKey(kbEnter);
  app->ExecuteDialog(MakeFindDialog().dialog, &data);
  data = Record("second", 0);
  term.PushKey(kbEnter);
  app->ExecuteDialog(MakeFindDialog().dialog, &data);
  ASSERT_EQ(HistoryCount(10), 2);
  // The newest entry comes first.
  EXPECT_EQ(HistoryStr(10, 0), "second");

  data = Record("", 0);
  term.PushKey(kbDown);  // opens the list below the line
  term.PushCheck([&] {
    bool listed = false;
    // Scans a band of rows, since the exact place of the list is not what is being tested.
    for (int y = 6; y < 14; ++y) listed = listed || Row(y).find("second") != std::string::npos;
    EXPECT_TRUE(listed);
  });
  // The list opens on the newest entry, "second", so one step down reaches "first".
  term.PushKey(kbDown);   // onto "first"
  term.PushKey(kbEnter);  // copied into the line
  term.PushKey(kbEnter);  // and the dialog accepted
  EXPECT_EQ(app->ExecuteDialog(MakeFindDialog().dialog, &data), cmOK);
  EXPECT_STREQ(data.text, "first");

  data = Record("", 0);
  term.PushClick(54, 8);  // the history button
  // Closes only the list; the dialog stays open and takes the Enter that follows.
  term.PushKey(kbEsc);    // leaves the line as it was
  term.PushKey(kbEnter);
  EXPECT_EQ(app->ExecuteDialog(MakeFindDialog().dialog, &data), cmOK);
  EXPECT_STREQ(data.text, "");
}

TEST_F(DialogTest, InputLineScrollsAndKeepsToItsMaximum) {
  TDialog* dialog = new TDialog(TRect(0, 0, 20, 5), "T");
  auto* input = new TInputLine(TRect(2, 2, 12, 3), 12);  // 8 visible characters
  dialog->Insert(input);
  dialog->Insert(new TButton(TRect(13, 2, 19, 4), "O~K~", cmOK, bfDefault));
  dialog->SelectNext(false);
  char data[13] = "";
  term.PushText("abcdefghijklmnop");  // only 12 fit
  term.PushCheck([&] {
    TPoint at = input->MakeGlobal({0, 0});
    EXPECT_EQ(term.CharAt(at.x, at.y), U'◄');
    // The field shows 8 cells and one must stay free for the cursor, so 7 of the 12 characters are
    // visible, "f" to "l". The cursor stands at 1 + 7 = 8.
    EXPECT_EQ(Text(at.x + 1, at.y, 8), "fghijkl ");  // room for the cursor after the text
    EXPECT_EQ(term.Cursor().x, at.x + 8);
  });
  term.PushKey(kbHome);
  term.PushCheck([&] {
    TPoint at = input->MakeGlobal({0, 0});
    // Back at the start, the left arrow is gone and a right arrow shows that more text follows.
    EXPECT_EQ(Text(at.x, at.y, 10), " abcdefgh►");
  });
  term.PushKey(kbEnter);
  EXPECT_EQ(app->ExecuteDialog(dialog, data), cmOK);
  EXPECT_STREQ(data, "abcdefghijkl");
}

TEST_F(DialogTest, InputLineShowsWideCharactersWithTheCursorAfterThem) {
  TDialog* dialog = new TDialog(TRect(0, 0, 20, 5), "T");
  auto* input = new TInputLine(TRect(2, 2, 12, 3), 40);  // 8 cells of text
  dialog->Insert(input);
  dialog->Insert(new TButton(TRect(13, 2, 19, 4), "O~K~", cmOK, bfDefault));
  dialog->SelectNext(false);
  char data[41] = "";
  term.PushText("漢字ab");
  term.PushCheck([&] {
    TPoint at = input->MakeGlobal({0, 0});
    // The second cell of a wide character reads as a space here, so two wide and two narrow
    // characters take six cells.
    EXPECT_EQ(Text(at.x + 1, at.y, 8), "漢 字 ab  ");
    EXPECT_EQ(term.Cursor().x, at.x + 7);  // after the six cells of text
  });
  term.PushText("漢");  // 8 cells and the cursor's: the field scrolls by one character
  term.PushCheck([&] {
    TPoint at = input->MakeGlobal({0, 0});
    EXPECT_EQ(term.CharAt(at.x, at.y), U'◄');
    // Scrolling by one character frees two cells at once: six cells of text remain and the cursor
    // is again at 1 + 6 = 7.
    EXPECT_EQ(Text(at.x + 1, at.y, 8), "字 ab漢   ");
    EXPECT_EQ(term.Cursor().x, at.x + 7);
  });
  term.PushKey(kbHome);
  term.PushKey(kbRight, kbShift);
  term.PushCheck([&] {
    TPoint at = input->MakeGlobal({0, 0});
    EXPECT_EQ(term.Cursor().x, at.x + 3);  // past the two cells of the first character
    EXPECT_NE(term.AttrAt(at.x + 2, at.y), term.AttrAt(at.x + 3, at.y));  // both cells selected
    EXPECT_EQ(term.AttrAt(at.x + 1, at.y), term.AttrAt(at.x + 2, at.y));
  });
  term.PushKey(kbEnter);
  EXPECT_EQ(app->ExecuteDialog(dialog, data), cmOK);
  EXPECT_STREQ(data, "漢字ab漢");
}

TEST_F(DialogTest, MouseClicksPressButtonsAndToggleBoxes) {
  FindRecord data = Record("", 0);
  // Screen (26, 11) is (5, 6) in the dialog, on the second row of the check boxes, so bit 1 is
  // set.
  term.PushClick(26, 11);  // " [ ] Whole words only" row 11: the item
  term.PushClick(38, 16);  // OK
  EXPECT_EQ(app->ExecuteDialog(MakeFindDialog().dialog, &data), cmOK);
  EXPECT_EQ(+data.options, 0x0002);
  data = Record("", 0);
  term.PushMouseDown(38, 16);
  term.PushMouseMove(60, 20);  // released away from the button: not pressed
  term.PushMouseUp(60, 20);
  // Had the button been pressed, the dialog would already have closed with cmOK before this Esc.
  term.PushKey(kbEsc);
  EXPECT_EQ(app->ExecuteDialog(MakeFindDialog().dialog, &data), cmCancel);
}

TEST(StaticText, BreaksLinesCentresAndCuts) {
  MemoryTerminal term(20, 4);
  TGroup group(TRect(0, 0, 20, 4));
  group.AttachScreen(&term.Screen());
  // The group belongs to no application, so the screen is attached by hand and the group marked
  // exposed before it is drawn.
  group.state |= sfExposed;
  // The leading \x03 centres its line: 8 letters in 20 cells leave 6 on each side. The view is
  // three rows high, so the fourth line is cut off.
  auto* text = new TStaticText(TRect(0, 0, 20, 3), "\x03Krelvane\nleft line\nthird\nfourth is cut");
  group.Insert(text);
  group.Redraw();
  EXPECT_EQ(term.RowText(0), "      Krelvane      ");
  EXPECT_EQ(term.RowText(1), "left line           ");
  EXPECT_EQ(term.RowText(2), "third               ");
}

TEST_F(DialogTest, ClustersLayOutColumnsAndMoveBetweenThem) {
  TDialog* dialog = new TDialog(TRect(0, 0, 50, 8), "Cols");
  // Two rows high, so four items fill two columns from top to bottom: One and Two, then Three and
  // Four, with indexes 0 to 3.
  auto* radios = new TRadioButtons(TRect(2, 2, 48, 4),
                                   NewSItem("~O~ne", NewSItem("~T~wo", NewSItem("T~h~ree", NewSItem("~F~our")))));
  dialog->Insert(radios);
  dialog->Insert(new TButton(TRect(2, 5, 12, 7), "O~K~", cmOK, bfDefault));
  dialog->SelectNext(false);
  // The radio buttons are the only control with data, so the whole record is one 16-bit value.
  uint16_t value = 0;
  term.PushCheck([&] {
    TPoint at = radios->MakeGlobal({0, 0});
    // Each column is as wide as its longest text plus six cells.
    EXPECT_EQ(Text(at.x, at.y, 20), " (•) One  ( ) Three ");
    EXPECT_EQ(Text(at.x, at.y + 1, 20), " ( ) Two  ( ) Four  ");
  });
  // Right moves by a column of two items, from index 0 to 2, and Down then goes to 3.
  term.PushKey(kbRight);  // One -> Three
  term.PushKey(kbDown);   // Three -> Four
  term.PushKey(kbEnter);
  EXPECT_EQ(app->ExecuteDialog(dialog, &value), cmOK);
  EXPECT_EQ(value, 3);
}

TEST_F(DialogTest, ButtonsOfDisabledCommandsCannotBePressed) {
  TDialog* dialog = new TDialog(TRect(0, 0, 40, 8), "Disabled");
  auto* off = new TButton(TRect(2, 2, 14, 4), "~O~ff", cmDisabledOne, bfNormal);
  dialog->Insert(off);
  dialog->Insert(new TButton(TRect(16, 2, 28, 4), "Cancel", cmCancel, bfDefault));
  // The button is disabled as soon as it is in the dialog, before anything runs.
  EXPECT_TRUE(off->state & sfDisabled);
  term.PushCheck([&] {
    TPoint at = off->MakeGlobal({4, 0});
    EXPECT_EQ(Attr(at.x, at.y), AppColor(apGrayDialog + 12));  // button disabled colour
  });
  term.PushKey(kbAltO);
  term.PushClick(4, 3);  // the dialog sits at the desktop's corner: screen (2, 3) is the button
  term.PushKey(kbEsc);
  // Neither Alt-O nor the click closed the dialog, so the result comes from Esc. The dialog has no
  // data controls, so there is no record to pass.
  EXPECT_EQ(app->ExecuteDialog(dialog, nullptr), cmCancel);
}

TEST_F(DialogTest, InputLineMouseSelection) {
  FindDialog d = MakeFindDialog();
  FindRecord data = Record("hello world", 0);
  // The dialog is centred: its text starts at screen column 25 of row 8.
  term.PushMouseDown(27, 8);
  // Columns 27 and 32 less the text start at 25 give the positions 2 and 7, which select "llo w".
  // Deleting that from "hello world" leaves "he" and "orld".
  term.PushMouseMove(32, 8);
  term.PushMouseUp(32, 8);
  term.PushCheck([&] {
    EXPECT_EQ(d.input->edit.SelStart(), 2);
    EXPECT_EQ(d.input->edit.SelEnd(), 7);
  });
  term.PushKey(kbDel);
  term.PushKey(kbEnter);
  EXPECT_EQ(app->ExecuteDialog(d.dialog, &data), cmOK);
  EXPECT_STREQ(data.text, "heorld");
}
