// The real `krelvane` binary in a private tmux server: what a person sees and
// types. Each test copies the program and its data files into a fresh
// directory, so the output file and the help file are the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/ide/temp_dir.h"
#include "tests/ide/tmux_session.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ErrorMessage(const fs::path& errorList, int code) {
  std::ifstream in(errorList);
  std::string line;
  for (int i = 0; i < code && std::getline(in, line); ++i) {
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

class KrelvaneInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    fs::path build = KRELVANE_BINARY_DIR;
    fs::create_directories(program_.path() / "bin");
    for (const char* name : {"krelvane", "error.lst", "LISP.HLP"}) {
      if (fs::exists(build / name)) fs::copy_file(build / name, program_.path() / "bin" / name);
    }
    program_.Write("bin/LISP.OUT", "");
    fs::create_directories(work_.path());
  }

  // Starts the copied program in the work directory with `arguments`.
  void Start(const std::string& arguments = "", int columns = 80, int rows = 25, const std::string& environment = "") {
    session_ = std::make_unique<TmuxSession>(environment + Binary() + " " + arguments, work_.Dir(), columns, rows);
    ASSERT_TRUE(session_->WaitFor("Alt-X")) << session_->ScreenText();
    session_->Settle();
  }

  std::string Binary() const { return (program_.path() / "bin" / "krelvane").string(); }
  fs::path ProgramFile(const char* name) const { return program_.path() / "bin" / name; }

  // The rows of the output window (desktop rows 16 to 22 are screen rows 17 to 23).
  std::string OutputRows() {
    std::vector<std::string> screen = session_->Screen();
    std::string rows;
    for (size_t row = 17; row < 24 && row < screen.size(); ++row) rows += screen[row] + "\n";
    return rows;
  }

  TempDir program_;
  TempDir work_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(KrelvaneInTmux, TypeSelectRunAndReadTheResultAndTheErrorLine) {
  Start();
  session_->Key("M-f");
  ASSERT_TRUE(session_->WaitFor("New"));
  session_->Key("n");
  ASSERT_TRUE(session_->WaitFor("Untitled"));
  session_->Type("(* 6 7)");
  session_->Key("S-Left", 7);
  session_->Key("F5");
  ASSERT_TRUE(session_->WaitFor("42")) << session_->ScreenText();
  EXPECT_NE(OutputRows().find("42"), std::string::npos) << session_->ScreenText();

  session_->Key("End");
  session_->Key("Enter");
  session_->Type("(NO-SUCH-FUNCTION 1)");
  session_->Key("S-Home");
  session_->Key("F5");
  std::string errorLine = "Error 4: " + ErrorMessage(ProgramFile("error.lst"), 4);
  ASSERT_TRUE(session_->WaitFor(errorLine)) << session_->ScreenText();
  EXPECT_NE(OutputRows().find(errorLine), std::string::npos) << session_->ScreenText();
}

// The keys that the status line and the Window menu share, decoded from a
// real terminal: F5 runs (although the Window menu shows it beside Zoom),
// Alt+F5 zooms, Ctrl+F5 moves the selected window and, once no window is
// left, opens a new output window.
TEST_F(KrelvaneInTmux, F5RunsAltF5ZoomsAndCtrlF5MovesOrOpensTheOutputWindow) {
  work_.Write("prog.lsp", "(+ 1 2)\n");
  Start("prog.lsp");
  session_->Key("F6");
  ASSERT_TRUE(session_->WaitForRow(1, "╔")) << session_->ScreenText();
  session_->Key("C-a");
  session_->Key("F5");
  // The result on the output window's first row; the window did not move.
  ASSERT_TRUE(session_->WaitForRow(18, "3")) << session_->ScreenText();
  EXPECT_NE(session_->Screen()[17].find("LISP.OUT"), std::string::npos) << session_->ScreenText();

  session_->Key("M-F5");
  ASSERT_TRUE(session_->WaitForGone("LISP.OUT")) << session_->ScreenText();
  session_->Key("M-F5");
  ASSERT_TRUE(session_->WaitForRow(17, "LISP.OUT")) << session_->ScreenText();

  session_->Key("F6");
  ASSERT_TRUE(session_->WaitForRow(17, "╔")) << session_->ScreenText();
  session_->Key("C-F5");
  session_->Key("Up");
  session_->Key("Enter");
  ASSERT_TRUE(session_->WaitForRow(16, "LISP.OUT")) << session_->ScreenText();

  session_->Key("M-F3");
  ASSERT_TRUE(session_->WaitFor("has been modified. Save?")) << session_->ScreenText();
  session_->Key("n");
  ASSERT_TRUE(session_->WaitForGone("LISP.OUT")) << session_->ScreenText();
  session_->Key("M-F3");
  ASSERT_TRUE(session_->WaitForGone("prog.lsp")) << session_->ScreenText();
  session_->Key("C-F5");
  ASSERT_TRUE(session_->WaitForRow(17, "LISP.OUT")) << session_->ScreenText();
  EXPECT_EQ(ReadFile(ProgramFile("LISP.OUT")), "");
}

TEST_F(KrelvaneInTmux, HelpOpensOnF1AndClosesOnEscape) {
  if (!fs::exists(ProgramFile("LISP.HLP"))) GTEST_SKIP() << "LISP.HLP is not built";
  Start();
  std::string before = session_->ScreenText();
  session_->Key("F1");
  // The help window titles itself with its topic, the one of context 0.
  ASSERT_TRUE(session_->WaitFor("Using Krelvane")) << session_->ScreenText();
  EXPECT_EQ(session_->ScreenText().find("Could not open help file."), std::string::npos);
  session_->Key("Escape");
  ASSERT_TRUE(session_->WaitForGone("Using Krelvane")) << session_->ScreenText();
  session_->Settle();
  EXPECT_EQ(session_->ScreenText(), before);
}

TEST_F(KrelvaneInTmux, HelpMissingSaysSo) {
  fs::remove(ProgramFile("LISP.HLP"));
  Start();
  session_->Key("F1");
  ASSERT_TRUE(session_->WaitFor("Could not open help file.")) << session_->ScreenText();
  session_->Key("Enter");
  EXPECT_TRUE(session_->WaitForGone("Could not open help file."));
}

TEST_F(KrelvaneInTmux, QuitAsksToSaveAModifiedFileAndRestoresTheTerminal) {
  std::string file = work_.Write("prog.lsp", "(+ 1 2)\n");
  Start("prog.lsp");
  // The output window is selected after start-up; F6 moves to the file.
  session_->Key("F6");
  session_->Settle();
  session_->Key("C-Home");
  session_->Type("; edited");
  session_->Key("Enter");
  session_->Key("M-x");
  ASSERT_TRUE(session_->WaitFor("has been modified. Save?")) << session_->ScreenText();
  session_->Key("y");
  ASSERT_TRUE(session_->WaitForExit()) << session_->ScreenText();
  EXPECT_EQ(session_->ExitStatus(), 0);
  EXPECT_EQ(session_->Tmux("display -p -t t '#{alternate_on}'"), "0\n");
  EXPECT_EQ(ReadFile(file), "; edited\n(+ 1 2)\n");
}

// Under a file-size limit smaller than the file (ulimit -f), F2 reports the
// failed write like a full disk: the program lives on, the old file is
// whole, and no temporary file is left behind.
TEST_F(KrelvaneInTmux, AFileSizeLimitFailsTheSaveWithoutKillingTheProgram) {
  std::string text;
  while (text.size() < 46 * 1024) text += "(setq counter (+ counter 1))   ; one more line\n";
  std::string file = work_.Write("big.lsp", text);
  Start("big.lsp", 80, 25, "sh -c 'ulimit -f 40; exec \"$0\" \"$@\"' ");
  session_->Key("F6");
  session_->Settle();
  session_->Key("C-Home");
  session_->Type("; edited");
  session_->Key("F2");
  ASSERT_TRUE(session_->WaitFor("Error writing file")) << session_->ScreenText();
  EXPECT_NE(session_->ScreenText().find("big.lsp"), std::string::npos) << session_->ScreenText();
  session_->Key("Enter");
  ASSERT_TRUE(session_->WaitForGone("Error writing file")) << session_->ScreenText();
  EXPECT_EQ(ReadFile(file), text);
  for (const auto& entry : fs::directory_iterator(work_.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".save-"), std::string::npos) << "left behind: " << entry.path();
  }
  session_->Key("M-x");
  ASSERT_TRUE(session_->WaitFor("has been modified. Save?")) << session_->ScreenText();
  session_->Key("n");
  ASSERT_TRUE(session_->WaitForExit()) << session_->ScreenText();
  EXPECT_EQ(session_->ExitStatus(), 0);
}

TEST_F(KrelvaneInTmux, WorksInALargerTerminal) {
  Start("", 120, 40);
  std::vector<std::string> screen = session_->Screen();
  ASSERT_EQ(screen.size(), 40u);
  EXPECT_NE(screen[39].find("Alt-X"), std::string::npos);
  EXPECT_NE(screen[0].find("File"), std::string::npos);
  // The output window keeps its place, desktop rows 16 to 22.
  EXPECT_NE(screen[17].find("LISP.OUT"), std::string::npos) << session_->ScreenText();

  session_->Tmux("resize-window -t t -x 90 -y 30");
  EXPECT_TRUE(session_->WaitForRow(29, "Alt-X Exit")) << session_->ScreenText();
  EXPECT_EQ(session_->Screen().size(), 30u);
  session_->Key("M-x");
  ASSERT_TRUE(session_->WaitForExit());
  EXPECT_EQ(session_->ExitStatus(), 0);
}

TEST_F(KrelvaneInTmux, TheShellEscapeRunsComspecAndComesBack) {
  std::string shell = work_.Write("fake-shell", "#!/bin/sh\necho fake shell running\nsleep 1\n", true);
  Start("", 80, 25, "COMSPEC=" + shell + " ");
  std::string before = session_->ScreenText();
  session_->Key("M-f");
  ASSERT_TRUE(session_->WaitFor("DOS shell"));
  session_->Key("d");
  ASSERT_TRUE(session_->WaitFor("fake shell running")) << session_->ScreenText();
  EXPECT_NE(session_->ScreenText().find("Type EXIT to return..."), std::string::npos) << session_->ScreenText();
  ASSERT_TRUE(session_->WaitFor("Alt-X Exit")) << session_->ScreenText();
  session_->Settle();
  EXPECT_EQ(session_->ScreenText(), before);
}

TEST(KrelvaneInstalled, TheLinkOnThePathFindsTheDataFilesBesideTheProgram) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir prefix;
  std::string install = std::string(KRELVANE_CMAKE_COMMAND) + " --install " + KRELVANE_BINARY_DIR + " --prefix " +
                        prefix.Dir() + " > /dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  fs::path programDir = prefix.path() / "libexec" / "krelvane";
  for (const char* name : {"krelvane", "error.lst", "LISP.OUT", "LISP.HLP"}) {
    EXPECT_TRUE(fs::exists(programDir / name)) << name;
  }
  fs::path link = prefix.path() / "bin" / "krelvane";
  ASSERT_TRUE(fs::is_symlink(link));
  TempDir work;
  TmuxSession session(link.string(), work.Dir(), 120, 30);
  EXPECT_TRUE(session.WaitFor((programDir / "LISP.OUT").string())) << session.ScreenText();
  session.Key("M-x");
  EXPECT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
}

}  // namespace
