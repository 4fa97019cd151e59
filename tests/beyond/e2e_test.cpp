// The real `krelvane` binary in a private tmux server: a runaway program is
// stopped from the keyboard, and a modified editor survives the loss of its
// terminal and then a SIGKILL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <thread>

#include <signal.h>

#include "tests/beyond/recovery_record_files.h"
#include "tests/ide/temp_dir.h"
#include "tests/ide/tmux_session.h"

namespace {

namespace fs = std::filesystem;

// Drives the built program with key presses sent through tmux and judges it by its screen text,
// its files and its exit. SetUp lays out a program directory private to the test, Start launches
// the copied binary from there, and the tests then alternate keys with waits. The program runs in
// another process and draws in its own time, so a key that depends on an earlier result has to
// come after a wait for that result.
class BeyondInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    fs::path build = KRELVANE_BINARY_DIR;
    fs::create_directories(program_.path() / "bin");
    // A name that the build directory lacks is skipped here, so a missing binary shows up only
    // when Start waits for the screen.
    for (const char* name : {"krelvane", "error.lst"}) {
      if (fs::exists(build / name)) fs::copy_file(build / name, program_.path() / "bin" / name);
    }
    program_.Write("bin/LISP.OUT", "");
  }

  void Start(const std::string& arguments = "") {
    session_ = std::make_unique<TmuxSession>((program_.path() / "bin" / "krelvane").string() + " " + arguments,
                                             work_.Dir());
    ASSERT_TRUE(session_->WaitFor("Alt-X")) << session_->ScreenText();
    session_->Settle();
  }

  // Members are destroyed in reverse order, so the session goes before the two directories its
  // program uses.
  TempDir program_;
  TempDir work_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(BeyondInTmux, CtrlCStopsAnEndlessLoopAndEditingGoesOn) {
  Start();
  session_->Key("M-f");
  ASSERT_TRUE(session_->WaitFor("New"));
  session_->Key("n");
  ASSERT_TRUE(session_->WaitFor("Untitled"));
  session_->Type("(LOOP (SETQ I 1))");
  // Shift+Home selects from the cursor back to the start of the line, so the whole loop is
  // selected when F5 runs it.
  session_->Key("S-Home");
  session_->Key("F5");
  ASSERT_TRUE(session_->WaitFor("Running...  Ctrl+C Stop")) << session_->ScreenText();
  session_->Key("C-c");
  ASSERT_TRUE(session_->WaitFor("Error 21: Interrupted", std::chrono::seconds(2))) << session_->ScreenText();
  EXPECT_TRUE(session_->WaitForGone("Running..."));
  session_->Key("End");
  session_->Type(" ; stopped");
  EXPECT_TRUE(session_->WaitFor("(LOOP (SETQ I 1)) ; stopped")) << session_->ScreenText();
}

TEST_F(BeyondInTmux, TextOfAModifiedEditorSurvivesAHangupAndAfterItsRestoreASigkill) {
  const std::string file = work_.Write("prog.lsp", "(OLD)\n");
  Start(file);
  ASSERT_TRUE(session_->WaitFor("prog.lsp"));
  session_->Key("F6");  // the output window opened last has the focus
  session_->Settle();
  session_->Key("End");
  session_->Type(" (KEEP ME)");
  ASSERT_TRUE(session_->WaitFor("(OLD) (KEEP ME)")) << session_->ScreenText();
  const pid_t pid = std::stoi(session_->Tmux("display-message -p -t t '#{pane_pid}'"));
  // A pid of 0 or below would make kill reach whole process groups, and 1 is the init process.
  ASSERT_GT(pid, 1);
  kill(pid, SIGHUP);
  const fs::path recovery = work_.path() / ".prog.lsp.krelvane-recover";
  // The exit is waited for only once the file exists. A round takes 50 ms without the file and
  // about 100 ms with it, so the loop gives up after roughly 5 to 10 seconds.
  for (int i = 0; i < 100 && !(fs::exists(recovery) && session_->WaitForExit(std::chrono::milliseconds(50))); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(fs::exists(recovery));
  std::ifstream in(file);
  std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, "(OLD)\n") << "the file itself was changed";

  // Ends the old session first. The assignment alone would build the new session while the old one
  // still existed.
  session_.reset();
  session_ = std::make_unique<TmuxSession>((program_.path() / "bin" / "krelvane").string() + " " + file, work_.Dir());
  ASSERT_TRUE(session_->WaitFor("Unsaved text of prog.lsp")) << session_->ScreenText();
  session_->Key("y");
  ASSERT_TRUE(session_->WaitFor("(OLD) (KEEP ME)")) << session_->ScreenText();

  // A second end, one that no handler sees, after a pause in the typing.
  session_->Key("F6");
  session_->Settle();
  session_->Key("End");
  session_->Type(" (AND ME)");
  ASSERT_TRUE(session_->WaitFor("(OLD) (KEEP ME) (AND ME)")) << session_->ScreenText();
  // SIGKILL cannot be caught, so the new text must already be on disk before it is sent. The loop
  // allows about 10 seconds for that and reports nothing itself; the last check of the test
  // decides.
  for (int i = 0; i < 100 && RecoveredText(recovery.string()) != "(OLD) (KEEP ME) (AND ME)\n"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const pid_t second = std::stoi(session_->Tmux("display-message -p -t t '#{pane_pid}'"));
  ASSERT_GT(second, 1);
  kill(second, SIGKILL);
  EXPECT_TRUE(session_->WaitForExit(std::chrono::seconds(5)));
  EXPECT_EQ(RecoveredText(recovery.string()), "(OLD) (KEEP ME) (AND ME)\n");
}

TEST_F(BeyondInTmux, APasteArrivesAsOneTextAndACopyReachesTheTerminalsClipboard) {
  Start();
  session_->Tmux("set-option -s set-clipboard on");
  session_->Key("M-f");
  ASSERT_TRUE(session_->WaitFor("New"));
  session_->Key("n");
  ASSERT_TRUE(session_->WaitFor("Untitled"));
  session_->Type("  (A");
  session_->Tmux("set-buffer -b p 'B\n(C\n  D)'");
  // With -p tmux brackets the paste if the program asked for that, which lets it tell a paste from
  // typing; -d deletes the buffer afterwards.
  session_->Tmux("paste-buffer -p -d -b p -t t");
  ASSERT_TRUE(session_->WaitFor("  D)")) << session_->ScreenText();
  std::vector<std::string> screen = session_->Screen();
  EXPECT_NE(screen[2].find("  (AB "), std::string::npos) << session_->ScreenText();
  // The frame directly before the parenthesis shows that the two-space indent of the line above
  // was not added.
  EXPECT_NE(screen[3].find("║(C "), std::string::npos) << session_->ScreenText();
  EXPECT_NE(screen[4].find("║  D) "), std::string::npos) << session_->ScreenText();

  // From the end of the paste back to the start of the text.
  session_->Key("S-Up");
  session_->Key("S-Up");
  session_->Key("S-Home");
  session_->Key("C-Insert");
  std::string copied;
  for (int i = 0; i < 50 && copied.find("(C") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    copied = session_->Tmux("show-buffer");
  }
  EXPECT_EQ(copied, "  (AB\n(C\n  D)") << session_->ScreenText();
}

}  // namespace
