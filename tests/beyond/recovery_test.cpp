// Unsaved text written by the signal handlers (in a forked child that is
// sent the signal) and offered back at the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "ide/recovery_files.h"
#include "tests/ide/ide_fixture.h"
#include "tests/ide/temp_dir.h"
#include "tv/editor/file_editor.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// In the child: editors as a session would have them, the handlers
// installed, then a wait for the signal. Never returns.
[[noreturn]] void RunChild(const TempDir& dir, int ready) {
  if (chdir(dir.path().c_str()) != 0) _exit(90);
  const TRect bounds(0, 0, 40, 10);
  auto modified = std::make_unique<TFileEditor>(bounds, nullptr, nullptr, nullptr, (dir.path() / "prog.lsp").string());
  modified->SetSelect(0, modified->TextSize());
  modified->InsertText("(DEFUN NEW () 1)\n  (NEW)\n");
  auto untitled = std::make_unique<TFileEditor>(bounds, nullptr, nullptr, nullptr, "");
  untitled->InsertText("scratch text");
  auto unchanged = std::make_unique<TFileEditor>(bounds, nullptr, nullptr, nullptr, (dir.path() / "other.lsp").string());
  auto output = std::make_unique<TFileEditor>(bounds, nullptr, nullptr, nullptr, (dir.path() / "bin/LISP.OUT").string());
  output->InsertText("program output");
  InstallRecoveryHandlers((dir.path() / "bin").string() + "/");
  if (write(ready, "r", 1) != 1) _exit(91);
  for (;;) pause();
}

TEST(RecoveryFilesTest, EveryEndingSignalWritesTheModifiedTextBesideItsFileWithoutOverwriting) {
  for (int signal : {SIGHUP, SIGTERM, SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir dir;
    dir.Write("prog.lsp", "(OLD)\n");
    dir.Write("other.lsp", "(OTHER)\n");
    dir.Write("bin/LISP.OUT", "");
    // A file of the user's that happens to carry the first recovery name.
    dir.Write(".prog.lsp.krelvane-recover", "the user's own file");
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      RunChild(dir, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    char byte = 0;
    ASSERT_EQ(read(pipeEnds[0], &byte, 1), 1);
    close(pipeEnds[0]);
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);

    EXPECT_EQ(ReadFile(dir.path() / ".prog.lsp.krelvane-recover"), "the user's own file");
    EXPECT_EQ(ReadFile(dir.path() / ".prog.lsp.krelvane-recover.1"), "(DEFUN NEW () 1)\n  (NEW)\n");
    EXPECT_EQ(ReadFile(dir.path() / "prog.lsp"), "(OLD)\n");
    EXPECT_EQ(ReadFile(dir.path() / ".untitled.krelvane-recover"), "scratch text");
    EXPECT_FALSE(fs::exists(dir.path() / ".other.lsp.krelvane-recover"));
    EXPECT_FALSE(fs::exists(dir.path() / "bin/.LISP.OUT.krelvane-recover"));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
              fs::status(dir.path() / ".untitled.krelvane-recover").permissions());
  }
}

// Endless recursion: the stack runs out and the fault comes with no stack
// left for an ordinary handler.
volatile int overflowLimit = 1 << 30;
int Overflow(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (depth >= overflowLimit) return 0;
  return Overflow(depth + 1) + frame[0];
}

TEST(RecoveryFilesTest, AStackOverflowOnAnotherThreadStillSavesTheText) {
  TempDir dir;
  const std::string file = dir.Write("prog.lsp", "(OLD)\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto editor = std::make_unique<TFileEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, file);
    editor->InsertText("(SAVED) ");
    InstallRecoveryHandlers(dir.Dir());
    std::thread([] {
      EnsureAlternateSignalStack();
      Overflow(0);
    }).join();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_EQ(ReadFile(dir.path() / ".prog.lsp.krelvane-recover"), "(SAVED) (OLD)\n");
}

TEST(RecoveryFilesTest, FindsOnlyTheRecoveryNamesOfTheFileInNumberOrder) {
  TempDir dir;
  for (const char* name : {".a.lsp.krelvane-recover.10", ".a.lsp.krelvane-recover", ".a.lsp.krelvane-recover.2",
                           ".a.lsp.krelvane-recover.x", ".a.lsp.krelvane-recover~", ".ab.lsp.krelvane-recover",
                           "a.lsp.krelvane-recover"}) {
    dir.Write(name, "t");
  }
  std::vector<std::string> names;
  for (const std::string& found : FindRecoveryFiles((dir.path() / "a.lsp").string())) {
    names.push_back(fs::path(found).filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{".a.lsp.krelvane-recover", ".a.lsp.krelvane-recover.2",
                                             ".a.lsp.krelvane-recover.10"}));
}

class RecoveryOfferTest : public IdeFixture {};

TEST_F(RecoveryOfferTest, TheNextStartRestoresDiscardsOrKeepsEachRecoveryFile) {
  struct Case {
    uint16_t answer;
    const char* text;
    bool modified;
    bool recoveryKept;
  };
  const Case cases[] = {
      {'y', "(NEW)\n  (INDENTED)\n", true, false},
      {'n', "(OLD)\n", false, false},
      {kbEsc, "(OLD)\n", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string file = work_.Write("prog.lsp", "(OLD)\n");
    const std::string recovery = work_.Write(".prog.lsp.krelvane-recover", "(NEW)\n  (INDENTED)\n");
    std::string question;
    terminal_->pushCheck([&] { question = Screen(); });
    Key(c.answer);
    app_.reset();
    Start({file});
    EXPECT_NE(question.find("Unsaved text of prog.lsp"), std::string::npos) << question;
    TEditWindow* window = nullptr;
    for (TEditWindow* w : EditWindows()) {
      if (w->editor->fileName == file) window = w;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->editor->GetText(), c.text);
    EXPECT_EQ(window->editor->IsModified(), c.modified);
    EXPECT_EQ(fs::exists(recovery), c.recoveryKept);
    fs::remove(recovery);
  }
}

TEST_F(RecoveryOfferTest, UntitledTextComesBackInANewWindow) {
  const std::string recovery = work_.Write(".untitled.krelvane-recover", "scratch text");
  Key('y');
  Start();
  TEditWindow* window = CurrentEditWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->editor->fileName.empty());
  EXPECT_EQ(window->editor->GetText(), "scratch text");
  EXPECT_TRUE(window->editor->IsModified());
  EXPECT_FALSE(fs::exists(recovery));
}

TEST_F(RecoveryOfferTest, AFileOpenedLaterIsOfferedItsRecoveryToo) {
  Start();
  const std::string file = work_.Write("later.lsp", "(OLD)\n");
  const std::string recovery = work_.Write(".later.lsp.krelvane-recover", "(NEW)\n");
  Key('y');
  TEditWindow* window = OpenEditWindow(file, true);
  Step();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->editor->GetText(), "(NEW)\n");
  EXPECT_FALSE(fs::exists(recovery));
}

TEST_F(RecoveryOfferTest, AStartWithoutRecoveryFilesAsksNothing) {
  const std::string file = work_.Write("prog.lsp", "(OLD)\n");
  Start({file});
  EXPECT_FALSE(ScreenHas("Unsaved text")) << Screen();
}

}  // namespace
