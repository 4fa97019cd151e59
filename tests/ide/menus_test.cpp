#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ide/ide_commands.h"
#include "ide/ide_menus.h"
#include "tv/core/commands.h"
#include "tv/driver/keys.h"

namespace {

struct ItemRow {
  const char* name;  // nullptr: a separator line
  const char* keyText;
  uint16_t keyCode;
  uint16_t command;
  uint16_t helpCtx;
};

struct SubMenuRow {
  const char* name;
  uint16_t helpCtx;
  std::vector<ItemRow> items;
};

const ItemRow kLine = {nullptr, "", 0, 0, 0};

const std::vector<SubMenuRow> kMenuTable = {
    {"~F~ile",
     13,
     {{"~N~ew", "", kbNoKey, 30, 0xFF01},
      {"~O~pen...", "F3", 0x3D00, 31, 0xFF02},
      {"~S~ave", "F2", 0x3C00, 32, 0xFF03},
      {"S~a~ve as...", "", kbNoKey, 33, 0xFF04},
      {"Save a~l~l", "", kbNoKey, 34, 0xFF05},
      kLine,
      {"~C~hange dir...", "", kbNoKey, 35, 0xFF06},
      {"~D~OS shell", "", kbNoKey, 36, 0xFF07},
      {"E~x~it", "Alt+X", 0x2D00, 1, 0xFF08}}},
    {"~E~dit",
     14,
     {{"~U~ndo", "", 0x0800, 23, 0xFF10},
      kLine,
      {"Cu~t~", "Shift+Del", 0x0700, 20, 0xFF11},
      {"~C~opy", "Ctrl+Ins", 0x0400, 21, 0xFF12},
      {"~P~aste", "Shift+Ins", 0x0500, 22, 0xFF13},
      {"C~l~ear", "Ctrl+Del", 0x0600, 24, 0xFF14},
      kLine,
      {"~S~how clipboard", "", kbNoKey, 1012, 15}}},
    {"~S~earch",
     16,
     {{"~F~ind...", "", kbNoKey, 82, 17},
      {"~R~eplace...", "", kbNoKey, 83, 18},
      {"~S~earch again", "", kbNoKey, 84, 19}}},
    // The two tabled items, then the environment's additions after a line.
    {"Execu~t~e",
     0,
     {{"~R~un", "", 0x3F00, 1013, 0},
      {"~O~utput Window", "", 0x6200, 1014, 0},
      kLine,
      {"Run ~f~orm", "F4", kbF4, cmRunForm, 0},
      {"~C~lear output", "", kbNoKey, cmClearOutput, 0}}},
    {"~W~indow",
     20,
     {{"~T~ile", "", kbNoKey, 25, 0xFF20},
      {"C~a~scade", "", kbNoKey, 26, 0xFF21},
      {"Cl~o~se all", "", kbNoKey, 37, 0xFF22},
      kLine,
      {"~S~ize/Move", "Ctrl+F5", 0x6200, 6, 0xFF23},
      {"~Z~oom", "F5", 0x3F00, 5, 0xFF24},
      {"~N~ext", "F6", 0x4000, 7, 0xFF25},
      {"~P~revious", "Shift+F6", 0x5900, 8, 0xFF26},
      {"~C~lose", "Alt+F3", 0x6A00, 4, 0xFF27}}},
    {"~H~elp", 0, {{"~O~nline Help guide", "", 0x3B00, 9, 0}, {"~A~bout Krelvane", "", kbNoKey, 1002, 0}}},
};

TEST(MenuBar, EverySubmenuAndItemIsAsTabled) {
  std::unique_ptr<TMenu> menu(BuildIdeMenu());
  const TMenuItem* sub = menu->items.get();
  for (const SubMenuRow& expected : kMenuTable) {
    ASSERT_NE(sub, nullptr) << "missing submenu " << expected.name;
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(sub->name, expected.name);
    EXPECT_EQ(sub->helpCtx, expected.helpCtx);
    ASSERT_TRUE(sub->IsSubMenu());
    const TMenuItem* item = sub->subMenu->items.get();
    for (size_t i = 0; i < expected.items.size(); ++i) {
      const ItemRow& row = expected.items[i];
      ASSERT_NE(item, nullptr) << "missing item " << i;
      if (row.name == nullptr) {
        EXPECT_TRUE(item->IsLine()) << "item " << i << " should be a line, is " << item->name;
      } else {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(item->name, row.name);
        EXPECT_EQ(item->keyText, row.keyText);
        EXPECT_EQ(item->keyCode, row.keyCode);
        EXPECT_EQ(item->command, row.command);
        EXPECT_EQ(item->helpCtx, row.helpCtx);
        EXPECT_FALSE(item->IsSubMenu());
      }
      item = item->next.get();
    }
    EXPECT_EQ(item, nullptr) << "extra items in " << expected.name;
    sub = sub->next.get();
  }
  EXPECT_EQ(sub, nullptr) << "extra submenus";
}

TEST(StatusLine, OneDefinitionForEveryContextWithTheTabledKeys) {
  struct KeyRow {
    const char* text;
    uint16_t keyCode;
    uint16_t command;
  };
  const KeyRow expected[] = {
      {"~Alt-X~ Exit", 0x2D00, 1},
      {"~F1~ Help", 0x3B00, 9},
      {"~F3~ Open", 0x3D00, 31},
      {"~Alt-F3~ Close", 0x6A00, 4},
      {"~Alt-F5~ Zoom", 0x6C00, 5},
      {"~F5~ Execute", 0x3F00, 1013},
      {"", 0x4400, 3},
      {"", 0x6200, 6},
  };
  std::unique_ptr<TStatusDef> defs(BuildIdeStatusDefs());
  EXPECT_EQ(defs->min, 0);
  EXPECT_EQ(defs->max, 0xFFFF);
  EXPECT_EQ(defs->next, nullptr);
  const TStatusItem* item = defs->items.get();
  for (const KeyRow& row : expected) {
    ASSERT_NE(item, nullptr) << row.text;
    EXPECT_EQ(item->text, row.text);
    EXPECT_EQ(item->keyCode, row.keyCode) << row.text;
    EXPECT_EQ(item->command, row.command) << row.text;
    item = item->next.get();
  }
  EXPECT_EQ(item, nullptr);
}

TEST(Commands, TheEnvironmentsOwnNumbersAndTheFrameworksItBinds) {
  struct Case {
    int command;
    int number;
  } cases[] = {
      {cmAbout, 1002},   {cmShowClipboard, 1012},
      {cmRun, 1013},     {cmOutputWindow, 1014},
      {cmQuit, 1},       {cmMenu, 3},
      {cmClose, 4},      {cmZoom, 5},
      {cmResize, 6},     {cmNext, 7},
      {cmPrev, 8},       {cmHelp, 9},
      {cmCut, 20},       {cmCopy, 21},
      {cmPaste, 22},     {cmUndo, 23},
      {cmClear, 24},     {cmTile, 25},
      {cmCascade, 26},   {cmNew, 30},
      {cmOpen, 31},      {cmSave, 32},
      {cmSaveAs, 33},    {cmSaveAll, 34},
      {cmChangeDir, 35}, {cmDosShell, 36},
      {cmCloseAll, 37},  {cmFind, 82},
      {cmReplace, 83},   {cmSearchAgain, 84},
  };
  for (const Case& c : cases) EXPECT_EQ(c.command, c.number);
}

}  // namespace
