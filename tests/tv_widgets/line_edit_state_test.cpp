#include <gtest/gtest.h>

#include "tv/widgets/line_edit_state.h"

TEST(LineEditState, InitialTextIsSelectedSoTypingReplacesIt) {
  LineEditState s(80);
  s.SetText("*.lsp");
  EXPECT_EQ(s.SelStart(), 0);
  EXPECT_EQ(s.SelEnd(), 5);
  EXPECT_TRUE(s.Type(U'a'));
  EXPECT_EQ(s.Text(), "a");
  EXPECT_EQ(s.Cursor(), 1);
  EXPECT_FALSE(s.HasSelection());
}

TEST(LineEditState, EditingKeys) {
  LineEditState s(80);
  s.SetText("hello world");
  s.MoveTo(5, false);
  s.Backspace();
  EXPECT_EQ(s.Text(), "hell world");
  s.DeleteChar();
  EXPECT_EQ(s.Text(), "hellworld");
  s.MoveTo(0, false);
  s.MoveTo(4, true);
  EXPECT_EQ(s.SelStart(), 0);
  EXPECT_EQ(s.SelEnd(), 4);
  s.MoveTo(2, true);  // shrinking from the anchor
  EXPECT_EQ(s.SelEnd(), 2);
  s.DeleteChar();
  EXPECT_EQ(s.Text(), "llworld");
  s.overwrite = true;
  s.Type(U'X');
  EXPECT_EQ(s.Text(), "Xlworld");
  s.DeleteToEnd();
  EXPECT_EQ(s.Text(), "X");
  s.DeleteAll();
  EXPECT_EQ(s.Text(), "");
  s.Backspace();  // nothing to delete is harmless
  s.DeleteChar();
  EXPECT_EQ(s.Cursor(), 0);
}

TEST(LineEditState, WordMovesAndSelection) {
  LineEditState s(80);
  s.SetText("one two  three");
  s.MoveTo(s.Length(), false);
  s.WordLeft(false);
  EXPECT_EQ(s.Cursor(), 9);
  s.WordLeft(true);
  EXPECT_EQ(s.Cursor(), 4);
  EXPECT_EQ(s.SelStart(), 4);
  EXPECT_EQ(s.SelEnd(), 9);
  s.MoveTo(0, false);
  s.WordRight(false);
  EXPECT_EQ(s.Cursor(), 4);
}

TEST(LineEditState, MaximumLengthCountsBytesAndCutsAtCharacters) {
  LineEditState s(4);
  s.SetText("abcdef");
  EXPECT_EQ(s.Text(), "abcd");
  s.MoveTo(4, false);
  EXPECT_FALSE(s.Type(U'x'));
  EXPECT_EQ(s.Text(), "abcd");
  s.SetText("aéé");  // 5 bytes: the second é does not fit
  EXPECT_EQ(s.Text(), "aé");
  s.MoveTo(3, false);
  EXPECT_TRUE(s.Type(U'z'));
  EXPECT_FALSE(s.Type(U'é'));
  s.SelectAll();
  EXPECT_TRUE(s.Type(U'é'));  // replacing the selection frees its room first
  EXPECT_EQ(s.Text(), "é");
}

TEST(LineEditState, ScrollsToKeepTheCursorVisible) {
  LineEditState s(80);
  s.SetText("0123456789abcdef");
  s.ScrollToCursor(5);
  EXPECT_EQ(s.FirstPos(), 12);
  EXPECT_EQ(s.Visible(5), "cdef");
  s.MoveTo(3, false);
  s.ScrollToCursor(5);
  EXPECT_EQ(s.FirstPos(), 3);
  EXPECT_EQ(s.Visible(5), "34567");

  // Replacing a long scrolled selection with one character shows that
  // character: the field scrolls back instead of hiding the text left of it.
  s.MoveTo(0, false);
  s.MoveTo(s.Length(), true);
  s.ScrollToCursor(5);
  ASSERT_TRUE(s.Type(U'Q'));
  s.ScrollToCursor(5);
  EXPECT_EQ(s.FirstPos(), 0);
  EXPECT_EQ(s.Visible(5), "Q");
  s.SetText("0123456789abcdef");
  s.ScrollToCursor(5);
  s.Backspace();  // the whole selection
  s.ScrollToCursor(5);
  EXPECT_EQ(s.FirstPos(), 0);
}

// Fields are measured in cells: a wide character takes two, and one that
// would cross the field's end is not shown in part; a combining mark takes
// none beside the character it is drawn on.
TEST(LineEditState, WideCharactersTakeTwoCellsOfTheFieldAndMarksNone) {
  struct Case {
    const char* text;
    int cursor;
    int firstPos;
    const char* visible;
    int cursorCell;  // the cursor's cell within the field
  };
  const Case cases[] = {
      {"漢字ab", 4, 0, "漢字ab", 6},   // 6 cells and the cursor cell after them fit in 7
      {"漢字漢字", 4, 1, "字漢字", 6},  // 8 cells: the first character scrolls out
      {"漢字漢字", 0, 0, "漢字漢", 0},  // the fourth would cross the end
      {"ab漢", 2, 0, "ab漢", 2},       // the cursor on a wide character shows it whole
      {"cafe\u0301 ok", 8, 1, "afe\u0301 ok", 6},  // 7 cells and the cursor's: one scrolls out
      {"\u0301ab", 3, 0, "\u0301ab", 3},           // a mark on nothing is drawn in a cell of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LineEditState s(80);
    s.SetText(c.text);
    s.MoveTo(c.cursor, false);
    s.ScrollToCursor(7);
    EXPECT_EQ(s.FirstPos(), c.firstPos);
    EXPECT_EQ(s.Visible(7), c.visible);
    EXPECT_EQ(s.CellsBetween(s.FirstPos(), s.Cursor()), c.cursorCell);
  }
  LineEditState s(80);
  s.SetText("a漢b");
  struct Click {
    int cell;
    int position;
  };
  for (Click click : {Click{0, 0}, Click{1, 1}, Click{2, 1}, Click{3, 2}, Click{9, 3}})
    EXPECT_EQ(s.PositionAtCell(click.cell), click.position) << click.cell;
  s.SetText("e\u0301x");
  EXPECT_EQ(s.PositionAtCell(1), 2);
}
