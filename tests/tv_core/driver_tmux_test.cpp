// The ncurses driver in a real terminal (tmux): keys as tmux sends them,
// mouse reports, resize, and the terminal's state after quitting.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/prerequisite.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

class DriverTmuxTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    SKIP_OR_FAIL_UNLESS(TmuxSession::Available()) << "tmux is not installed";
    Start("");
  }
  // The probe under the test's TERM, with `environment` (VAR=value ...) before it.
  void Start(const std::string& environment) {
    session_.reset();
    session_ = std::make_unique<TmuxSession>(environment + PROBE_PATH, work_.Dir(), 80, 25, GetParam());
    ASSERT_TRUE(WaitFor(24, "ready")) << Screen();
  }

  std::string Screen() { return session_->ScreenText(); }
  std::string Row(int row) { return session_->Row(static_cast<size_t>(row)); }
  bool WaitFor(int row, const std::string& text) {
    return session_->WaitForRow(static_cast<size_t>(row), text, std::chrono::seconds(5));
  }
  void Send(const std::string& keys) { session_->Key(keys); }
  void Resize(int columns, int rows) { session_->Resize(columns, rows); }

  TempDir work_;
  std::unique_ptr<TmuxSession> session_;
};

struct KeyCase {
  const char* tmuxKey;
  const char* shown;
};

TEST_P(DriverTmuxTest, KeysArriveWithClassicCodes) {
  const KeyCase cases[] = {
      {"F5", "key 3F00 0000"},     {"C-F5", "key 6200 0004"},  {"M-F5", "key 6C00 0008"},
      {"M-F3", "key 6A00 0008"},   {"S-F6", "key 5900 0003"},  {"F10", "key 4400 0000"},
      {"F1", "key 3B00 0000"},     {"F2", "key 3C00 0000"},    {"F3", "key 3D00 0000"},
      {"F6", "key 4000 0000"},     {"M-f", "key 2100 0008"},   {"M-BSpace", "key 0800 0008"},
      {"S-DC", "key 0700 0003"},   {"C-IC", "key 0400 0004"},  {"S-IC", "key 0500 0003"},
      {"C-DC", "key 0600 0004"},   {"Home", "key 4700 0000"},  {"End", "key 4F00 0000"},
      {"BTab", "key 0F00 0003"},   {"C-k", "key 000B 0004"},   {"Enter", "key 1C0D 0000"},
      {"S-Left", "key 4B00 0003"}, {"C-Left", "key 7300 0004"}, {"S-End", "key 4F00 0003"},
      {"PPage", "key 4900 0000"},  {"C-NPage", "key 7600 0004"}, {"BSpace", "key 0E08 0000"},
  };
  int count = 0;
  for (const KeyCase& c : cases) {
    Send(c.tmuxKey);
    ++count;
    std::string expected = "#" + std::to_string(count) + " " + c.shown;
    EXPECT_TRUE(WaitFor(24, expected)) << c.tmuxKey << ": " << Row(24);
  }
}

TEST_P(DriverTmuxTest, LoneEscActsAtOnceAndUnknownSequencesAreDropped) {
  Send("Escape");
  EXPECT_TRUE(WaitFor(24, "#1 key 011B 0000")) << Row(24);
  // A bracketed paste arrives whole; a view that takes no paste gets its
  // text typed (the "x" with the "1" after it: no Esc, no "[201~").
  Send("-H 1b 5b 32 30 30 7e 78 31 1b 5b 32 30 31 7e");
  EXPECT_TRUE(WaitFor(24, "#3 key 0031 0000")) << Row(24);
  Send("a");
  EXPECT_TRUE(WaitFor(24, "#4 key 0061 0000")) << Row(24);
  Send("M-O");  // Esc O, which also starts the SS3 sequences
  EXPECT_TRUE(WaitFor(24, "#5 key 1800 0008")) << Row(24);
}

TEST_P(DriverTmuxTest, MouseDragsWindowAndDoubleClickIsFlagged) {
  // Press on the title bar (column 10, row 0), move, release at (30, 6).
  Send("-H 1b 5b 3c 30 3b 31 31 3b 31 4d");           // ESC[<0;11;1M
  EXPECT_TRUE(WaitFor(24, "down 10,0 b1")) << Row(24);
  Send("-H 1b 5b 3c 33 32 3b 33 31 3b 37 4d");        // ESC[<32;31;7M
  Send("-H 1b 5b 3c 30 3b 33 31 3b 37 6d");           // ESC[<0;31;7m
  EXPECT_TRUE(WaitFor(6, "╔═[■]")) << Screen();
  EXPECT_EQ(Row(6).find("╔"), 20 * std::string("░").size());  // 20 cells of pattern before it
  Send("-H 1b 5b 3c 30 3b 35 3b 31 30 4d");           // press at (4, 9)
  Send("-H 1b 5b 3c 30 3b 35 3b 31 30 6d");
  Send("-H 1b 5b 3c 30 3b 35 3b 31 30 4d");
  EXPECT_TRUE(WaitFor(24, "down 4,9 b1 double")) << Row(24);
  Send("-H 1b 5b 3c 30 3b 35 3b 31 30 6d");
}

TEST_P(DriverTmuxTest, MarksAndWideCharactersKeepTheRowInItsColumns) {
  // The accent is printed with its e, each wide character over two columns:
  // the frame's corner ends up in column 29 and the 50 cells of pattern
  // after it stay whole.
  std::string row = Row(0);
  EXPECT_NE(row.find("probe Cafe\u0301 日本"), std::string::npos) << row;
  std::string pattern;
  for (int i = 0; i < 50; ++i) pattern += "░";
  std::size_t corner = row.find("╗");
  ASSERT_NE(corner, std::string::npos) << row;
  EXPECT_EQ(row.substr(corner + std::string("╗").size()), pattern) << row;
}

TEST_P(DriverTmuxTest, ResizeReachesTheApplication) {
  Resize(100, 30);
  EXPECT_TRUE(WaitFor(29, "size 100x30")) << Screen();
}

// The terminal changes size while a sequence is half read: the resize must
// still reach the application (else the screen keeps its old layout, and
// the rows or columns the terminal gained stay blank).
TEST_P(DriverTmuxTest, AResizeInTheMiddleOfAMouseReportAPasteOrASequenceIsNotLost) {
  struct Case {
    const char* name;
    const char* begun;  // bytes sent before the resize
    const char* rest;   // and after it
  };
  const Case cases[] = {
      {"mouse report", "1b 5b 3c 30 3b", "31 30 3b 35 4d 1b 5b 3c 30 3b 31 30 3b 35 6d"},
      {"paste", "1b 5b 32 30 30 7e 61 62", "63 1b 5b 32 30 31 7e"},
      {"unknown sequence", "1b 5b 39 39", "3b 39 39 7e"},
  };
  int attempt = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A few tries each: the resize must land while the driver waits for
    // the rest of the sequence.
    for (int i = 0; i < 3; ++i) {
      ++attempt;
      const std::string size = std::to_string(81 + attempt) + "x" + std::to_string(26 + attempt);
      Send(std::string("-H ") + c.begun);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Resize(81 + attempt, 26 + attempt);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Send(std::string("-H ") + c.rest);
      // The echo line moved to the new bottom row.
      EXPECT_TRUE(WaitFor(25 + attempt, "#")) << size << "\n" << Screen();
    }
  }
}

TEST_P(DriverTmuxTest, QuitLeavesTerminalAsItWas) {
  Send("M-x");
  ASSERT_TRUE(session_->WaitForExit(std::chrono::seconds(5))) << Screen();
  EXPECT_TRUE(session_->ExitedCleanly()) << session_->ExitStatus();
  EXPECT_EQ(session_->Display("#{alternate_on} #{mouse_sgr_flag} #{mouse_button_flag} #{keypad_cursor_flag}"),
            "0 0 0 0");
}

TEST_P(DriverTmuxTest, ShellEscapeRestoresTerminalAndComesBack) {
  // The "shell" is a script that stays a moment and leaves a mark; the probe
  // starts again with it as its command interpreter.
  const std::string mark = work_.Path("ran");
  const std::string script = work_.Write("shell", "#!/bin/sh\ntouch " + mark + "\nsleep 1\n", true);
  Start("COMSPEC=" + script + " ");
  Send("F9");
  EXPECT_TRUE(WaitFor(0, "Type EXIT to return...")) << Screen();
  const std::string modes = "#{alternate_on} #{mouse_sgr_flag} #{mouse_button_flag}";
  EXPECT_EQ(session_->Display(modes), "0 0 0");
  EXPECT_TRUE(WaitFor(0, "╔═[■]")) << Screen();
  EXPECT_TRUE(WaitFor(24, "#1 key 4300"));
  EXPECT_EQ(session_->Display(modes), "1 1 1");
  EXPECT_TRUE(std::filesystem::exists(mark));
}

INSTANTIATE_TEST_SUITE_P(Terms, DriverTmuxTest, ::testing::Values("tmux-256color", "xterm-256color", "screen", "xterm"),
                         [](const auto& instance) {
                           std::string name = instance.param;
                           for (char& ch : name) ch = ch == '-' ? '_' : ch;
                           return name;
                         });

}  // namespace
