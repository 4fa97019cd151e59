/*
 * Exercises a sorted list box and its scroll bar through keys, the wheel, prefix search and a
 * double click, then compares the standard menu chains with tables and checks column scrolling.
 * The fixture puts both views in a window on the desktop. Keys go straight to the box and act at
 * once, while wheel and mouse events wait in the terminal until app->RunUntilIdle() delivers them.
 * The box and the bar share one position, so moving either must move the other.
 */
#include <gtest/gtest.h>

#include "tv/core/scroll_bar.h"
#include "tv/core/window.h"
#include "tv/widgets/list_box.h"
#include "tv/widgets/menu_search.h"
#include "widget_fixture.h"

namespace {

class ListBoxTest : public WidgetTest {
 protected:
  // The base SetUp comes first because Desktop and app are used here, and the bar is made before
  // the box, whose constructor takes it. The names go in unsorted, so the list has to order them:
  // Alpha 0, beta 1, delta 2, epsilon 3, eta 4, gamma 5, zeta 6, the indexes the tests count on.
  // The last call lets the window draw before a test reads the screen.
  void SetUp() override {
    WidgetTest::SetUp();
    window = new TWindow(TRect(0, 0, 30, 8), "List", wnNoNumber);
    bar = new TScrollBar(TRect(20, 1, 21, 6));
    window->Insert(bar);
    box = new TSortedListBox(TRect(1, 1, 20, 6), 1, bar);
    window->Insert(box);
    Desktop->Insert(window);
    box->NewList({"zeta.lsp", "Alpha.lsp", "beta.lsp", "gamma.lsp", "delta.lsp", "epsilon.lsp", "eta.lsp"});
    box->Select();
    app->RunUntilIdle();
  }
  void Key(uint16_t code, char32_t ch = 0) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = code;
    e.keyDown.charCode = ch;
    box->HandleEvent(e);
  }

  TWindow* window = nullptr;
  TScrollBar* bar = nullptr;
  TSortedListBox* box = nullptr;
};

}  // namespace

TEST_F(ListBoxTest, SortsWithoutRegardToCaseAndDraws) {
  EXPECT_EQ(box->List().front(), "Alpha.lsp");
  EXPECT_EQ(box->List().back(), "zeta.lsp");
  TPoint at = box->MakeGlobal({0, 0});
  EXPECT_EQ(Text(at.x, at.y, 10), " Alpha.lsp");
  EXPECT_EQ(Text(at.x, at.y + 1, 9), " beta.lsp");
}

TEST_F(ListBoxTest, KeysMoveTheFocusAndScroll) {
  Key(kbDown);
  EXPECT_EQ(box->FocusedText(), "beta.lsp");
  Key(kbCtrlPgDn);
  EXPECT_EQ(box->FocusedText(), "zeta.lsp");
  EXPECT_EQ(box->topItem, 2);  // five rows: the last five items show
  EXPECT_EQ(bar->value, 6);
  // A page is the five visible rows, so the focus goes from 6 to 6 - 5 = 1.
  Key(kbPgUp);
  EXPECT_EQ(box->focused, 1);
  Key(kbUp);
  Key(kbUp);  // stops at the first item
  EXPECT_EQ(box->focused, 0);
  bar->SetValue(4);  // the scroll bar moves the focus
  EXPECT_EQ(box->FocusedText(), "eta.lsp");
}

TEST_F(ListBoxTest, WheelMovesThreeItems) {
  TPoint at = box->MakeGlobal({2, 2});
  TPoint onBar = bar->MakeGlobal({0, 2});
  struct Step {
    TPoint where;
    uint8_t direction;
    int focused;
  };
  // From item 0 the focus goes to 3, then 6, and stays at 6, the last of seven; the way back is 3,
  // 0, 0. A step over the bar must count the same as one over the box.
  const Step steps[] = {
      {at, mwDown, 3}, {onBar, mwDown, 6}, {at, mwDown, 6}, {at, mwUp, 3}, {onBar, mwUp, 0}, {at, mwUp, 0},
  };
  for (const Step& step : steps) {
    term.PushWheel(step.where.x, step.where.y, step.direction);
    app->RunUntilIdle();
    EXPECT_EQ(box->focused, step.focused);
    EXPECT_EQ(bar->value, step.focused);
  }
}

TEST_F(ListBoxTest, TypingSearchesByPrefix) {
  Key('e', U'e');
  EXPECT_EQ(box->FocusedText(), "epsilon.lsp");
  Key('t', U't');
  EXPECT_EQ(box->FocusedText(), "eta.lsp");
  Key('x', U'x');  // no item starts with "etx": stays
  EXPECT_EQ(box->FocusedText(), "eta.lsp");
  EXPECT_EQ(box->SearchText(), "et");
  Key(kbBack);
  EXPECT_EQ(box->SearchText(), "e");
  // Home has to drop the search text "e" as well as move: with it kept, the next key would search
  // for "eZ", match nothing and never reach zeta.
  Key(kbHome);
  Key('Z', U'Z');
  EXPECT_EQ(box->FocusedText(), "zeta.lsp");
}

TEST_F(ListBoxTest, DoubleClickSelectsAndEmptyListsSayso) {
  // No item has index -1, so the 2 expected below can come only from the broadcast.
  int selected = -1;
  struct Listener : TView {
    int* out;
    Listener(int* o) : TView(TRect(0, 0, 0, 0)), out(o) { eventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
      // The cast relies on this command carrying the list viewer itself in infoPtr.
      if (e.what == evBroadcast && e.message.command == cmListItemSelected)
        *out = static_cast<TListViewer*>(e.message.infoPtr)->focused;
    }
  };
  window->Insert(new Listener(&selected));
  // Nothing has scrolled yet, so row 2 of the box shows item 2.
  TPoint at = box->MakeGlobal({2, 2});
  term.PushMouseDown(at.x, at.y);
  term.PushMouseUp(at.x, at.y);
  term.PushMouseDown(at.x, at.y, mbLeftButton, true);
  term.PushMouseUp(at.x, at.y);
  app->RunUntilIdle();
  EXPECT_EQ(selected, 2);

  box->NewList({});
  app->RunUntilIdle();
  EXPECT_EQ(Text(box->MakeGlobal({0, 0}).x, box->MakeGlobal({0, 0}).y, 8), " <empty>");
  Key(kbDown);  // harmless on an empty list
  EXPECT_EQ(box->FocusedText(), "");
}

TEST(StdMenuItems, MatchTheStandardTable) {
  struct Row {
    const char* name;
    const char* keyText;
    uint16_t keyCode;
    uint16_t command;
    uint16_t helpCtx;
  };
  // Takes over the chain by building a menu from it, then walks items and rows in step. A failed
  // ASSERT leaves only this lambda, so the other chains are still checked. The null test at the
  // end catches a chain longer than its table.
  auto check = [](TMenuItem* chain, std::vector<Row> rows) {
    std::unique_ptr<TMenu> menu(NewMenu(chain));
    const TMenuItem* item = menu->items.get();
    for (const Row& row : rows) {
      ASSERT_NE(item, nullptr) << row.name;
      // For a separator only IsLine() is compared; the zeros in its row are fillers.
      if (row.name[0] == '-') {
        EXPECT_TRUE(item->IsLine());
      } else {
        EXPECT_EQ(item->name, row.name);
        EXPECT_EQ(item->keyText, row.keyText) << row.name;
        EXPECT_EQ(item->keyCode, row.keyCode) << row.name;
        EXPECT_EQ(item->command, row.command) << row.name;
        EXPECT_EQ(item->helpCtx, row.helpCtx) << row.name;
      }
      item = item->next.get();
    }
    EXPECT_EQ(item, nullptr);
  };
  check(StdFileMenuItems(), {
      {"~N~ew", "", kbNoKey, cmNew, 0xFF01},
      {"~O~pen...", "F3", 0x3D00, cmOpen, 0xFF02},
      {"~S~ave", "F2", 0x3C00, cmSave, 0xFF03},
      {"S~a~ve as...", "", kbNoKey, cmSaveAs, 0xFF04},
      {"Save a~l~l", "", kbNoKey, cmSaveAll, 0xFF05},
      {"-", "", 0, 0, 0},
      {"~C~hange dir...", "", kbNoKey, cmChangeDir, 0xFF06},
      {"~D~OS shell", "", kbNoKey, cmDosShell, 0xFF07},
      {"E~x~it", "Alt+X", 0x2D00, cmQuit, 0xFF08},
  });
  check(StdEditMenuItems(), {
      {"~U~ndo", "", 0x0800, cmUndo, 0xFF10},
      {"-", "", 0, 0, 0},
      {"Cu~t~", "Shift+Del", 0x0700, cmCut, 0xFF11},
      {"~C~opy", "Ctrl+Ins", 0x0400, cmCopy, 0xFF12},
      {"~P~aste", "Shift+Ins", 0x0500, cmPaste, 0xFF13},
      {"C~l~ear", "Ctrl+Del", 0x0600, cmClear, 0xFF14},
  });
  check(StdWindowMenuItems(), {
      {"~T~ile", "", kbNoKey, cmTile, 0xFF20},
      {"C~a~scade", "", kbNoKey, cmCascade, 0xFF21},
      {"Cl~o~se all", "", kbNoKey, cmCloseAll, 0xFF22},
      {"-", "", 0, 0, 0},
      {"~S~ize/Move", "Ctrl+F5", 0x6200, cmResize, 0xFF23},
      {"~Z~oom", "F5", 0x3F00, cmZoom, 0xFF24},
      {"~N~ext", "F6", 0x4000, cmNext, 0xFF25},
      {"~P~revious", "Shift+F6", 0x5900, cmPrev, 0xFF26},
      {"~C~lose", "Alt+F3", 0x6A00, cmClose, 0xFF27},
  });
  // The next chain goes behind the standard items.
  std::unique_ptr<TMenu> edit(NewMenu(StdEditMenuItems(NewLine(NewItem("~S~how clipboard", "", kbNoKey, 1012, 15)))));
  const TMenuItem* last = edit->items.get();
  while (last->next) last = last->next.get();
  EXPECT_EQ(last->command, 1012);
}

TEST(ListViewerGeometry, ColumnsAndDegenerateSizesAreSafe) {
  TListBox columns(TRect(0, 0, 20, 3), 2, nullptr);
  std::vector<std::string> items;
  for (int i = 0; i < 20; ++i) items.push_back("item" + std::to_string(i));
  columns.NewList(items);
  columns.FocusItemNum(7);  // two columns of three rows, whole columns: items 3..8 show
  // Item 7 lies in the column 6..8. With two columns in view, the first one shown has to be 3..5,
  // so topItem moves by a whole column and not to 2.
  EXPECT_EQ(columns.topItem, 3);
  columns.FocusItemNum(0);
  EXPECT_EQ(columns.topItem, 0);

  TListBox flat(TRect(0, 0, 0, 0), 3, nullptr);  // no room at all
  flat.NewList(items);
  flat.FocusItemNum(19);
  flat.FocusItemNum(0);
  EXPECT_EQ(flat.focused, 0);
}
