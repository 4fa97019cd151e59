#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tv/core/program.h"
#include "tv/driver/memory_terminal.h"
#include "tv/editor/edit_window.h"
#include "tv/editor/editor_dialog.h"

// One key press of a test script: a key code (with modifiers) or typed text.
struct Key {
  std::uint16_t code = 0;
  std::uint16_t state = 0;
  std::string text;
};
inline Key K(std::uint16_t code) { return {code, 0, {}}; }
inline Key S(std::uint16_t code) { return {code, kbShift, {}}; }  // with Shift
inline Key T(std::string text) { return {0, 0, std::move(text)}; }

// Text with the cursor marked '|' and, when there is a selection, its other
// end marked '^'.
struct MarkedText {
  std::string text;
  std::size_t cursor = 0;
  std::size_t anchor = 0;
};
MarkedText ParseMarked(const std::string& marked);
std::string Marked(const TEditor& editor);

// What the scripted EditorDialog hook saw, and what it answers.
struct DialogCall {
  int code;
  std::string text;  // the file name, the find text of a record...
  TPoint where;      // edReplacePrompt: the cursor's screen position
};
class ScriptedDialogs {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs();
  // Answers the next call of `code` with `result`; `fill` may change the
  // record the editor passed (search text, options, file name).
  void Expect(int code, std::uint16_t result, std::function<void(void*)> fill = {});
  std::vector<DialogCall> calls;
  std::vector<int> Codes() const;

 private:
  struct Answer {
    int code;
    std::uint16_t result;
    std::function<void(void*)> fill;
  };
  static std::uint16_t Hook(int code, void* info);
  std::vector<Answer> answers_;
  static ScriptedDialogs* active_;
};

// An application on an in-memory 80x25 terminal with a hidden clipboard
// window and editor windows on the desktop.
class EditorTest : public ::testing::Test {
 protected:
  EditorTest();
  ~EditorTest() override;

  // A new visible editor window on (0,0)-(80,20) of the desktop.
  TEditWindow* OpenWindow(const std::string& fileName = "", TRect bounds = TRect(0, 0, 80, 20));
  // A window whose editor holds `marked` (see MarkedText).
  TFileEditor* EditorWith(const std::string& marked);
  void Press(const std::vector<Key>& keys);
  void Run() { app->RunUntilIdle(); }

  MemoryTerminal terminal{80, 25};
  std::unique_ptr<TProgram> app;
  TEditWindow* clipboardWindow = nullptr;
  ScriptedDialogs dialogs;
};

// A command event, as a menu or the status line would send it.
inline TEvent CommandEvent(std::uint16_t command) {
  TEvent event;
  event.what = evCommand;
  event.message.command = command;
  return event;
}
