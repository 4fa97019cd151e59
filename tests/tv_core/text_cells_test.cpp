// Text laid out by display width: a wide character takes two cells (itself
// and a blank tail in its attribute), a combining mark rides on the cell of
// the character before it, and cutting a text to a width never splits a
// character from its tail or its marks.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "tv/core/draw_buffer.h"
#include "tv/driver/unicode.h"

namespace {

// The cells of a draw buffer from 0 to `width` with their marks, '.' for a
// cell never written.
std::string Cells(const TDrawBuffer& b, int width) {
  std::string out;
  for (int x = 0; x < width; ++x) {
    AppendUtf8(out, x < b.size() ? b[x].ch : U'.');
    if (x < b.size())
      for (char32_t mark : b[x].marks)
        if (mark != 0) AppendUtf8(out, mark);
  }
  return out;
}

TEST(DrawBufferWidthTest, MoveStrGivesWideCharactersTwoCellsAndNeverSplitsThem) {
  struct Case {
    const char* text;
    int indent;
    int maxWidth;
    const char* cells;  // the first 8 cells afterwards ('.' untouched)
    int written;
  };
  const Case cases[] = {
      {"ab", 0, -1, "ab......", 2},
      {"漢字", 0, -1, "漢 字 ....", 4},
      {"a漢b", 0, -1, "a漢 b....", 4},
      {"a漢b", 0, 2, "a.......", 1},   // the wide character does not fit in the one cell left
      {"漢字", 0, 3, "漢 ......", 2},
      {"漢字", 1, 4, ".漢 字 ...", 4},
      {"漢x", -1, -1, " x......", 3},  // cut by the left edge: only its tail shows
      {"é\xFF", 0, -1, "é\uFFFD......", 2},
      {"e\u0301x", 0, -1, "e\u0301x......", 2},
      {"漢\u0301字", 0, 3, "漢\u0301 ......", 2},  // the mark stays with its character
      {"\u0301a", 0, -1, "\u25CC\u0301a......", 2},
      {"a\u200Bb", 0, -1, "a\u25CCb.....", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDrawBuffer b;
    b.moveChar(0, U'.', 0x07, 8);
    EXPECT_EQ(b.moveStr(c.indent, c.text, 0x1E, c.maxWidth), c.written);
    EXPECT_EQ(Cells(b, 8), c.cells);
    for (int x = 1; x < 8; ++x) {
      if (b[x - 1].ch == U'漢' || b[x - 1].ch == U'字') {
        EXPECT_EQ(b[x].attr, b[x - 1].attr) << x;
      }
    }
  }
}

TEST(DrawBufferWidthTest, HighlightMarkersAroundWideCharacters) {
  TDrawBuffer b;
  EXPECT_EQ(b.moveCStr(0, "~文~件 ~O~k", 0x4E1F), 7);
  EXPECT_EQ(Cells(b, 7), "文 件  Ok");  // each wide character, then its tail
  const uint8_t expected[] = {0x4E, 0x4E, 0x1F, 0x1F, 0x1F, 0x4E, 0x1F};
  for (int x = 0; x < 7; ++x) EXPECT_EQ(b[x].attr, expected[x]) << x;
  TDrawBuffer cut;
  EXPECT_EQ(cut.moveCStr(0, "a~文~件", 0x4E1F, 4), 3);
  EXPECT_EQ(Cells(cut, 4), "a文 .");
  TDrawBuffer marked;
  EXPECT_EQ(marked.moveCStr(0, "~e\u0301~t\u0301", 0x4E1F), 2);
  EXPECT_EQ(Cells(marked, 2), "e\u0301t\u0301");
  EXPECT_EQ(marked[0].attr, 0x4E);
}

TEST(DrawBufferWidthTest, WritingACellDropsTheMarksOfWhatWasThere) {
  TDrawBuffer b;
  b.moveStr(0, "e\u0301e\u0301e\u0301", 0x07);
  b.moveStr(0, "a", 0x07);
  b.moveChar(1, U'b', 0x07, 1);
  b.putChar(2, U'c');
  EXPECT_EQ(Cells(b, 3), "abc");
}

TEST(DrawBufferWidthTest, MeasuringAndCuttingTexts) {
  EXPECT_EQ(StrWidth("abc"), 3);
  EXPECT_EQ(StrWidth("漢字ab"), 6);
  EXPECT_EQ(StrWidth("~漢~"), 4);
  EXPECT_EQ(CStrLen("~漢~字"), 4);
  EXPECT_EQ(CStrLen("~F~ile"), 4);
  EXPECT_EQ(StrWidth("cafe\u0301"), 4);
  EXPECT_EQ(CStrLen("~e~\u0301"), 2);  // a tilde ends the character: the mark stands alone

  struct Case {
    const char* text;
    int cells;
    const char* prefix;
    const char* suffix;
    const char* keepingEnd;
  };
  const Case cases[] = {
      {"漢字ab", 3, "漢", "ab", "…ab"},
      {"漢字ab", 4, "漢字", "字ab", "…ab"},
      {"ab漢字", 3, "ab", "字", "…字"},
      {"漢字ab", 6, "漢字ab", "漢字ab", "漢字ab"},
      {"/tmp/漢字.lsp", 8, "/tmp/漢", "漢字.lsp", "…字.lsp"},
      {"漢", 1, "", "", "…"},
      {"", 5, "", "", ""},
      {"abc", 0, "", "", ""},
      {"cafe\u0301!", 4, "cafe\u0301", "afe\u0301!", "…fe\u0301!"},
      {"e\u0301\u0323", 1, "e\u0301\u0323", "e\u0301\u0323", "e\u0301\u0323"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.cells));
    EXPECT_EQ(PrefixFitting(c.text, c.cells), c.prefix);
    EXPECT_EQ(SuffixFitting(c.text, c.cells), c.suffix);
    EXPECT_EQ(KeepingEnd(c.text, c.cells), c.keepingEnd);
  }
}

class WideTitleTest : public AppFixture {};

TEST_F(WideTitleTest, WindowTitlesShowWideCharactersWhole) {
  struct Case {
    int width;
    const char* title;
    const char* shown;  // what the top frame row shows, as many columns as the window is wide
  };
  const Case cases[] = {
      {30, "漢字.lsp", "╔═[■]═════ 漢字.lsp ═══1═[↑]═╗"},
      // Cut from the front; the character that would cross the edge goes whole.
      {24, "/home/用户/文档/程序文件.lsp", "╔═[■]═ …文件.lsp 1═[↑]═╗"},
      {30, "Cafe\u0301 日本.lsp", "╔═[■]══ Cafe\u0301 日本.lsp ═1═[↑]═╗"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TWindow* window = AddWindow(TRect(0, 0, c.width, 8), c.title, 1);
    app->RunUntilIdle();
    std::string row = term.shownRow(1);
    EXPECT_EQ(row.find('?'), std::string::npos) << row;
    EXPECT_EQ(row.substr(0, row.find("╗") + std::string("╗").size()), c.shown) << row;
    EXPECT_EQ(term.charAt(c.width - 1, 1), U'╗');
    window->Close();
    app->RunUntilIdle();
  }
}

}  // namespace
