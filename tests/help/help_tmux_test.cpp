// End to end: the real environment in tmux opens LISP.HLP on F1 at the
// topic of what has the focus, follows a reference and closes on Esc.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "help_test_util.h"

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

class HelpInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  }
  // Starts the environment in the test's own directory, which is also the
  // first place it looks for LISP.HLP.
  void Start() {
    tmux_ = "tmux -L krelvane-help-" + std::to_string(getpid()) + " -f /dev/null";
    std::string start = tmux_ + " new-session -d -x 80 -y 25 -s t -c '" + dir_.path() +
                        "' \"env TERM=tmux-256color LANG=C.UTF-8 HOME='" + dir_.path() + "' '" + KRELVANE_BIN +
                        "'\"";
    ASSERT_EQ(system(start.c_str()), 0);
    ASSERT_TRUE(WaitFor("Execute")) << Screen();
  }
  void TearDown() override {
    if (!tmux_.empty()) Shell(tmux_ + " kill-server 2>/dev/null");
  }
  std::string Screen() { return Shell(tmux_ + " capture-pane -p -t t"); }
  void Keys(const std::string& keys) { Shell(tmux_ + " send-keys -t t " + keys); }
  bool WaitFor(const std::string& text, bool present = true) {
    for (int i = 0; i < 100; ++i) {
      if ((Screen().find(text) != std::string::npos) == present) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  TempDir dir_;
  std::string tmux_;
};

TEST_F(HelpInTmux, F1OpensTheTopicFollowsAReferenceAndEscCloses) {
  Start();
  Keys("F1");
  ASSERT_TRUE(WaitFor("Using Krelvane")) << Screen();
  EXPECT_NE(Screen().find("Krelvane is a small workshop for Lisp."), std::string::npos);
  Keys("Enter");  // the first reference: "Running a selection"
  ASSERT_TRUE(WaitFor("F5 (or Execute, Run) runs the selected text")) << Screen();
  Keys("M-F1");
  ASSERT_TRUE(WaitFor("Krelvane is a small workshop for Lisp.")) << Screen();
  Keys("Escape");
  EXPECT_TRUE(WaitFor("Krelvane is a small workshop", false)) << Screen();
}

TEST_F(HelpInTmux, F1OnAMenuItemShowsThatItem) {
  Start();
  Keys("F10");
  Keys("Enter");  // opens the File menu, "New" highlighted
  ASSERT_TRUE(WaitFor("Save as")) << Screen();
  Keys("Down");
  Keys("F1");
  EXPECT_TRUE(WaitFor("File: Open...")) << Screen();
  Keys("Escape");
}

// A damaged help file found first (in the current directory) is refused
// with the message, and the environment goes on.
TEST_F(HelpInTmux, DamagedHelpFileGivesTheMessage) {
  std::ifstream in(KRELVANE_HELP_FILE, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 100u);
  std::ofstream(dir_.file("LISP.HLP"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  Start();
  Keys("F1");
  ASSERT_TRUE(WaitFor("Could not open help file.")) << Screen();
  Keys("Enter");
  EXPECT_TRUE(WaitFor("Could not open help file.", false)) << Screen();
  EXPECT_NE(Screen().find("Execute"), std::string::npos);
}

}  // namespace
