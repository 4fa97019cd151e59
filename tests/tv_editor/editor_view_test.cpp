#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "tv/core/commands.h"
#include "tv/core/palette.h"
#include "tv/editor/indicator.h"
#include "tv/editor/text_chars.h"
#include "tv/driver/shown_row.h"
#include "tv/driver/unicode.h"

namespace {

// Editor windows cover (0,0)-(80,20) of the desktop; the editor inside one
// starts at (kLeft, kTop) on the screen, and its window's bottom frame row is
// kBottom.
class EditorViewTest : public EditorTest {
 protected:
  EditorViewTest() {
    TPoint origin = Desktop->MakeGlobal({0, 0});
    kLeft = origin.x + 1;
    kTop = origin.y + 1;
    kBottom = origin.y + 19;
  }
  int kLeft = 0;
  int kTop = 0;
  int kBottom = 0;
};

TEST_F(EditorViewTest, ClipboardRoundTripBetweenWindows) {
  TFileEditor* first = EditorWith("^hello| world");
  Press({K(kbCtrlC)});
  EXPECT_EQ(Clipboard->SelectedText(), "hello");
  TFileEditor* second = EditorWith("say |!");
  Press({K(kbCtrlV)});
  EXPECT_EQ(Marked(*second), "say hello|!");

  first->owner->Select();
  Run();
  first->SetSelect(5, 11);
  Press({K(kbCtrlX)});
  EXPECT_EQ(Marked(*first), "hello|");
  EXPECT_EQ(Clipboard->SelectedText(), " world");

  second->owner->Select();
  Run();
  second->SetSelect(0, 3);  // a paste replaces the selection
  terminal.pushEvent(CommandEvent(cmPaste));
  Run();
  EXPECT_EQ(Marked(*second), " world| hello!");
  Press({K(kbCtrlZ)});
  EXPECT_EQ(second->GetText(), "say hello!");
}

TEST_F(EditorViewTest, MenuCommandsReachTheFocusedEditor) {
  TFileEditor* editor = EditorWith("^abc|def");
  terminal.pushEvent(CommandEvent(cmCopy));
  terminal.pushEvent(CommandEvent(cmClear));
  Run();
  EXPECT_EQ(Marked(*editor), "|def");
  terminal.pushEvent(CommandEvent(cmPaste));
  terminal.pushEvent(CommandEvent(cmPaste));
  Run();
  EXPECT_EQ(Marked(*editor), "abcabc|def");
  terminal.pushEvent(CommandEvent(cmUndo));
  Run();
  EXPECT_EQ(Marked(*editor), "abc|def");
}

TEST_F(EditorViewTest, CommandsFollowFocusSelectionAndClipboard) {
  auto enabled = [](std::uint16_t command) { return TView::CommandEnabled(command); };
  TFileEditor* editor = EditorWith("ab|c");
  for (std::uint16_t command : {cmFind, cmReplace, cmSearchAgain, cmSave, cmSaveAs})
    EXPECT_TRUE(enabled(command)) << command;
  for (std::uint16_t command : {cmCut, cmCopy, cmClear, cmPaste, cmUndo}) EXPECT_FALSE(enabled(command)) << command;

  Press({S(kbLeft)});
  EXPECT_TRUE(enabled(cmCut));
  EXPECT_TRUE(enabled(cmCopy));
  EXPECT_TRUE(enabled(cmClear));
  Press({K(kbCtrlC)});
  EXPECT_TRUE(enabled(cmPaste));
  Press({K(kbRight)});
  EXPECT_FALSE(enabled(cmCopy));
  Press({T("x")});
  EXPECT_TRUE(enabled(cmUndo));

  // Another window takes the focus: its state counts; with no editor
  // focused everything is off.
  TFileEditor* other = EditorWith("plain");
  EXPECT_FALSE(enabled(cmUndo));
  EXPECT_TRUE(enabled(cmPaste));
  other->owner->Hide();
  editor->owner->Hide();
  Run();
  for (std::uint16_t command :
       {cmCut, cmCopy, cmClear, cmPaste, cmUndo, cmFind, cmReplace, cmSearchAgain, cmSave, cmSaveAs})
    EXPECT_FALSE(enabled(command)) << command;
}

TEST_F(EditorViewTest, MouseClickDragAndDoubleClick) {
  TFileEditor* editor = EditorWith("(defun square (x)\n  (* x x))\n");
  terminal.pushClick(kLeft + 5, kTop + 1);
  Run();
  EXPECT_EQ(Marked(*editor), "(defun square (x)\n  (* |x x))\n");
  terminal.pushDrag({kLeft + 1, kTop}, {kLeft + 4, kTop + 1});
  Run();
  EXPECT_EQ(Marked(*editor), "(^defun square (x)\n  (*| x x))\n");
  terminal.pushMouseDown(kLeft + 9, kTop, mbLeftButton, false);
  terminal.pushMouseUp(kLeft + 9, kTop);
  terminal.pushMouseDown(kLeft + 9, kTop, mbLeftButton, true);
  terminal.pushMouseUp(kLeft + 9, kTop);
  Run();
  EXPECT_EQ(Marked(*editor), "(defun ^square| (x)\n  (* x x))\n");
  terminal.pushClick(kLeft + 40, kTop + 10);  // below the text: the last line
  Run();
  EXPECT_EQ(editor->CursorPos(), editor->TextSize());
}

// A drag that leaves the view selects up to the edge the mouse is past, and
// scrolls only as the view's auto-repeat moves it: the cursor never lands
// on a line the user cannot see.
TEST_F(EditorViewTest, DragPastTheViewEdgeKeepsTheCursorInView) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
  TFileEditor* editor = EditorWith("|" + text);
  terminal.pushMouseDown(kLeft + 2, kTop);
  terminal.pushMouseMove(kLeft + 2, kBottom + 3);
  terminal.pushMouseUp(kLeft + 2, kBottom + 3);
  Run();
  const long line = static_cast<long>(editor->CursorLine()) - 1;
  EXPECT_GE(line, editor->delta.y);
  EXPECT_LT(line, editor->delta.y + editor->size.y);
  EXPECT_EQ(editor->SelectedText().substr(0, 4), "ne 0");
}

// Wide characters reach the terminal in their own cells: whole where the
// view shows both halves, '?' where a view in front or the view's edge cuts
// one, and the row never shifts.
TEST_F(EditorViewTest, WideCharactersKeepTheirColumnsOnTheTerminal) {
  auto columns = [](char32_t ch) { return ch >= 0x3000 && ch <= 0x9FFF ? 2 : 1; };
  static int (*const kColumns)(char32_t) = +columns;
  auto printed = [&](int y) {
    std::string out;
    for (const TCell& cell : ShownRow(terminal.screen().row(y), terminal.screen().width(), kColumns))
      if (cell.ch != kCoveredCell) AppendUtf8(out, cell.ch);
    return out;
  };
  TFileEditor* editor = EditorWith("a日本語b|\nx");
  std::u32string row = DecodeUtf8(printed(kTop));
  EXPECT_EQ(row.substr(kLeft, 5), U"a日本語b");
  EXPECT_EQ(row.size(), 80u - 3u);  // three wide characters: three cells fewer

  // A window in front covering the second half of 本.
  OpenWindow("", TRect(kLeft + 4 - Desktop->MakeGlobal({0, 0}).x, 0, 60, 10));
  row = DecodeUtf8(printed(kTop));
  EXPECT_EQ(row.substr(kLeft, 3), U"a日?");
  EXPECT_EQ(row.size(), 80u - 1u);
  editor->owner->Select();
  Run();

  // Scrolled two columns right: 日 loses its first half at the left edge.
  for (int i = 0; i < 2; ++i) terminal.pushClick(kLeft + 76, kBottom);  // the right arrow
  Run();
  ASSERT_EQ(editor->delta.x, 2);
  row = DecodeUtf8(printed(kTop));
  EXPECT_EQ(row.substr(kLeft, 4), U" 本語b");
  EXPECT_EQ(row.size(), 80u - 2u);
}

// The wheel scrolls the editor under the mouse by three lines, over its text
// or its scroll bar, without moving the cursor and without taking the focus
// from the window in front.
TEST_F(EditorViewTest, WheelScrollsTheEditorUnderTheMouse) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
  TFileEditor* back = EditorWith("|" + text);
  auto* front = OpenWindow("", TRect(40, 0, 80, 10));
  ASSERT_EQ(Desktop->current, front);
  const std::size_t cursor = back->CursorPos();

  terminal.pushWheel(kLeft + 3, kTop + 12, mwDown);
  Run();
  EXPECT_EQ(back->delta.y, 3);
  EXPECT_EQ(terminal.text(kLeft, kTop, 6), "line 3");
  EXPECT_EQ(back->CursorPos(), cursor);
  EXPECT_EQ(Desktop->current, front);
  EXPECT_EQ(front->editor->delta.y, 0);

  terminal.pushWheel(kLeft + 78, kTop + 15, mwDown);  // over the scroll bar
  terminal.pushWheel(kLeft + 3, kTop + 12, mwDown);
  Run();
  EXPECT_EQ(back->delta.y, 9);
  terminal.pushWheel(kLeft + 3, kTop + 12, mwUp);
  Run();
  EXPECT_EQ(back->delta.y, 6);
  for (int i = 0; i < 5; ++i) terminal.pushWheel(kLeft + 3, kTop + 12, mwUp);
  Run();
  EXPECT_EQ(back->delta.y, 0);  // stops at the top
  EXPECT_EQ(Desktop->current, front);
}

// The vertical scroll bar ends where the last line reaches the bottom row:
// dragging its thumb to the end shows the end of the text, not an empty view.
TEST_F(EditorViewTest, ScrollBarEndShowsTheLastPageOfText) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
  TFileEditor* editor = EditorWith("|" + text);
  const int bar = kLeft + 78;
  terminal.pushMouseDown(bar, kTop + 1);
  terminal.pushMouseMove(bar, kTop + 16);
  terminal.pushMouseUp(bar, kTop + 16);
  Run();
  EXPECT_EQ(editor->delta.y, 101 - 18);
  EXPECT_EQ(terminal.text(kLeft, kTop + 16, 7), "line 99");
  for (int i = 0; i < 5; ++i) terminal.pushClick(bar, kTop + 17);  // the down arrow
  Run();
  EXPECT_EQ(editor->delta.y, 101 - 18);

  // A taller window shows more of the text above rather than empty rows.
  Press({K(kbCtrlEnd)});
  terminal.pushEvent(CommandEvent(cmZoom));
  Run();
  EXPECT_EQ(editor->delta.y, 101 - editor->size.y);
}

TEST_F(EditorViewTest, DrawsTabsSpecialBytesSelectionAndMatchingParens) {
  TFileEditor* editor = EditorWith("a\tb\xFF\r!\n(x (y))|");
  EXPECT_EQ(terminal.text(kLeft, kTop, 14), "a       b�␍!  ");
  const std::uint8_t normal = terminal.attrAt(kLeft, kTop);
  EXPECT_NE(terminal.attrAt(kLeft + 9, kTop), normal);   // the invalid byte
  EXPECT_NE(terminal.attrAt(kLeft + 10, kTop), normal);  // the lone CR
  // The cursor is just after the last ")": it and the first "(" light up.
  const std::uint8_t paren = terminal.attrAt(kLeft + 6, kTop + 1);
  EXPECT_NE(paren, normal);
  EXPECT_EQ(terminal.attrAt(kLeft, kTop + 1), paren);
  EXPECT_EQ(terminal.attrAt(kLeft + 3, kTop + 1), normal);
  EXPECT_EQ(terminal.cursor(), (TPoint{kLeft + 7, kTop + 1}));

  editor->SetSelect(0, 3);
  Run();
  const std::uint8_t selected = terminal.attrAt(kLeft, kTop);
  EXPECT_NE(selected, normal);
  EXPECT_EQ(terminal.attrAt(kLeft + 7, kTop), selected);  // the tab's last cell
  EXPECT_EQ(terminal.attrAt(kLeft + 8, kTop), selected);
  EXPECT_EQ(terminal.attrAt(kLeft + 11, kTop), normal);
}

TEST_F(EditorViewTest, ScrollsToKeepTheCursorVisible) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
  TFileEditor* editor = EditorWith("|" + text);
  Press({K(kbPgDn), K(kbPgDn)});
  EXPECT_EQ(editor->CursorLine(), 35u);  // 18 rows: a page is 17 lines
  Press({K(kbCtrlPgDn)});
  EXPECT_EQ(editor->CursorLine(), 101u);
  EXPECT_EQ(terminal.text(kLeft, kTop + 16, 7), "line 99");
  EXPECT_EQ(editor->delta.y, 101 - 18);
  std::string wide(200, 'w');
  editor->SetText(wide);
  Press({K(kbEnd)});
  EXPECT_EQ(editor->delta.x, 200 - 78 + 1);
  EXPECT_EQ(terminal.cursor(), (TPoint{kLeft + 77, kTop}));
}

// Large line and column numbers show whole: the indicator widens over the
// horizontal scroll bar, never past the frame's resize corner, and gives the
// room back once the numbers are short again.
TEST_F(EditorViewTest, IndicatorShowsLargeNumbersWhole) {
  struct Case {
    const char* name;
    int windowWidth;
    std::size_t line;
    std::size_t column;
    const char* shown;
  };
  const Case cases[] = {
      {"five-digit column", 80, 1, 12345, " 1:12345 "},
      {"six-digit column", 80, 1, 123456, " 1:123456 "},
      {"seven-digit line and column", 80, 1000000, 1234567, " 1000000:1234567 "},
      {"narrowest window", 24, 1000000, 1234567, " 1000000:1234567 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditWindow* window = OpenWindow("", TRect(0, 0, c.windowWidth, 20));
    TFileEditor* editor = window->editor;
    // Tabs reach large columns with a short line.
    std::size_t tabs = (c.column - 1) / tv::kTabWidth;
    editor->SetText(std::string(c.line - 1, '\n') + std::string(tabs, '\t') +
                    std::string(c.column - 1 - tabs * tv::kTabWidth, 'x'));
    Press({K(kbCtrlPgDn)});
    ASSERT_EQ(editor->CursorLine(), c.line);
    ASSERT_EQ(editor->CursorColumn(), c.column);
    const int left = kLeft - 1;
    const int right = left + c.windowWidth - 1;
    std::string frameRow = terminal.text(left, kBottom, c.windowWidth);
    EXPECT_NE(frameRow.find(c.shown), std::string::npos) << frameRow;
    EXPECT_EQ(terminal.text(right - 1, kBottom, 2), "─┘") << frameRow;  // the resize corner stays
    int end = left + 2 + TIndicator::WidthFor(c.line, c.column);
    if (end + 2 < right - 1) {
      EXPECT_EQ(terminal.text(end, kBottom, 3), "══◄") << frameRow;  // the scroll bar starts after a gap
    }

    // Shrinking the window to its narrowest keeps the indicator inside the
    // frame; growing it back gives the scroll bar its room after the gap.
    TRect wide = window->GetBounds();
    window->Locate(TRect(wide.a.x, wide.a.y, wide.a.x + 24, wide.b.y));
    Run();
    frameRow = terminal.text(left, kBottom, 24);
    EXPECT_EQ(terminal.text(left + 22, kBottom, 2), "─┘") << frameRow;
    EXPECT_NE(frameRow.find(std::to_string(c.column)), std::string::npos) << frameRow;
    window->Locate(wide);
    Run();
    frameRow = terminal.text(left, kBottom, c.windowWidth);
    EXPECT_NE(frameRow.find(c.shown), std::string::npos) << frameRow;
    if (end + 2 < right - 1) {
      EXPECT_EQ(terminal.text(end, kBottom, 3), "══◄") << frameRow;
    }

    Press({K(kbCtrlPgUp)});
    frameRow = terminal.text(left, kBottom, c.windowWidth);
    EXPECT_NE(frameRow.find("═ 1:1 ═"), std::string::npos) << frameRow;
    EXPECT_EQ(terminal.text(left + 18, kBottom, 1), "◄") << frameRow;  // the scroll bar has its room back
  }
}

// Numbers too long even for the narrowest window's bottom row: the blanks
// around them go first, the line number and the colon stay, and nothing is
// drawn over the resize corner.
TEST_F(EditorViewTest, IndicatorInTheNarrowestWindowKeepsToTheFrame) {
  TEditWindow* window = OpenWindow("", TRect(0, 0, 24, 20));
  TIndicator* indicator = nullptr;
  for (TView* view : window->Subviews())
    if (auto* found = dynamic_cast<TIndicator*>(view)) indicator = found;
  ASSERT_NE(indicator, nullptr);
  indicator->SetValue(1234567890, 1234567890, true);
  Run();
  const int left = kLeft - 1;
  std::string frameRow = terminal.text(left, kBottom, 24);
  EXPECT_EQ(frameRow, "╚═*1234567890:12345678─┘") << frameRow;
  indicator->SetValue(12345, 678, true);
  Run();
  EXPECT_EQ(terminal.text(left, kBottom, 24), "╚═*═ 12345:678 ═══◄■▒►─┘");  // the scroll bar back in its place
}

TEST_F(EditorViewTest, WindowTitleIndicatorAndClipboardWindow) {
  TEditWindow* window = OpenWindow();
  EXPECT_EQ(window->GetTitle(40), "Untitled");
  EXPECT_EQ(clipboardWindow->GetTitle(40), "Clipboard");
  EXPECT_NE(terminal.rowText(kTop - 1).find(" Untitled "), std::string::npos);
  std::string bottom = terminal.rowText(kBottom);
  EXPECT_NE(bottom.find(" 1:1 "), std::string::npos) << bottom;
  EXPECT_EQ(bottom.find('*'), std::string::npos);
  Press({T("ab"), K(kbEnter), T("c")});
  bottom = terminal.rowText(kBottom);
  EXPECT_NE(bottom.find(" 2:2 "), std::string::npos) << bottom;
  EXPECT_NE(bottom.find('*'), std::string::npos) << bottom;

  clipboardWindow->Show();
  clipboardWindow->Select();
  Run();
  terminal.pushEvent(CommandEvent(cmClose));
  Run();
  EXPECT_FALSE(clipboardWindow->GetState(sfVisible));
  EXPECT_EQ(clipboardWindow->owner, Desktop);
}

}  // namespace

namespace {

TEST_F(EditorViewTest, OutputInsertionsFollowOnAndUndoTogether) {
  TFileEditor* editor = EditorWith("old ^sel|");
  EXPECT_TRUE(editor->InsertText("3"));  // replaces the selection
  EXPECT_TRUE(editor->InsertText("\r\n"));
  EXPECT_TRUE(editor->InsertText("(A B)"));
  EXPECT_EQ(Marked(*editor), "old 3\r\n(A B)|");
  EXPECT_EQ(terminal.text(kLeft, kTop + 1, 5), "(A B)");  // drawn without an event
  Press({K(kbCtrlZ)});
  EXPECT_EQ(editor->GetText(), "old sel");
  Press({K(kbCtrlR), K(kbLeft)});
  EXPECT_TRUE(editor->InsertText("!"));  // after a cursor move: a new step
  Press({K(kbCtrlZ)});
  EXPECT_EQ(editor->GetText(), "old 3\r\n(A B)");
}

}  // namespace

namespace {

TEST_F(EditorViewTest, ClosingTheLastEditorDisablesItsCommands) {
  EditorWith("^abc|");
  Press({K(kbCtrlC)});
  ASSERT_TRUE(TView::CommandEnabled(cmCut));
  terminal.pushEvent(CommandEvent(cmClose));
  Run();
  for (std::uint16_t command : {cmCut, cmCopy, cmPaste, cmClear, cmFind, cmSave, cmSaveAs})
    EXPECT_FALSE(TView::CommandEnabled(command)) << command;
}

TEST_F(EditorViewTest, ScrollBarScrollsTheText) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "row " + std::to_string(i) + "\n";
  TFileEditor* editor = EditorWith("|" + text);
  TPoint downArrow = editor->owner->MakeGlobal({79, 18});
  terminal.pushClick(downArrow.x, downArrow.y);
  terminal.pushClick(downArrow.x, downArrow.y);
  Run();
  EXPECT_EQ(editor->delta.y, 2);
  EXPECT_EQ(terminal.text(kLeft, kTop, 5), "row 2");
  EXPECT_EQ(editor->CursorLine(), 1u);  // the cursor stays where it was
}

}  // namespace

namespace {

TEST_F(EditorViewTest, ZoomGrowsTheEditorAndKeepsTheFrameParts) {
  TEditWindow* window = OpenWindow("", TRect(0, 0, 40, 10));
  window->editor->SetText("text");
  terminal.pushEvent(CommandEvent(cmZoom));
  Run();
  EXPECT_EQ(window->size, Desktop->size);
  EXPECT_EQ(window->editor->size, (TPoint{window->size.x - 2, window->size.y - 2}));
  std::string bottom = terminal.rowText(window->MakeGlobal({0, window->size.y - 1}).y);
  EXPECT_NE(bottom.find(" 1:1 "), std::string::npos) << bottom;
  EXPECT_NE(bottom.find("◄"), std::string::npos) << bottom;
}

}  // namespace

namespace {

// A combining mark is drawn on the character before it and moves, measures
// and deletes with it; one with nothing to sit on shows on a dotted circle.
TEST_F(EditorViewTest, CombiningMarksJoinTheCharacterBeforeThem) {
  TFileEditor* editor = EditorWith("|e\u0301x \u65E5\u0301\u672C\n\u0301a");
  EXPECT_EQ(terminal.text(kLeft, kTop, 8), "e\u0301x \u65E5\u0301 \u672C  ");
  EXPECT_EQ(terminal.text(kLeft, kTop + 1, 2), "\u25CC\u0301a");
  const std::uint8_t normal = terminal.attrAt(kLeft, kTop);
  EXPECT_NE(terminal.attrAt(kLeft, kTop + 1), normal);  // the lone mark is special
  Press({K(kbRight)});
  EXPECT_EQ(Marked(*editor), "e\u0301|x \u65E5\u0301\u672C\n\u0301a");
  EXPECT_EQ(terminal.cursor(), (TPoint{kLeft + 1, kTop}));
  Press({K(kbEnd)});
  EXPECT_EQ(terminal.cursor(), (TPoint{kLeft + 7, kTop}));
  Press({K(kbLeft), K(kbBack)});  // deletes 日 with its mark
  EXPECT_EQ(Marked(*editor), "e\u0301x |\u672C\n\u0301a");
  EXPECT_EQ(terminal.cursor(), (TPoint{kLeft + 3, kTop}));
}

TEST_F(EditorViewTest, SelectionEndsNeverSplitACharacter) {
  // a 日 z CR LF b, then e with two combining marks and !
  TFileEditor* editor = EditorWith("|a\xE6\x97\xA5z\r\nbe\xCC\x81\xCC\xA3!");
  struct Case {
    std::size_t asked, got;
  };
  const Case cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 4}, {6, 5}, {7, 7}, {8, 8}, {9, 8}, {10, 8}, {11, 8}, {12, 8}, {13, 13}, {99, 14}};
  for (const Case& c : cases) {
    editor->SetSelect(c.asked, c.asked);
    EXPECT_EQ(editor->CursorPos(), c.got) << c.asked;
  }
}

}  // namespace
