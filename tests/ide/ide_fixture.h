#pragma once
// A whole environment on the memory driver: a program directory of its own
// (with LISP.OUT and error.lst), a fresh working directory as the current
// one, a fresh interpreter, and the application built from a command line.
// Tests script keys and clicks on `terminal` and call Step() to let the
// application handle them through its real event routing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ide/ide_application.h"
#include "ide/program_dir.h"
#include "ide/shell_windows.h"
#include "interp/interpreter.h"
#include "tests/ide/temp_dir.h"
#include "tv/driver/memory_terminal.h"
#include "tv/editor/edit_window.h"

class IdeFixture : public ::testing::Test {
 protected:
  IdeFixture() : terminal_(std::make_unique<MemoryTerminal>(80, 25)), savedProgramDir_(ProgramDir) {
    program_.Write("LISP.OUT", "");
    program_.Write("error.lst", ErrorList());
  }
  ~IdeFixture() override {
    app_.reset();
    ProgramDir = savedProgramDir_;
  }

  static std::string ErrorList() {
    std::string text;
    for (int code = 1; code <= 21; ++code) text += "Message " + std::to_string(code) + "\r\n";
    return text;
  }

  // Replaces the terminal by one of another size (before Start).
  void UseTerminal(int width, int height) { terminal_ = std::make_unique<MemoryTerminal>(width, height); }
  void UseTerminal(std::unique_ptr<MemoryTerminal> terminal) { terminal_ = std::move(terminal); }

  // Builds the application with `arguments` as argv[1..] and lets it settle.
  // Input the constructor needs (answers to start-up messages) is scripted on
  // terminal_ before.
  void Start(const std::vector<std::string>& arguments = {}) {
    ProgramDir = program_.Dir();
    if (!madeCurrent_) work_.MakeCurrent();
    madeCurrent_ = true;
    interpreter_ = std::make_unique<krelvane::Interpreter>();
    std::vector<const char*> argv = {"krelvane"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    app_ = std::make_unique<IdeApplication>(*terminal_, *interpreter_, static_cast<int>(argv.size()), argv.data());
    Step();
  }

  void Step() { app_->RunUntilIdle(); }
  void Key(uint16_t keyCode, uint16_t shift = 0) { terminal_->pushKey(keyCode, shift); }
  void Press(uint16_t keyCode, uint16_t shift = 0) {
    Key(keyCode, shift);
    Step();
  }
  // A pause in the input of `ms` on the terminal's clock.
  void Pause(int ms) {
    terminal_->pushWait(ms);
    Step();
  }
  void Type(const std::string& text) {
    terminal_->pushText(text);
    Step();
  }
  // Queues a command as a menu would send it, without running it yet (for
  // commands that open a modal view answered by keys queued after it).
  void QueueCommand(uint16_t command) {
    TEvent event;
    event.what = evCommand;
    event.message.command = command;
    terminal_->pushEvent(event);
  }
  void Command(uint16_t command) {
    QueueCommand(command);
    Step();
  }

  std::string Row(int y) const { return terminal_->rowText(y); }
  std::string Screen() const { return terminal_->dump(); }
  bool ScreenHas(const std::string& text) const { return Screen().find(text) != std::string::npos; }

  TEditWindow* CurrentEditWindow() const { return dynamic_cast<TEditWindow*>(Desktop->current); }
  std::string OutputText() const {
    TEditWindow* window = LiveOutputWindow();
    return window != nullptr ? window->editor->GetText() : std::string("<no output window>");
  }
  // Edit windows on the desktop, back to front, the hidden clipboard excluded.
  std::vector<TEditWindow*> EditWindows() const {
    std::vector<TEditWindow*> windows;
    for (TView* view : Desktop->Subviews()) {
      auto* window = dynamic_cast<TEditWindow*>(view);
      if (window != nullptr && window != ClipboardWindow) windows.push_back(window);
    }
    return windows;
  }

  // The edit window on the file `file` (a full path), or nullptr.
  TEditWindow* WindowOn(const std::string& file) const {
    for (TEditWindow* window : EditWindows()) {
      if (window->editor->fileName == file) return window;
    }
    return nullptr;
  }

  // A new untitled editor holding `text`, all of it selected.
  TEditWindow* NewEditorWith(const std::string& text) {
    Command(cmNew);
    TEditWindow* window = CurrentEditWindow();
    window->editor->InsertText(text, true);
    Step();
    return window;
  }

  TempDir program_;
  TempDir work_;
  std::unique_ptr<MemoryTerminal> terminal_;
  std::unique_ptr<krelvane::Interpreter> interpreter_;
  std::unique_ptr<IdeApplication> app_;
  std::string savedProgramDir_;
  bool madeCurrent_ = false;
};
