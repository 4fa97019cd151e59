// End to end: the real environment in tmux opens LISP.HLP on F1 at the
// topic of what has the focus, follows a reference and closes on Esc.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/prerequisite.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

class HelpInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_OR_FAIL_UNLESS(TmuxSession::Available()) << "tmux is not installed";
    SKIP_OR_FAIL_UNLESS(std::filesystem::exists(KRELVANE_HELP_FILE)) << "LISP.HLP is not built";
  }
  // Starts the environment in the test's own directory, which is also the
  // first place it looks for LISP.HLP.
  void Start() {
    session_ = std::make_unique<TmuxSession>("env HOME=" + dir_.Dir() + " " + KRELVANE_BIN, dir_.Dir());
    ASSERT_TRUE(session_->WaitFor("Execute")) << Screen();
  }
  std::string Screen() { return session_->ScreenText(); }
  void Keys(const std::string& keys) { session_->Key(keys); }
  bool WaitFor(const std::string& text, bool present = true) {
    return present ? session_->WaitFor(text, std::chrono::seconds(5)) : session_->WaitForGone(text, std::chrono::seconds(5));
  }

  TempDir dir_;
  std::unique_ptr<TmuxSession> session_;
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
  const std::string bytes = ReadFile(KRELVANE_HELP_FILE);
  ASSERT_GT(bytes.size(), 100u);
  dir_.Write("LISP.HLP", bytes.substr(0, bytes.size() / 2));
  Start();
  Keys("F1");
  ASSERT_TRUE(WaitFor("Could not open help file.")) << Screen();
  Keys("Enter");
  EXPECT_TRUE(WaitFor("Could not open help file.", false)) << Screen();
  EXPECT_NE(Screen().find("Execute"), std::string::npos);
}

}  // namespace
