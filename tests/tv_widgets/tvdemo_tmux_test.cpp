// End-to-end: the real tvdemo program in tmux at 80x25.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/prerequisite.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

const std::string kDemo = TVDEMO_PATH;

std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class TvdemoTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_OR_FAIL_UNLESS(TmuxSession::Available()) << "tmux is not installed";
  }
  // The demo inside a shell, so that the pane outlives it and shows what the
  // terminal looks like afterwards.
  std::unique_ptr<TmuxSession> Start() {
    const std::string script = "echo before; " + kDemo + "; echo \"tvdemo exit $?\"; sleep 60";
    auto session = std::make_unique<TmuxSession>("sh -c '" + script + "'", work_.Dir());
    EXPECT_TRUE(session->WaitFor("Alt-X Exit")) << session->ScreenText();
    return session;
  }

  TempDir work_;
};

}  // namespace

TEST_F(TvdemoTmux, DrawsTheClassicScreen) {
  auto s = Start();
  ASSERT_TRUE(s->WaitFor("Window 2"));
  std::vector<std::string> rows = Lines(s->ScreenText());
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].substr(0, 26), "  File  Edit  Demo  Window");
  EXPECT_NE(rows[24].find("Alt-X Exit  F2 Dialog"), std::string::npos);
  EXPECT_NE(s->ScreenText().find("░"), std::string::npos);  // the desktop pattern
  EXPECT_NE(s->ScreenText().find("╔"), std::string::npos);  // the active window's double frame
  EXPECT_NE(s->ScreenText().find("┌"), std::string::npos);  // the inactive one's single frame
  std::vector<std::string> coloured = Lines(s->ScreenText(true));
  ASSERT_GE(coloured.size(), 25u);
  EXPECT_NE(coloured[0].find("47m"), std::string::npos) << coloured[0];   // light grey menu bar
  EXPECT_NE(coloured[24].find("46m"), std::string::npos) << coloured[24];  // cyan status line
  EXPECT_NE(s->ScreenText(true).find("44m"), std::string::npos);            // blue windows
}

TEST_F(TvdemoTmux, F10AndAltLettersOpenMenus) {
  auto s = Start();
  s->Key("F10");
  s->Key("Down");
  EXPECT_TRUE(s->WaitFor("New window")) << s->ScreenText();
  s->Key("Escape");
  EXPECT_TRUE(s->WaitForGone("New window")) << s->ScreenText();  // one Esc closes the menu
  s->Key("M-d");
  EXPECT_TRUE(s->WaitFor("Controls dialog...")) << s->ScreenText();
  s->Key("Right");
  EXPECT_TRUE(s->WaitFor("Tile")) << s->ScreenText();
  s->Key("Escape");
  EXPECT_TRUE(s->WaitForGone("Tile"));
}

TEST_F(TvdemoTmux, DialogTakesInputAndReturnsItsData) {
  auto s = Start();
  s->Key("F2");
  ASSERT_TRUE(s->WaitFor("Controls")) << s->ScreenText();
  s->Type("Grace");
  s->Key("M-b");  // Bold
  s->Key("M-c");  // Centre
  s->Key("Enter");
  EXPECT_TRUE(s->WaitFor("Name: \"Grace\"")) << s->ScreenText();
  EXPECT_TRUE(s->WaitFor("Style: bold"));
  EXPECT_TRUE(s->WaitFor("Alignment: centre"));
  s->Key("Enter");
  EXPECT_TRUE(s->WaitForGone("Alignment: centre"));
}

TEST_F(TvdemoTmux, AltXQuitsAndRestoresTheTerminal) {
  auto s = Start();
  EXPECT_EQ(s->Display("#{alternate_on}"), "1");
  s->Key("M-x");
  ASSERT_TRUE(s->WaitFor("tvdemo exit 0")) << s->ScreenText();
  EXPECT_EQ(s->Display("#{alternate_on} #{mouse_any_flag} #{mouse_button_flag} #{mouse_sgr_flag}"), "0 0 0 0");
  std::vector<std::string> rows = Lines(s->ScreenText());
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], "before");
  EXPECT_EQ(rows[1], "tvdemo exit 0");
}

TEST_F(TvdemoTmux, MouseMovesAWindowAndResizeKeepsEverythingUsable) {
  auto s = Start();
  ASSERT_TRUE(s->WaitFor("Window 2"));
  // Window 2's title bar is screen row 4; drag it 10 right and 6 down.
  s->Mouse(0, 12, 4, 'M');
  s->Mouse(32, 17, 7, 'M');
  s->Mouse(32, 22, 10, 'M');
  s->Mouse(0, 22, 10, 'm');
  bool moved = false;
  for (int i = 0; i < 40 && !moved; ++i) {
    std::vector<std::string> rows = Lines(s->ScreenText());
    moved = rows.size() > 10 && rows[10].find("Window 2") != std::string::npos;
    if (!moved) TmuxSession::Pause(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(moved) << s->ScreenText();

  s->Resize(100, 30);
  std::vector<std::string> rows;
  for (int i = 0; i < 40; ++i) {
    rows = Lines(s->ScreenText());
    if (rows.size() == 30 && rows[29].find("Alt-X Exit") != std::string::npos) break;
    TmuxSession::Pause(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_NE(rows[29].find("Alt-X Exit"), std::string::npos);
  EXPECT_EQ(rows[0].substr(0, 26), "  File  Edit  Demo  Window");
  s->Key("M-d");
  EXPECT_TRUE(s->WaitFor("Controls dialog...")) << s->ScreenText();
  s->Key("Escape");
  s->Key("M-x");
  EXPECT_TRUE(s->WaitFor("tvdemo exit 0")) << s->ScreenText();
}
