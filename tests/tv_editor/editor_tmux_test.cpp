// The editors in the real program, in a private tmux server: open a file
// through the file dialog, edit it with keys and the mouse, replace, cut and
// paste between two windows, save, and close with the save prompt.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "tests/support/environment_in_tmux.h"
#include "tests/support/read_file.h"

namespace {

namespace fs = std::filesystem;

// The file's text once it is `expected`, or what it holds when the time is
// up: a save changes nothing on the screen, so the screen cannot say when it
// is done, and a loaded machine may take longer than a settled screen does.
std::string WaitForFileText(const fs::path& path, const std::string& expected) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string text = ReadFile(path);
  while (text != expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    text = ReadFile(path);
  }
  return text;
}

class EditorInTmux : public EnvironmentInTmux {
 protected:
  void SetUp() override {
    EnvironmentInTmux::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    work_.Write("first.lsp", "(setq x 1)\r\n(setq y 2)\r\n");
    work_.Write("second.lsp", "(print y)\n");
    Start();
  }

  // Opens `name` through F3 and the file dialog.
  void Open(const std::string& name) {
    session_->Key("F3");
    ASSERT_TRUE(session_->WaitFor("Open a file")) << session_->ScreenText();
    session_->Type(name);
    session_->Key("Enter");
    ASSERT_TRUE(session_->WaitFor("/" + name + " ")) << session_->ScreenText();
    session_->Settle();
  }
  // Left-button mouse reports at a screen cell (0-based), in the SGR form
  // the program asks the terminal for.
  void Mouse(int button, int x, int y, char final) {
    session_->Mouse(button, x, y, final);
    session_->Settle();
  }
  void Drag(int fromX, int toX, int y) {
    Mouse(0, fromX, y, 'M');
    Mouse(32, toX, y, 'M');
    Mouse(0, toX, y, 'm');
  }
  // The top row of the active window's frame (the double-line one).
  std::string ActiveFrameTop() {
    for (const std::string& row : session_->Screen())
      if (row.find("╔") != std::string::npos) return row;
    return "";
  }
  bool ActiveWindowIs(const std::string& name) { return ActiveFrameTop().find(name) != std::string::npos; }
  // F6, then until another window is the active one (or the time is up).
  void NextWindow() {
    const std::string before = ActiveFrameTop();
    session_->Key("F6");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ActiveFrameTop() == before && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    session_->Settle();
  }

};

TEST_F(EditorInTmux, OpenEditReplaceCutPasteSaveAndClose) {
  Open("first.lsp");
  // Replace all "setq" by "SETQ" without prompting.
  session_->Key("M-s");
  session_->Key("r");
  ASSERT_TRUE(session_->WaitFor("Replace")) << session_->ScreenText();
  session_->Type("setq");
  session_->Key("Tab");
  session_->Type("SETQ");
  session_->Key("Tab");
  session_->Key("Down", 3);
  session_->Key("Space");
  session_->Key("Enter");
  ASSERT_TRUE(session_->WaitFor("(SETQ y 2)")) << session_->ScreenText();

  // Select the first line's "x 1" with the mouse (text starts at screen
  // column 1, row 2) and cut it.
  Drag(7, 10, 2);
  session_->Key("C-x");
  ASSERT_TRUE(session_->WaitFor("(SETQ )")) << session_->ScreenText();

  // Paste it into the second file, typed into too, and save both.
  Open("second.lsp");
  session_->Key("End");
  session_->Key("Left");
  session_->Type(" ");
  session_->Key("C-v");
  ASSERT_TRUE(session_->WaitFor("(print y x 1)")) << session_->ScreenText();
  session_->Key("F2");
  EXPECT_EQ(WaitForFileText(work_.path() / "second.lsp", "(print y x 1)\n"), "(print y x 1)\n");

  // Back in the first file (F6), close it: it asks, and No keeps the file.
  for (int i = 0; i < 4 && !ActiveWindowIs("first.lsp"); ++i) NextWindow();
  ASSERT_TRUE(ActiveWindowIs("first.lsp")) << session_->ScreenText();
  session_->Key("M-F3");
  ASSERT_TRUE(session_->WaitFor("has been modified. Save?")) << session_->ScreenText();
  session_->Key("n");
  ASSERT_TRUE(session_->WaitForGone("has been modified")) << session_->ScreenText();
  EXPECT_EQ(ReadFile(work_.path() / "first.lsp"), "(setq x 1)\r\n(setq y 2)\r\n");

  session_->Key("M-x");
  EXPECT_TRUE(session_->WaitForExit()) << session_->ScreenText();
}

// Wide characters typed into an editor show in place, the rest of the line
// after them.
TEST_F(EditorInTmux, WideCharactersShowWhole) {
  Open("second.lsp");
  session_->Type("a日本語b");
  ASSERT_TRUE(session_->WaitFor("a日本語b(print y)")) << session_->ScreenText();
  session_->Key("M-x");
  ASSERT_TRUE(session_->WaitFor("Save?")) << session_->ScreenText();
  session_->Key("n");
  EXPECT_TRUE(session_->WaitForExit()) << session_->ScreenText();
}

}  // namespace
