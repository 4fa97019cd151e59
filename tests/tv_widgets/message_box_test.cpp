/*
 * Tests message texts, then runs message boxes and a dialog against scripted input. MessageBox and
 * ExecView return only when the box closes, so each test first queues its keys, pastes and checks
 * in the terminal and then makes the call, which works through the queue in order. A queued check
 * therefore sees the screen while the box is up, and an answer has to be queued before the call or
 * the box would have nothing to close it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tv/widgets/button.h"
#include "tv/widgets/cluster.h"
#include "tv/widgets/dialog.h"
#include "tv/widgets/message_box.h"
#include "widget_fixture.h"

namespace {

// The rows of the screen that hold `text`.
int RowOf(const MemoryTerminal& term, const std::string& text) {
  // Searches from the top, so the first matching row wins; -1 means that no row has the text.
  for (int y = 0; y < term.height(); ++y)
    if (term.rowText(y).find(text) != std::string::npos) return y;
  return -1;
}

}  // namespace

TEST(FormatMessage, InsertsParametersLiterally) {
  // An inserted parameter is not scanned again, so the %s inside the path stays as it is.
  EXPECT_EQ(FormatMessage("Error reading file %s.", {"/tmp/a%sb.lsp"}), "Error reading file /tmp/a%sb.lsp.");
  EXPECT_EQ(FormatMessage("%s has been modified. Save?", {"x"}), "x has been modified. Save?");
  EXPECT_EQ(FormatMessage("100%% of %s", {}), "100% of ");
  // Only %s takes a parameter: %d is copied and leaves "a" for the %s, the lone % at the end is
  // kept, and the spare "b" is dropped. In the line above, a %s without a parameter becomes
  // nothing.
  EXPECT_EQ(FormatMessage("%d %s %", {"a", "b"}), "%d a %");
}

TEST_F(WidgetTest, MessageBoxTitlesButtonsAndResults) {
  struct Case {
    uint16_t options;
    const char* title;
    std::vector<std::string> buttons;
    uint16_t key;  // pressed to close the box
    uint16_t result;
  };
  // The same Yes/No/Cancel box appears twice to show that a plain hot letter picks its button and
  // that Enter picks the first one.
  const Case cases[] = {
      {mfError | mfOKButton, "Error", {"OK"}, kbEnter, cmOK},
      {mfInformation | mfYesNoCancel, "Information", {"Yes", "No", "Cancel"}, 'n', cmNo},
      {mfInformation | mfYesNoCancel, "Information", {"Yes", "No", "Cancel"}, kbEnter, cmYes},
      {mfConfirmation | mfOKCancel, "Confirm", {"OK", "Cancel"}, kbEsc, cmCancel},
      {mfWarning | mfYesButton | mfNoButton, "Warning", {"Yes", "No"}, kbAltY, cmYes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Queued ahead of the key, because the key closes the box and the check needs it on the
    // screen.
    term.pushCheck([&] {
      int titleRow = RowOf(term, std::string(" ") + c.title + " ");
      ASSERT_GE(titleRow, 0);
      int textRow = RowOf(term, "Save untitled file?");
      EXPECT_EQ(textRow, titleRow + 2);
      int buttonRow = titleRow + 6;
      size_t last = 0;
      for (const std::string& button : c.buttons) {
        // Searching from the previous button's column also proves the order from left to right.
        size_t at = term.rowText(buttonRow).find(button, last);
        EXPECT_NE(at, std::string::npos) << button;
        last = at;
      }
    });
    // Codes below 0x100 in the table are characters and go in as text; the rest are key codes.
    if (c.key < 0x100)
      term.pushText(std::string(1, static_cast<char>(c.key)));
    else
      term.pushKey(c.key);
    EXPECT_EQ(MessageBox("Save untitled file?", c.options), c.result);
  }
}

TEST_F(WidgetTest, MessageBoxIsCentredAndGrowsForLongTexts) {
  term.pushCheck([&] {
    int title = RowOf(term, " Error ");
    // The desktop has 23 rows from screen row 1 and the box has 9, so the title is in row 1 + 7 =
    // 8. A width of 40 on 80 columns gives columns 20 to 59.
    EXPECT_EQ(title, 1 + (23 - 9) / 2);
    EXPECT_EQ(term.charAt(20, title), U'╔');
    EXPECT_EQ(term.charAt(59, title), U'╗');
  });
  term.pushKey(kbEnter);
  MessageBox("Not enough memory for this operation.", mfError | mfOKButton);

  const std::string longName(150, 'n');
  term.pushCheck([&] {
    int title = RowOf(term, " Error ");
    ASSERT_GE(title, 0);
    // 150 characters at 35 a line, after "Error reading file": every part shows.
    EXPECT_GE(RowOf(term, "nnn."), title + 2);
    // At 35 a line the name alone needs five lines, but a short box has its button only four rows
    // below the first line of text, so the box must have grown for OK to come after the end.
    int okRow = RowOf(term, " OK ");
    EXPECT_GT(okRow, RowOf(term, "nnn."));
  });
  term.pushKey(kbEnter);
  EXPECT_EQ(MessageBox("Error reading file %s.", {longName}, mfError | mfOKButton), cmOK);
}

TEST_F(WidgetTest, MessageBoxRectUsesTheGivenBounds) {
  term.pushCheck([&] {
    // Desktop rows start at screen row 1.
    EXPECT_EQ(term.charAt(20, 15), U'╔');
    EXPECT_NE(term.rowText(15).find(" Information "), std::string::npos);
    EXPECT_NE(term.rowText(17).find("Replace this occurence?"), std::string::npos);
    // The right and bottom bounds are exclusive: 60 makes column 59 the last, and 21 makes desktop
    // row 20 the last, which is screen row 21.
    EXPECT_EQ(term.charAt(59, 21), U'╝');
  });
  term.pushText("y");
  EXPECT_EQ(MessageBoxRect(TRect(20, 14, 60, 21), "Replace this occurence?", mfInformation | mfYesNoCancel), cmYes);
}

// Keys typed before a box showed, and pastes (typed in as keys when no view
// takes them whole), answer nothing: the box stays up until the Esc that
// comes after them.
TEST_F(WidgetTest, NeitherTypedAheadKeysNorAPasteAnswerAMessageBox) {
  struct Case {
    const char* name;
    uint16_t options;
    std::vector<uint16_t> typedAhead;
    const char* pasted;
  };
  const Case cases[] = {
      {"typed-ahead letter", mfInformation | mfYesNoCancel, {'n'}, nullptr},
      {"typed-ahead Enter", mfInformation | mfYesNoCancel, {kbEnter}, nullptr},
      {"typed-ahead Alt+Y", mfWarning | mfYesButton | mfNoButton | mfCancelButton, {kbAltY}, nullptr},
      {"pasted hot key", mfInformation | mfYesNoCancel, {}, "banana"},
      {"pasted space on the focused button", mfInformation | mfYesNoCancel, {}, " yes"},
      {"pasted OK", mfConfirmation | mfOKCancel, {}, "ok\rk "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint16_t key : c.typedAhead) term.pushKey(key);
    // Marks the keys queued so far as typed before the box showed, so it has to stand between them
    // and the paste.
    term.markTypedAhead();
    if (c.pasted != nullptr) term.pushPaste(c.pasted);
    bool stillUp = false;
    // Runs after the paste and before Esc, so it tells a box that ignored the input from one that
    // had already closed.
    term.pushCheck([&] { stillUp = RowOf(term, "Save untitled file?") >= 0; });
    term.pushKey(kbEsc);
    EXPECT_EQ(MessageBox("Save untitled file?", c.options), cmCancel);
    EXPECT_TRUE(stillUp);
  }
  // What comes after the box showed still answers it.
  term.pushKey('y');
  term.markTypedAhead();
  term.pushText("n");
  EXPECT_EQ(MessageBox("Save untitled file?", mfInformation | mfYesNoCancel), cmNo);
}

TEST_F(WidgetTest, APasteIntoADialogPressesNoButtonAndPicksNoCheckBox) {
  auto* dialog = new TDialog(TRect(0, 0, 40, 10), "Paste");
  auto* boxes = new TCheckBoxes(TRect(2, 2, 30, 4), NewSItem("~C~ase sensitive", NewSItem("~W~hole words")));
  dialog->Insert(boxes);
  dialog->Insert(new TButton(TRect(2, 6, 12, 8), "~G~o", cmOK, bfDefault));
  dialog->Insert(new TButton(TRect(14, 6, 24, 8), "Cancel", cmCancel, bfNormal));
  // The paste is tried with the focus on two different views, since its space would act on the
  // focused one, while c, w and g are hot letters of the check boxes and the Go button.
  for (TView* focused : {static_cast<TView*>(boxes), dialog->Subviews()[2]}) {
    focused->Select();
    term.pushPaste(" cwg");
    term.pushKey(kbEsc);
    EXPECT_EQ(Desktop->ExecView(dialog), cmCancel);
    EXPECT_EQ(boxes->value, 0);
  }
  // ExecView leaves the dialog alive, which lets the loop run it twice and read the boxes
  // afterwards; the test has to delete it.
  delete dialog;
}
