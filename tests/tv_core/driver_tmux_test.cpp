// The ncurses driver in a real terminal (tmux): keys as tmux sends them,
// mouse reports, resize, and the terminal's state after quitting.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t count = 0;
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
  pclose(pipe);
  return output;
}

class DriverTmuxTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    // A socket per test: a server that was just killed may still hold the last one.
    static int serial = 0;
    tmux_ = "tmux -L tvcore-probe-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + " -f /dev/null";
    std::string start = tmux_ + " new-session -d -x 80 -y 25 -s t \"env TERM=" + GetParam() +
                        " LANG=C.UTF-8 " + PROBE_PATH + "\"";
    ASSERT_EQ(std::system(start.c_str()), 0);
    std::system((tmux_ + " set-option -t t remain-on-exit on >/dev/null 2>&1").c_str());
    ASSERT_TRUE(WaitFor(24, "ready")) << Screen();
  }
  void TearDown() override {
    if (!tmux_.empty()) KillServer();
  }
  // Ends the server and removes its socket.
  void KillServer() {
    std::string socket = RunCommand(tmux_ + " display -p '#{socket_path}' 2>/dev/null");
    while (!socket.empty() && socket.back() == '\n') socket.pop_back();
    std::system((tmux_ + " kill-server >/dev/null 2>&1").c_str());
    if (!socket.empty()) unlink(socket.c_str());
  }

  std::string Screen() { return RunCommand(tmux_ + " capture-pane -p -t t"); }
  std::string Row(int row) {
    std::string screen = Screen();
    size_t start = 0;
    for (int i = 0; i < row && start != std::string::npos; ++i) {
      start = screen.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return {};
    return screen.substr(start, screen.find('\n', start) - start);
  }
  bool WaitFor(int row, const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (Row(row).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Send(const std::string& keys) { std::system((tmux_ + " send-keys -t t " + keys).c_str()); }

  std::string tmux_;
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
  std::system((tmux_ + " resize-window -t t -x 100 -y 30").c_str());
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
      std::system((tmux_ + " resize-window -t t -x " + std::to_string(81 + attempt) + " -y " +
                   std::to_string(26 + attempt)).c_str());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Send(std::string("-H ") + c.rest);
      // The echo line moved to the new bottom row.
      EXPECT_TRUE(WaitFor(25 + attempt, "#")) << size << "\n" << Screen();
    }
  }
}

TEST_P(DriverTmuxTest, QuitLeavesTerminalAsItWas) {
  Send("M-x");
  std::string status;
  for (int i = 0; i < 100 && status.rfind("1:", 0) != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    status = RunCommand(tmux_ + " display -p -t t '#{pane_dead}:#{pane_dead_status}'");
  }
  ASSERT_EQ(status.rfind("1:", 0), 0u) << status;
  // tmux does not always learn the exit status (it may see the terminal
  // close first); when it does, it is 0.
  if (status != "1:\n") {
    EXPECT_EQ(status, "1:0\n");
  }
  std::string modes = RunCommand(tmux_ + " display -p -t t "
                                 "'#{alternate_on} #{mouse_sgr_flag} #{mouse_button_flag} #{keypad_cursor_flag}'");
  EXPECT_EQ(modes, "0 0 0 0\n");
}

TEST_P(DriverTmuxTest, ShellEscapeRestoresTerminalAndComesBack) {
  // The "shell" is a script that stays a moment and leaves a mark.
  char dir[] = "/tmp/tvcore-shell-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string script = std::string(dir) + "/shell";
  std::string mark = std::string(dir) + "/ran";
  FILE* file = std::fopen(script.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fprintf(file, "#!/bin/sh\ntouch %s\nsleep 1\n", mark.c_str());
  std::fclose(file);
  chmod(script.c_str(), 0755);
  // Restart the probe with the script as its command interpreter, on a
  // socket of its own (the old server may still be shutting down).
  KillServer();
  tmux_ = std::string("tmux -L ") + (dir + 5) + " -f /dev/null";  // named after the unique directory
  std::string start = tmux_ + " new-session -d -x 80 -y 25 -s t \"env TERM=" + GetParam() + " LANG=C.UTF-8 COMSPEC=" +
                      script + " " + PROBE_PATH + "\"";
  ASSERT_EQ(std::system(start.c_str()), 0);
  ASSERT_TRUE(WaitFor(24, "ready"));
  Send("F9");
  EXPECT_TRUE(WaitFor(0, "Type EXIT to return...")) << Screen();
  std::string modes = RunCommand(tmux_ + " display -p -t t '#{alternate_on} #{mouse_sgr_flag} #{mouse_button_flag}'");
  EXPECT_EQ(modes, "0 0 0\n");
  EXPECT_TRUE(WaitFor(0, "╔═[■]")) << Screen();
  EXPECT_TRUE(WaitFor(24, "#1 key 4300"));
  modes = RunCommand(tmux_ + " display -p -t t '#{alternate_on} #{mouse_sgr_flag} #{mouse_button_flag}'");
  EXPECT_EQ(modes, "1 1 1\n");
  EXPECT_EQ(access(mark.c_str(), F_OK), 0);
  std::remove(mark.c_str());
  std::remove(script.c_str());
  rmdir(dir);
}

INSTANTIATE_TEST_SUITE_P(Terms, DriverTmuxTest, ::testing::Values("tmux-256color", "xterm-256color", "screen", "xterm"),
                         [](const auto& instance) {
                           std::string name = instance.param;
                           for (char& ch : name) ch = ch == '-' ? '_' : ch;
                           return name;
                         });

}  // namespace
