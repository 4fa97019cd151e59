/*
 * Checks that menus and status definitions come out as the same linked structures whether they are
 * written as nested builder calls or joined with +. In each case a unique_ptr to the head takes
 * over what the raw pointers built, and the tests then follow next, items and subMenu from there.
 * One test frees a very long chain on a thread with a small stack, to show that destruction does
 * not recurse along next.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <memory>
#include <string>
#include <vector>

#include "tv/widgets/menu.h"
#include "tv/widgets/status_defs.h"

namespace {
// Follows next only, so the items of a submenu need a call of their own; a null item gives an
// empty list.
std::vector<std::string> Names(const TMenuItem* item) {
  std::vector<std::string> names;
  for (; item; item = item->next.get()) names.push_back(item->IsLine() ? "-" : item->name);
  return names;
}
}  // namespace

TEST(MenuData, NestedBuildersMakeOneOwnedTree) {
  // Each builder takes the item that follows it as its last argument, so the innermost call makes
  // the last item and the outermost returns the head.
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
  // NewMenu makes the first item the default one.
  EXPECT_EQ(file.subMenu->deflt, &open);
}

TEST(MenuData, PlusChainingFillsTheLastSubMenu) {
  // The sum is taken from left to right and yields the first submenu. A plain item joins the last
  // submenu so far, while a new TSubMenu goes beside it: New and the line land in File, Undo in
  // Edit.
  TSubMenu& chain = *new TSubMenu("~F~ile", 0x2100, 13) + *NewItem("~N~ew", "", 0, 30, 0xFF01) +
                    *NewLine() + *new TSubMenu("~E~dit", 0x1200, 14) + *NewItem("~U~ndo", "", 0x0800, 23, 0xFF10);
  std::unique_ptr<TMenu> menu(new TMenu(&chain));
  EXPECT_EQ(Names(menu->items.get()), (std::vector<std::string>{"~F~ile", "~E~dit"}));
  EXPECT_EQ(Names(menu->items->subMenu->items.get()), (std::vector<std::string>{"~N~ew", "-"}));
  EXPECT_EQ(Names(menu->items->next->subMenu->items.get()), (std::vector<std::string>{"~U~ndo"}));

  // With no submenu at the head, + simply links the items side by side.
  TMenuItem& items = *NewItem("a", "", 0, 100, 0) + *NewItem("b", "", 0, 101, 0);
  std::unique_ptr<TMenu> flat(new TMenu(&items));
  EXPECT_EQ(Names(flat->items.get()), (std::vector<std::string>{"a", "b"}));
}

// Freed on a thread with a stack of 128 KiB: a destructor that recursed
// down the chain would need some megabytes for 50000 items and overflow it.
TEST(MenuData, LongChainsAreFreedWithoutDeepRecursion) {
  constexpr int kItems = 50000;
  struct Work {
    std::unique_ptr<TMenu> menu;
    bool freed = false;
  } work;
  TMenuItem* items = nullptr;
  // Each new item goes in front of the chain, so building needs no walk to its end.
  for (int i = 0; i < kItems; ++i) items = NewItem("x", "", 0, 100, 0, items);
  work.menu.reset(NewMenu(items));
  ASSERT_EQ(Names(work.menu->items.get()).size(), static_cast<size_t>(kItems));

  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  // 131072 bytes for 50000 items is under 3 bytes an item, far less than a stack frame for each
  // would take.
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 128 * 1024), 0);
  pthread_t thread;
  const int started = pthread_create(
      &thread, &attributes,
      [](void* argument) -> void* {
        auto* job = static_cast<Work*>(argument);
        job->menu.reset();
        job->freed = true;
        return nullptr;
      },
      &work);
  // Done before the assertion, so the attributes are released even if no thread was started.
  pthread_attr_destroy(&attributes);
  ASSERT_EQ(started, 0);
  // The thread works on the local work through a pointer, so it must end before this function
  // returns; the join also makes its writes visible to the checks below.
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  EXPECT_TRUE(work.freed);
  EXPECT_EQ(work.menu, nullptr);
}

TEST(StatusData, BuildersAndPlusChaining) {
  std::unique_ptr<TStatusDef> defs(NewStatusDef(0, 0xFFFF,
      NewStatusKey("~Alt-X~ Exit", 0x2D00, 1,
      NewStatusKey("", 0x4400, 3))));
  ASSERT_TRUE(defs->items);
  EXPECT_EQ(defs->items->text, "~Alt-X~ Exit");
  EXPECT_EQ(defs->items->next->keyCode, 0x4400);
  EXPECT_EQ(defs->max, 0xFFFF);

  // An item joins the last definition so far and a further definition is linked behind it, so the
  // result is the 0..99 one with 100..0xFFFF as its next.
  TStatusDef& chained = *new TStatusDef(0, 99) + *new TStatusItem("~F1~ Help", 0x3B00, 9) +
                        *new TStatusDef(100, 0xFFFF) + *new TStatusItem("", 0x4400, 3);
  std::unique_ptr<TStatusDef> owner(&chained);
  EXPECT_EQ(owner->items->text, "~F1~ Help");
  ASSERT_TRUE(owner->next);
  EXPECT_EQ(owner->next->min, 100);
  EXPECT_EQ(owner->next->items->keyCode, 0x4400);
}
