// End-to-end: the real tvdemo program in tmux at 80x25.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

// The build must define TVDEMO_PATH as a string; it is pasted unquoted into the shell command in
// Start.
const std::string kDemo = TVDEMO_PATH;

// A newline at the end of the screen text adds no empty row, so a capture of 25 lines gives 25
// entries.
std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each test starts a session of its own, so no test depends on what another left on the screen.
class TvdemoTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }
  // The demo inside a shell, so that the pane outlives it and shows what the
  // terminal looks like afterwards.
  std::unique_ptr<TmuxSession> Start() {
    // "before" is printed on the normal screen first, so a test can check that it is back after
    // the program ends. The exit status is printed as text because the screen is what the tests
    // can read.
    std::string command = "printf 'before\\n'; env TERM=tmux-256color LANG=C.UTF-8 " + kDemo +
                          "; echo \"tvdemo exit $?\"; sleep 60";
    auto session = std::make_unique<TmuxSession>(command, 80, 25);
    // EXPECT and not ASSERT: a fatal assertion works only in a function returning void. After a
    // timeout the caller still gets the session.
    EXPECT_TRUE(session->WaitFor("Alt-X Exit")) << session->Capture();
    return session;
  }
};

}  // namespace

TEST_F(TvdemoTmux, DrawsTheClassicScreen) {
  auto s = Start();
  // Start waits for the status line alone; the window must be there too before the rows are read.
  ASSERT_TRUE(s->WaitFor("Window 2"));
  std::vector<std::string> rows = Lines(s->Capture());
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].substr(0, 26), "  File  Edit  Demo  Window");
  EXPECT_NE(rows[24].find("Alt-X Exit  F2 Dialog"), std::string::npos);
  EXPECT_NE(s->Capture().find("░"), std::string::npos);  // the desktop pattern
  EXPECT_NE(s->Capture().find("╔"), std::string::npos);  // the active window's double frame
  EXPECT_NE(s->Capture().find("┌"), std::string::npos);  // the inactive one's single frame
  std::vector<std::string> coloured = Lines(s->Capture(true));
  ASSERT_GE(coloured.size(), 25u);
  // Matches just the end of the colour sequence, so a foreground colour may stand before the
  // background in it.
  EXPECT_NE(coloured[0].find("47m"), std::string::npos) << coloured[0];   // light grey menu bar
  EXPECT_NE(coloured[24].find("46m"), std::string::npos) << coloured[24];  // cyan status line
  EXPECT_NE(s->Capture(true).find("44m"), std::string::npos);            // blue windows
}

TEST_F(TvdemoTmux, F10AndAltLettersOpenMenus) {
  auto s = Start();
  s->SendKey("F10");
  s->SendKey("Down");
  EXPECT_TRUE(s->WaitFor("New window")) << s->Capture();
  s->SendKey("Escape");
  EXPECT_TRUE(s->WaitForGone("New window")) << s->Capture();  // one Esc closes the menu
  s->SendKey("M-d");
  EXPECT_TRUE(s->WaitFor("Controls dialog...")) << s->Capture();
  // With a menu open, Right moves on to the next menu and shows its box.
  s->SendKey("Right");
  EXPECT_TRUE(s->WaitFor("Tile")) << s->Capture();
  s->SendKey("Escape");
  EXPECT_TRUE(s->WaitForGone("Tile"));
}

TEST_F(TvdemoTmux, DialogTakesInputAndReturnsItsData) {
  auto s = Start();
  s->SendKey("F2");
  ASSERT_TRUE(s->WaitFor("Controls")) << s->Capture();
  // The dialog opens with the input line focused, so the text can be typed at once.
  s->SendText("Grace");
  s->SendKey("M-b");  // Bold
  s->SendKey("M-c");  // Centre
  s->SendKey("Enter");
  EXPECT_TRUE(s->WaitFor("Name: \"Grace\"")) << s->Capture();
  EXPECT_TRUE(s->WaitFor("Style: bold"));
  EXPECT_TRUE(s->WaitFor("Alignment: centre"));
  // The first Enter accepted the dialog; this one dismisses the box that reports its data.
  s->SendKey("Enter");
  EXPECT_TRUE(s->WaitForGone("Alignment: centre"));
}

TEST_F(TvdemoTmux, AltXQuitsAndRestoresTheTerminal) {
  auto s = Start();
  // While the demo runs it is on the alternate screen; after it quits this flag and the three
  // mouse flags must be 0.
  EXPECT_EQ(s->Display("#{alternate_on}"), "1");
  s->SendKey("M-x");
  ASSERT_TRUE(s->WaitFor("tvdemo exit 0")) << s->Capture();
  EXPECT_EQ(s->Display("#{alternate_on} #{mouse_any_flag} #{mouse_button_flag} #{mouse_sgr_flag}"), "0 0 0 0");
  std::vector<std::string> rows = Lines(s->Capture());
  ASSERT_GE(rows.size(), 2u);
  // The exit message directly below "before" shows that the demo left nothing of its own on the
  // normal screen.
  EXPECT_EQ(rows[0], "before");
  EXPECT_EQ(rows[1], "tvdemo exit 0");
}

TEST_F(TvdemoTmux, MouseMovesAWindowAndResizeKeepsEverythingUsable) {
  auto s = Start();
  ASSERT_TRUE(s->WaitFor("Window 2"));
  // Window 2's title bar is screen row 4; drag it 10 right and 6 down.
  s->SendMouse(12, 4, 'M');
  // The drag goes through a point halfway, then to (22, 10), where the button is released: the
  // title moves from row 4 to row 10.
  s->SendMouse(17, 7, 'M', true);
  s->SendMouse(22, 10, 'M', true);
  s->SendMouse(22, 10, 'm');
  bool moved = false;
  for (int i = 0; i < 40 && !moved; ++i) {
    std::vector<std::string> rows = Lines(s->Capture());
    // The size is checked first because a failed capture gives no rows. Up to 40 tries with 50 ms
    // pauses allow the redraw about two seconds.
    moved = rows.size() > 10 && rows[10].find("Window 2") != std::string::npos;
    if (!moved) TmuxSession::Pause(50);
  }
  EXPECT_TRUE(moved) << s->Capture();

  s->Resize(100, 30);
  // Declared outside the loop so that the assertions below look at the last capture, whether or
  // not the wait succeeded.
  std::vector<std::string> rows;
  for (int i = 0; i < 40; ++i) {
    rows = Lines(s->Capture());
    // Both the new height and the status line in the last row are needed: tmux may already show 30
    // rows before the demo has redrawn.
    if (rows.size() == 30 && rows[29].find("Alt-X Exit") != std::string::npos) break;
    TmuxSession::Pause(50);
  }
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_NE(rows[29].find("Alt-X Exit"), std::string::npos);
  EXPECT_EQ(rows[0].substr(0, 26), "  File  Edit  Demo  Window");
  s->SendKey("M-d");
  EXPECT_TRUE(s->WaitFor("Controls dialog...")) << s->Capture();
  // Closes the menu first, so that Alt-X reaches the application and not the open box.
  s->SendKey("Escape");
  s->SendKey("M-x");
  EXPECT_TRUE(s->WaitFor("tvdemo exit 0")) << s->Capture();
}
