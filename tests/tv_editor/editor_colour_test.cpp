// Coloured source on the screen, in each palette an editor can be drawn in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ide/colourings.h"
#include "tv/core/palette.h"
#include "tv/core/program.h"
#include "tv/driver/memory_terminal.h"
#include "tv/editor/edit_window.h"
#include "tv/editor/lisp_colouring.h"

namespace {

struct Mode {
  const char* name;
  int palette;  // AppPalette
  int colors;   // the terminal's
  bool coloured;
};

// Application palette entries of the blue window: normal text, selected
// text, the matching parentheses, and the coloured text from 136 on.
constexpr int kNormal = 13;
constexpr int kSelected = 14;
constexpr int kMatching = 10;
constexpr int kComment = 136, kString = 137, kNumber = 138, kOperator = 139, kQuote = 140, kParen1 = 141,
              kParen2 = 142;

class EditorColourTest : public ::testing::TestWithParam<Mode> {
 protected:
  EditorColourTest() : terminal(80, 25, GetParam().colors) {
    AppPalette = GetParam().palette;
    app = std::make_unique<TProgram>(terminal);
    app->Initialize();
    auto* window = new TEditWindow(TRect(0, 0, 80, 20), "", 0);
    Desktop->Insert(window);
    editor = window->editor;
    auto names = std::make_shared<const tv::LispSyntax>(std::vector<std::string_view>{"CAR", "CDR", "SETQ"}, kReaderChars);
    editor->SetColouring(std::make_unique<tv::LispColouring>(names));
    origin = editor->MakeGlobal({0, 0});
  }
  ~EditorColourTest() override {
    app.reset();
    AppPalette = apColor;
  }

  void Show(const std::string& text, std::size_t cursor) {
    editor->SetText(text);
    editor->SetSelect(cursor, cursor);
    app->RunUntilIdle();
  }
  std::uint8_t At(int column, int row) const { return terminal.AttrAt(origin.x + column, origin.y + row); }
  std::uint8_t App(int index) const { return StandardAppPalette(GetParam().palette, GetParam().colors)[index]; }
  // The entry a coloured cell shows in this mode: its own, or normal text.
  std::uint8_t Shown(int index) const { return GetParam().coloured ? App(index) : App(kNormal); }

  MemoryTerminal terminal;
  std::unique_ptr<TProgram> app;
  TEditor* editor = nullptr;
  TPoint origin;
};

TEST_P(EditorColourTest, EachKindOfTextHasItsColour) {
  Show("(car 'x) ; hi\n\"s\" 12 (cdr (y))\n", 32);  // the cursor on the empty last line
  struct Cell {
    int column, row, entry;
  };
  const Cell cells[] = {
      {0, 0, kParen1}, {1, 0, kOperator}, {3, 0, kOperator}, {4, 0, kNormal},  {5, 0, kQuote},
      {6, 0, kNormal}, {7, 0, kParen1},   {9, 0, kComment},  {12, 0, kComment}, {0, 1, kString},
      {2, 1, kString}, {4, 1, kNumber},   {5, 1, kNumber},   {7, 1, kParen1},  {8, 1, kOperator},
      {12, 1, kParen2}, {13, 1, kNormal}, {14, 1, kParen2},  {15, 1, kParen1},
  };
  for (const Cell& cell : cells) {
    SCOPED_TRACE(testing::Message() << "column " << cell.column << " row " << cell.row);
    EXPECT_EQ(At(cell.column, cell.row), cell.entry == kNormal ? App(kNormal) : Shown(cell.entry));
  }
  if (GetParam().coloured) {
    // Every kind stands apart from the text around it.
    for (int entry : {kComment, kString, kNumber, kOperator, kQuote, kParen1, kParen2})
      EXPECT_NE(App(entry), App(kNormal)) << entry;
    if (GetParam().colors == 16) {
      EXPECT_NE(App(kString), App(kNumber));
    } else {
      EXPECT_NE(App(kComment), StandardAppPalette(apColor, 16)[kComment]);  // the smaller set
    }
  }
}

TEST_P(EditorColourTest, HighlightsSelectionAndErrorMarkStayOnTop) {
  // The cursor after "(car 'x)": both of its parentheses light up.
  Show("(car 'x) \"s\"\n", 8);
  EXPECT_EQ(At(0, 0), App(kMatching));
  EXPECT_EQ(At(7, 0), App(kMatching));
  EXPECT_EQ(At(1, 0), Shown(kOperator));
  editor->SetSelect(1, 6);
  app->RunUntilIdle();
  for (int column = 1; column < 6; ++column) EXPECT_EQ(At(column, 0), App(kSelected)) << column;
  editor->SetErrorMark(9, 12);
  app->RunUntilIdle();
  for (int column = 9; column < 12; ++column) EXPECT_EQ(At(column, 0), TEditor::kErrorMarkColor) << column;
}

TEST_P(EditorColourTest, AStringAboveTheScreenColoursTheFirstLinesShown) {
  // Line 0 opens a string that line 60 closes; the first draw shows line 60.
  std::string text = "(setq s \"\n";
  for (int i = 1; i < 60; ++i) text += "(car x) ; not code\n";
  text += "end\" (car x))\n";
  for (int i = 61; i < 100; ++i) text += "(cdr y)\n";
  Show(text, text.find("end"));
  const int row = 60 - editor->delta.y;
  ASSERT_GE(row, 0);
  ASSERT_LT(row, editor->size.y);
  EXPECT_EQ(At(0, row - 1), Shown(kString));  // "(car" inside the string
  EXPECT_EQ(At(9, row - 1), Shown(kString));  // ";" inside the string
  EXPECT_EQ(At(3, row), Shown(kString));      // the closing quote
  EXPECT_EQ(At(6, row), Shown(kOperator));
  EXPECT_EQ(At(12, row), Shown(kParen1));     // the list SETQ opened
  EXPECT_EQ(At(5, row), Shown(kParen2));      // a list inside it
  // Closing the string on line 0 turns the lines below it back into code.
  editor->SetSelect(text.find('"') + 1, text.find('"') + 1);
  editor->InsertText("x\"");
  editor->SetSelect(text.find("end") + 2, text.find("end") + 2);
  app->RunUntilIdle();
  const int shifted = 60 - editor->delta.y;
  EXPECT_EQ(At(1, shifted - 1), Shown(kOperator));
  EXPECT_EQ(At(8, shifted - 1), Shown(kComment));
}

INSTANTIATE_TEST_SUITE_P(Palettes, EditorColourTest,
                         ::testing::Values(Mode{"Colour16", apColor, 16, true}, Mode{"Colour8", apColor, 8, true},
                                           Mode{"BlackWhite", apBlackWhite, 16, false},
                                           Mode{"Monochrome", apMonochrome, 2, false}),
                         [](const ::testing::TestParamInfo<Mode>& mode) { return std::string(mode.param.name); });

}  // namespace
