// Menus, the status line, lists and static text with wide (CJK) characters
// and combining marks: a wide character takes two cells, a mark none of its
// own, boxes and items are measured by display width, and the highlighted
// letters keep working next to them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tv/core/application.h"
#include "tv/core/window.h"
#include "tv/driver/memory_terminal.h"
#include "tv/widgets/list_box.h"
#include "tv/widgets/menu_bar.h"
#include "tv/widgets/message_box.h"
#include "tv/widgets/status_line.h"

namespace {

enum : uint16_t { cmOpenWide = 1200, cmSaveWide = 1201, cmExitWide = 1202, cmHelpWide = 1203, cmTileWide = 1204 };

class WideApp : public TApplication {
 public:
  explicit WideApp(Terminal& terminal) : TApplication(terminal) { Initialize(); }

  TView* InitMenuBar(TRect extent) override {
    extent.b.y = extent.a.y + 1;
    return new TMenuBar(extent, NewMenu(
        NewSubMenu("~F~ile 文件", 0, NewMenu(
            NewItem("~O~pen 打开", "F3", kbF3, cmOpenWide, 0,
            NewItem("保存 ~S~ave", "Ctrl+保", kbNoKey, cmSaveWide, 0,
            NewItem("~E~xit", "", kbNoKey, cmExitWide, 0)))),
        NewSubMenu("~W~indow", 0, NewMenu(
            NewItem("~T~ile", "", kbNoKey, cmTileWide, 0,
            NewItem("Cafe\u0301 日本 ~H~elp", "", kbNoKey, cmHelpWide, 0)))))));
  }
  TView* InitStatusLine(TRect extent) override {
    extent.a.y = extent.b.y - 1;
    return new TStatusLine(extent, NewStatusDef(0, 0xFFFF,
        NewStatusKey("~F1~ 帮助", kbF1, cmHelpWide,
        NewStatusKey("~F3~ 打开", kbF3, cmOpenWide))));
  }
  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.what == evCommand && event.message.command >= cmOpenWide && event.message.command <= cmTileWide) {
      commands.push_back(event.message.command);
      ClearEvent(event);
    }
  }
  std::vector<uint16_t> commands;
};

class WideTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppPalette = apColor;
    app = std::make_unique<WideApp>(term);
    app->RunUntilIdle();
  }
  void TearDown() override { app.reset(); }
  std::vector<uint16_t> Run() {
    app->commands.clear();
    app->RunUntilIdle();
    return app->commands;
  }
  // A row as the terminal shows it, trailing blanks removed.
  std::string Shown(int y) const {
    std::string s = term.shownRow(y);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  MemoryTerminal term{80, 25};
  std::unique_ptr<WideApp> app;
};

TEST_F(WideTextTest, MenuBarMeasuresItemsByDisplayWidth) {
  EXPECT_EQ(Shown(0), "  File 文件  Window");
  EXPECT_EQ(term.charAt(7, 0), U'文');
  EXPECT_EQ(term.attrAt(8, 0), term.attrAt(7, 0));  // the tail shares its character's colour
  EXPECT_EQ(term.charAt(13, 0), U'W');              // the next item starts after both cells
  uint8_t shortcut = term.attrAt(2, 0);
  EXPECT_NE(shortcut, term.attrAt(3, 0));
  EXPECT_EQ(term.attrAt(13, 0), shortcut);
  term.pushClick(14, 0);  // on "Window": its box opens
  term.pushCheck([&] { EXPECT_NE(Shown(2).find("Tile"), std::string::npos) << Shown(2); });
  term.pushKey('t');
  EXPECT_EQ(Run(), std::vector<uint16_t>{cmTileWide});
}

TEST_F(WideTextTest, DropDownBoxFitsWideItemsAndKeepsHotKeys) {
  term.pushKey(kbAltF);
  term.pushCheck([&] {
    // Every row of the box ends in the same column, the frame's right side
    // at column 22 whatever the row's wide characters.
    const char* box[] = {
        " ┌────────────────────┐ ",
        " │ Open 打开       F3 │ ",
        " │ 保存 Save  Ctrl+保 │ ",
        " │ Exit               │ ",
        " └────────────────────┘ ",
    };
    for (int y = 1; y <= 5; ++y) {
      EXPECT_EQ(Shown(y).rfind(box[y - 1], 0), 0u) << Shown(y);
      EXPECT_EQ(term.charAt(22, y), y == 1 ? U'┐' : y == 5 ? U'┘' : U'│') << y;
    }
    uint8_t shortcut = term.attrAt(8, 3);  // the S after the wide characters
    EXPECT_EQ(term.charAt(8, 3), U'S');
    EXPECT_NE(shortcut, term.attrAt(9, 3));
  });
  term.pushKey('s');
  EXPECT_EQ(Run(), std::vector<uint16_t>{cmSaveWide});
}

TEST_F(WideTextTest, AMenuItemWithACombiningMarkKeepsTheBoxSquare) {
  term.pushKey(kbAltW);
  term.pushCheck([&] {
    // The box is measured with é as one cell and 日本 as four: both rows end
    // with the frame in column 29.
    EXPECT_NE(Shown(2).find(" │ Tile           │"), std::string::npos) << Shown(2);
    EXPECT_NE(Shown(3).find(" │ Cafe\u0301 日本 Help │"), std::string::npos) << Shown(3);
    EXPECT_EQ(term.charAt(29, 2), U'│');
    EXPECT_EQ(term.charAt(29, 3), U'│');
    EXPECT_EQ(term.text(14, 3, 4), "Cafe\u0301");
    EXPECT_EQ(term.charAt(24, 3), U'H');  // the hot key after the wide characters
    EXPECT_NE(term.attrAt(24, 3), term.attrAt(25, 3));
  });
  term.pushKey('h');
  EXPECT_EQ(Run(), std::vector<uint16_t>{cmHelpWide});
}

TEST_F(WideTextTest, ListEntriesWithMarksAndWideCharactersKeepTheirColumns) {
  auto* window = new TWindow(TRect(0, 0, 18, 6), "List", wnNoNumber);
  auto* box = new TListBox(TRect(1, 1, 17, 5), 1, nullptr);
  window->Insert(box);
  Desktop->Insert(window);
  box->NewList({"Cafe\u0301.lsp", "日本語日本語日本語.lsp", "a\u0301\u0323\u0301b"});
  app->RunUntilIdle();
  // 15 cells of text after a blank, then the window's frame in column 17.
  const char* rows[] = {
      "║ Cafe\u0301.lsp       ║",
      "║ 日本語日本語日 ║",  // cut before the wide character that would cross the edge
      "║ a\u0301\u0323b             ║",  // a cell draws two marks; the third takes no cell either
  };
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(Shown(2 + y).rfind(rows[y], 0), 0u) << Shown(2 + y);
    EXPECT_EQ(term.charAt(17, 2 + y), U'║') << y;
  }
  window->Close();
}

TEST_F(WideTextTest, StatusLineItemsAreMeasuredByDisplayWidth) {
  EXPECT_EQ(Shown(24), " F1 帮助  F3 打开");
  EXPECT_EQ(term.charAt(10, 24), U'F');  // the second item starts after both cells of 助
  struct Case {
    int x;
    uint16_t command;
  };
  const Case cases[] = {{1, cmHelpWide}, {8, cmHelpWide}, {9, cmOpenWide}, {16, cmOpenWide}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    term.pushClick(c.x, 24);
    EXPECT_EQ(Run(), std::vector<uint16_t>{c.command});
  }
}

TEST_F(WideTextTest, AStatusLineNoticeLongerThanTheRowEndsBetweenCharacters) {
  std::string notice;
  for (int i = 0; i < 40; ++i) notice += "运";  // 80 cells from column 1: one too many
  static_cast<TStatusLine*>(StatusLine)->SetNotice(notice);
  app->RunUntilIdle();
  std::string row = term.shownRow(24);
  EXPECT_EQ(row.find('?'), std::string::npos) << row;
  EXPECT_EQ(row, " " + notice.substr(0, 39 * std::string("运").size()) + " ");
}

TEST_F(WideTextTest, StaticTextBreaksBetweenWideCharacters) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "漢字";  // 40 cells: more than a line of the box
  std::vector<std::string> rows;
  term.pushCheck([&] {
    for (int y = 0; y < 25; ++y) rows.push_back(Shown(y));
  });
  term.pushKey(kbEnter);
  MessageBox(text, mfError | mfOKButton);
  std::string lines;
  for (const std::string& row : rows) {
    EXPECT_EQ(row.find('?'), std::string::npos) << row;
    if (row.find("漢") != std::string::npos || row.find("字") != std::string::npos) lines += row + "\n";
  }
  // 35 cells of text a line: 17 characters, then the other 3.
  EXPECT_NE(lines.find("║  漢字漢字漢字漢字漢字漢字漢字漢字漢  ║"), std::string::npos) << lines;
  EXPECT_NE(lines.find("║  字漢字  "), std::string::npos) << lines;
}

}  // namespace
