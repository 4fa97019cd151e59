// The menu bar and the status line as the user meets them: what the screen
// shows, that each hot key picks one item, that every command they send is
// carried out, and that every help context they carry has a topic.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ide/ide_commands.h"
#include "ide/ide_menus.h"
#include "tests/ide/ide_fixture.h"
#include "tests/ide/screen_text.h"
#include "tests/support/prerequisite.h"
#include "tv/core/application.h"
#include "tv/core/commands.h"
#include "tv/driver/keys.h"
#include "tv/help/help_file.h"
#include "tv/widgets/menu.h"
#include "tv/widgets/status_defs.h"

namespace {

// Calls `visit` on every item of `menu`'s submenus, with the submenu's name.
template <typename Visit>
void ForEachItem(const TMenu& menu, Visit visit) {
  for (const TMenuItem* sub = menu.items.get(); sub != nullptr; sub = sub->next.get()) {
    if (!sub->IsSubMenu()) continue;
    for (const TMenuItem* item = sub->subMenu->items.get(); item != nullptr; item = item->next.get()) {
      visit(sub->name, *item);
    }
  }
}

char HotKey(const std::string& name) {
  const std::size_t tilde = name.find('~');
  return tilde == std::string::npos || tilde + 1 >= name.size() ? '\0' : static_cast<char>(std::tolower(name[tilde + 1]));
}

TEST(MenuBar, EachHotKeyPicksOneItemOfItsMenu) {
  std::unique_ptr<TMenu> menu(BuildIdeMenu());
  std::map<std::string, std::multiset<char>> keys;
  for (const TMenuItem* sub = menu->items.get(); sub != nullptr; sub = sub->next.get()) {
    keys["the bar"].insert(HotKey(sub->name));
  }
  ForEachItem(*menu, [&](const std::string& sub, const TMenuItem& item) {
    if (!item.IsLine()) keys[sub].insert(HotKey(item.name));
  });
  EXPECT_EQ(keys.size(), 7u);
  for (const auto& [where, letters] : keys) {
    EXPECT_EQ(letters.count('\0'), 0u) << "an item without a hot key in " << where;
    for (char letter : letters) EXPECT_EQ(letters.count(letter), 1u) << "'" << letter << "' twice in " << where;
  }
}

TEST(Commands, TheEnvironmentsNumbersAreInItsOwnRanges) {
  // The framework keeps commands below 1000, and help contexts 0, 1 and
  // from 0xFF00 up (tv/core/commands.h).
  const std::vector<uint16_t> commands = {cmAbout, cmShowClipboard, cmRun, cmOutputWindow, cmRunForm, cmClearOutput};
  EXPECT_EQ(std::set<uint16_t>(commands.begin(), commands.end()).size(), commands.size());
  for (uint16_t command : commands) EXPECT_GE(command, 1000) << command;
  const std::vector<uint16_t> contexts = {hcFileMenu, hcEditMenu,     hcShowClipboard, hcSearchMenu,
                                          hcFind,     hcReplace,      hcSearchAgain,   hcWindowMenu,
                                          hcChangeDirDialog};
  EXPECT_EQ(std::set<uint16_t>(contexts.begin(), contexts.end()).size(), contexts.size());
  for (uint16_t context : contexts) {
    EXPECT_GT(context, hcDragging) << context;
    EXPECT_LT(context, 0xFF00) << context;
  }
}

class MenusTest : public IdeFixture {
 protected:
  // Starts on prog.lsp, its window current and its text selected, so that
  // every command an editor carries out is enabled.
  void StartOnProgram() {
    work_.Write("prog.lsp", "(+ 1 2)");
    Start({"prog.lsp"});
    TEditWindow* window = WindowOn((work_.path() / "prog.lsp").string());
    ASSERT_NE(window, nullptr);
    window->Select();
    Step();
    // Something to undo, something on the clipboard, and a selection.
    Type("x");
    Key(kbCtrlHome);
    Key(kbEnd, kbShift);
    Press(kbCtrlIns);
  }

  std::string Marked(int y, int from, int to) const { return MarkedText(*terminal_, y, from, to); }
  // The open menu box below the bar, its hot keys marked.
  std::vector<std::string> MenuBox() const { return BoxOnScreen(*terminal_, U'┌', U'┐', U'└', true); }
};

TEST_F(MenusTest, TheBarEachMenuAndTheStatusLineShowTheirTexts) {
  StartOnProgram();
  EXPECT_EQ(Marked(0, 0, 80),
            "  ~F~ile  ~E~dit  ~S~earch  Execu~t~e  ~W~indow  ~H~elp                                     ");
  EXPECT_EQ(Marked(24, 0, 80),
            " ~Alt-X~ Exit  ~F1~ Help  ~F3~ Open  ~Alt-F3~ Close  ~Alt-F5~ Zoom  ~F5~ Execute            ");

  // Each menu opens with its first item selected; Close all is disabled, so
  // it shows no hot key.
  const std::vector<std::vector<std::string>> expected = {
      {"┌───────────────┐",
       "│ ~N~ew           │",
       "│ ~O~pen...    F3 │",
       "│ ~S~ave       F2 │",
       "│ S~a~ve as...    │",
       "│ Save a~l~l      │",
       "├───────────────┤",
       "│ ~C~hange dir... │",
       "│ ~D~OS shell     │",
       "│ E~x~it    Alt+X │",
       "└───────────────┘"},
      {"┌──────────────────┐",
       "│ ~U~ndo             │",
       "├──────────────────┤",
       "│ Cu~t~    Shift+Del │",
       "│ ~C~opy    Ctrl+Ins │",
       "│ ~P~aste  Shift+Ins │",
       "│ C~l~ear   Ctrl+Del │",
       "├──────────────────┤",
       "│ ~S~how clipboard   │",
       "└──────────────────┘"},
      {"┌──────────────┐",
       "│ ~F~ind...      │",
       "│ ~R~eplace...   │",
       "│ ~S~earch again │",
       "└──────────────┘"},
      {"┌───────────────┐",
       "│ ~R~un           │",
       "│ ~O~utput Window │",
       "├───────────────┤",
       "│ Run ~f~orm   F4 │",
       "│ ~C~lear output  │",
       "└───────────────┘"},
      {"┌────────────────────┐",
       "│ ~T~ile               │",
       "│ C~a~scade            │",
       "│ Close all          │",
       "├────────────────────┤",
       "│ ~S~ize/Move  Ctrl+F5 │",
       "│ ~Z~oom            F5 │",
       "│ ~N~ext            F6 │",
       "│ ~P~revious  Shift+F6 │",
       "│ ~C~lose       Alt+F3 │",
       "└────────────────────┘"},
      {"┌───────────────────┐",
       "│ ~O~nline Help guide │",
       "│ ~A~bout Krelvane    │",
       "└───────────────────┘"},
  };
  std::vector<std::vector<std::string>> shown;
  Key(kbAltF);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    terminal_->PushCheck([&] { shown.push_back(MenuBox()); });
    Key(kbRight);
  }
  Key(kbEsc);
  Key(kbEsc);
  Step();
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::string all;
    for (const std::string& row : shown[i]) all += row + "\n";
    EXPECT_EQ(shown[i], expected[i]) << all;
  }
}

// Every command of the menus and the status line, sent as they send it, is
// taken by some part of the environment (a dialog it opens is closed with
// Esc). Close all is the one shown but never enabled: nothing carries it out.
TEST_F(MenusTest, EveryCommandTheyOfferIsCarriedOut) {
  const std::filesystem::path built = std::filesystem::path(KRELVANE_BINARY_DIR) / "LISP.HLP";
  SKIP_OR_FAIL_UNLESS(std::filesystem::exists(built)) << "LISP.HLP is not built";
  std::filesystem::copy_file(built, program_.path() / "LISP.HLP");
  std::set<uint16_t> commands;
  {
    std::unique_ptr<TMenu> menu(BuildIdeMenu());
    ForEachItem(*menu, [&](const std::string&, const TMenuItem& item) {
      if (!item.IsLine()) commands.insert(item.command);
    });
    std::unique_ptr<TStatusDef> defs(BuildIdeStatusDefs());
    for (const TStatusDef* def = defs.get(); def != nullptr; def = def->next.get()) {
      for (const TStatusItem* item = def->items.get(); item != nullptr; item = item->next.get()) {
        commands.insert(item->command);
      }
    }
  }
  auto savedShell = TApplication::runShell;
  TApplication::runShell = [] { return 0; };
  std::set<uint16_t> neverEnabled;
  for (uint16_t command : commands) {
    SCOPED_TRACE(command);
    app_.reset();
    StartOnProgram();
    if (!TView::CommandEnabled(command)) {
      neverEnabled.insert(command);
      continue;
    }
    QueueCommand(command);
    for (int i = 0; i < 3; ++i) Key(kbEsc);
    // As the event loop does: the help request is served as it is fetched.
    TEvent event;
    app_->GetEvent(event);
    if (event.what == evCommand) {
      ASSERT_EQ(event.message.command, command);
      app_->HandleEvent(event);
    }
    EXPECT_EQ(event.what, evNothing) << "nothing took command " << command;
    Step();
  }
  TApplication::runShell = savedShell;
  EXPECT_EQ(neverEnabled, std::set<uint16_t>{cmCloseAll});
}

// The help contexts are looked up from the menus' own data, in the help file
// the build compiles.
TEST(MenuHelp, EveryHelpContextOfTheMenusHasATopic) {
  const std::filesystem::path built = std::filesystem::path(KRELVANE_BINARY_DIR) / "LISP.HLP";
  SKIP_OR_FAIL_UNLESS(std::filesystem::exists(built)) << "LISP.HLP is not built";
  THelpFile help(std::make_unique<TDosStream>(built.string(), stOpenRead));
  ASSERT_TRUE(help.IsValid()) << help.ErrorText();
  std::unique_ptr<TMenu> menu(BuildIdeMenu());
  int contexts = 0;
  for (const TMenuItem* sub = menu->items.get(); sub != nullptr; sub = sub->next.get()) {
    if (sub->helpCtx == hcNoContext) continue;
    ++contexts;
    EXPECT_TRUE(help.HasTopic(sub->helpCtx)) << sub->name;
  }
  ForEachItem(*menu, [&](const std::string&, const TMenuItem& item) {
    if (item.IsLine() || item.helpCtx == hcNoContext) return;
    ++contexts;
    EXPECT_TRUE(help.HasTopic(item.helpCtx)) << item.name;
  });
  EXPECT_GT(contexts, 0);
}

}  // namespace
