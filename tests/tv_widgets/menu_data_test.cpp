#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tv/widgets/menu.h"
#include "tv/widgets/status_defs.h"

namespace {
std::vector<std::string> Names(const TMenuItem* item) {
  std::vector<std::string> names;
  for (; item; item = item->next.get()) names.push_back(item->IsLine() ? "-" : item->name);
  return names;
}
}  // namespace

TEST(MenuData, NestedBuildersMakeOneOwnedTree) {
  std::unique_ptr<TMenu> menu(NewMenu(
      NewSubMenu("~F~ile", 13, NewMenu(
          NewItem("~O~pen...", "F3", 0x3D00, 31, 0xFF02,
          NewLine(
          NewItem("E~x~it", "Alt+X", 0x2D00, 1, 0xFF08)))),
      NewSubMenu("~H~elp", 0, NewMenu(
          NewItem("~A~bout", "", 0, 1002, 0))))));
  EXPECT_EQ(Names(menu->items.get()), (std::vector<std::string>{"~F~ile", "~H~elp"}));
  const TMenuItem& file = *menu->items;
  ASSERT_TRUE(file.IsSubMenu());
  EXPECT_EQ(file.helpCtx, 13);
  EXPECT_EQ(Names(file.subMenu->items.get()), (std::vector<std::string>{"~O~pen...", "-", "E~x~it"}));
  const TMenuItem& open = *file.subMenu->items;
  EXPECT_EQ(open.keyText, "F3");
  EXPECT_EQ(open.keyCode, 0x3D00);
  EXPECT_EQ(open.command, 31);
  EXPECT_EQ(open.helpCtx, 0xFF02);
  EXPECT_EQ(file.subMenu->deflt, &open);
}

TEST(MenuData, PlusChainingFillsTheLastSubMenu) {
  TSubMenu& chain = *new TSubMenu("~F~ile", 0x2100, 13) + *NewItem("~N~ew", "", 0, 30, 0xFF01) +
                    *NewLine() + *new TSubMenu("~E~dit", 0x1200, 14) + *NewItem("~U~ndo", "", 0x0800, 23, 0xFF10);
  std::unique_ptr<TMenu> menu(new TMenu(&chain));
  EXPECT_EQ(Names(menu->items.get()), (std::vector<std::string>{"~F~ile", "~E~dit"}));
  EXPECT_EQ(Names(menu->items->subMenu->items.get()), (std::vector<std::string>{"~N~ew", "-"}));
  EXPECT_EQ(Names(menu->items->next->subMenu->items.get()), (std::vector<std::string>{"~U~ndo"}));

  TMenuItem& items = *NewItem("a", "", 0, 100, 0) + *NewItem("b", "", 0, 101, 0);
  std::unique_ptr<TMenu> flat(new TMenu(&items));
  EXPECT_EQ(Names(flat->items.get()), (std::vector<std::string>{"a", "b"}));
}

TEST(MenuData, LongChainsAreFreedWithoutDeepRecursion) {
  TMenuItem* items = nullptr;
  for (int i = 0; i < 50000; ++i) items = NewItem("x", "", 0, 100, 0, items);
  std::unique_ptr<TMenu> menu(NewMenu(items));
  menu.reset();
  SUCCEED();
}

TEST(StatusData, BuildersAndPlusChaining) {
  std::unique_ptr<TStatusDef> defs(NewStatusDef(0, 0xFFFF,
      NewStatusKey("~Alt-X~ Exit", 0x2D00, 1,
      NewStatusKey("", 0x4400, 3))));
  ASSERT_TRUE(defs->items);
  EXPECT_EQ(defs->items->text, "~Alt-X~ Exit");
  EXPECT_EQ(defs->items->next->keyCode, 0x4400);
  EXPECT_EQ(defs->max, 0xFFFF);

  TStatusDef& chained = *new TStatusDef(0, 99) + *new TStatusItem("~F1~ Help", 0x3B00, 9) +
                        *new TStatusDef(100, 0xFFFF) + *new TStatusItem("", 0x4400, 3);
  std::unique_ptr<TStatusDef> owner(&chained);
  EXPECT_EQ(owner->items->text, "~F1~ Help");
  ASSERT_TRUE(owner->next);
  EXPECT_EQ(owner->next->min, 100);
  EXPECT_EQ(owner->next->items->keyCode, 0x4400);
}
