#include <gtest/gtest.h>

#include <string>

#include "ide/error_mark.h"
#include "tests/ide/ide_fixture.h"
#include "tv/driver/keys.h"

namespace {

class ErrorMarkTest : public IdeFixture {
 protected:
  // Screen cells of the editor window `window` (at its origin) from `from`
  // to `to` in its first text line that are drawn in the error colour.
  int MarkedCellsOnFirstLines(TEditWindow* window) {
    int marked = 0;
    TPoint origin = window->editor->MakeGlobal(TPoint{0, 0});
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < window->editor->size.x; ++x) {
        if (terminal_->AttrAt(origin.x + x, origin.y + y) == TEditor::kErrorMarkColor) ++marked;
      }
    }
    return marked;
  }
};

// Each kind of error: where the mark goes (byte offsets in the editor) and
// where F8 puts the cursor. The selection need not start at the text's start.
TEST_F(ErrorMarkTest, EachKindOfErrorMarksItsPlaceAndF8GoesThere) {
  struct Case {
    const char* text;
    std::size_t selectFrom;
    std::size_t from, to, cursor;
    const char* errorLine;
  };
  const Case cases[] = {
      {"(+ 1 2)\n(NO-SUCH 6)\n(+ 3 4)\n", 0, 8, 19, 8, "Error 4: Message 4"},
      {"(SETQ A 1)\n(+ 1 2)\n'(CAR)\n(NO-SUCH A)\n", 11, 26, 37, 26, "Error 4: Message 4"},
      {"(+ 1 2)\n  )\n(+ 3 4)\n", 0, 10, 11, 11, "Error 2: Message 2"},
      {"(+ 1 2)\n(LIST 1 2", 0, 8, 17, 17, "Error 1: Message 1"},
      {"(PRINC \"abc", 0, 0, 11, 11, "Error 3: Message 3"},
      {"(LIST 1 2", 0, 0, 9, 9, "Error 1: Message 1"},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    app_->OutputWindow()->editor->SetText("");
    TEditWindow* window = NewEditorWith(c.text);
    window->editor->SetSelect(c.selectFrom, window->editor->TextSize());
    Press(kbF5);
    TEditor* editor = window->editor;
    ASSERT_TRUE(editor->HasErrorMark()) << OutputText();
    EXPECT_EQ(editor->ErrorMarkFrom(), c.from);
    EXPECT_EQ(editor->ErrorMarkTo(), c.to);
    EXPECT_GT(MarkedCellsOnFirstLines(window), 0) << Screen();
    // The error line is written exactly as without the mark.
    const std::string output = OutputText();
    EXPECT_EQ(output.substr(output.rfind("Error")), std::string(c.errorLine) + "\r\n");
    EXPECT_NE(Row(24).find(kGoToErrorHint), std::string::npos) << Row(24);
    // From another window, F8 comes back and puts the cursor at the error.
    app_->OutputWindow()->Select();
    Press(kbGoToError);
    EXPECT_EQ(Desktop->current, window);
    EXPECT_EQ(editor->CursorPos(), c.cursor);
    EXPECT_FALSE(editor->HasSelection());
    EXPECT_TRUE(editor->HasErrorMark());
  }
}

TEST_F(ErrorMarkTest, TheNextEditOrRunRemovesTheMark) {
  Start();
  TEditWindow* window = NewEditorWith("(NO-SUCH 1 2)");
  Press(kbF5);
  ASSERT_TRUE(window->editor->HasErrorMark());
  Type("x");
  EXPECT_FALSE(window->editor->HasErrorMark());
  EXPECT_EQ(MarkedCellsOnFirstLines(window), 0) << Screen();
  EXPECT_EQ(Row(24).find(kGoToErrorHint), std::string::npos) << Row(24);
  const std::size_t cursor = window->editor->CursorPos();
  Press(kbGoToError);
  EXPECT_EQ(window->editor->CursorPos(), cursor) << "F8 without a mark moved the cursor";

  TEditWindow* other = NewEditorWith("(NO-SUCH 1 2)");
  Press(kbF5);
  ASSERT_TRUE(other->editor->HasErrorMark());
  other->editor->SetSelect(0, 0);
  NewEditorWith("(+ 1 2)");
  Press(kbF5);
  EXPECT_FALSE(other->editor->HasErrorMark());
}

TEST_F(ErrorMarkTest, ARunWithoutAnErrorMarksNothing) {
  Start();
  TEditWindow* window = NewEditorWith("(+ 1 2)");
  Press(kbF5);
  EXPECT_FALSE(window->editor->HasErrorMark());
  EXPECT_EQ(Row(24).find(kGoToErrorHint), std::string::npos) << Row(24);
}

}  // namespace
