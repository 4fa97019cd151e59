#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <functional>

#include "tv/core/desktop.h"
#include "tv/core/group.h"
#include "tv/driver/terminal.h"

// The application object's base: owns the whole screen and runs the event
// loop on a Terminal.
//
// Construction is in two steps, because C++ does not dispatch virtual calls
// from a base-class constructor to a derived class: the constructor only
// takes the terminal; Initialize() then calls the virtual InitDesktop,
// InitStatusLine and InitMenuBar (in that order, through the most derived
// overrides) and inserts desktop, status line and menu bar. A derived
// application calls Initialize() first thing in its own constructor; Run()
// and RunUntilIdle() call it when nobody did. Calling it again does nothing.
//
// Event fetching (GetEvent): a put-back event first, otherwise the terminal's
// next input (the screen is flushed and the cursor placed before waiting);
// while the left button is held without input, evMouseAuto repeats; when no
// input comes, Idle() runs. Then the status line sees every key press and
// every press on itself before anyone else does (so its keys win over the
// menu bar's). Dispatch (HandleEvent) then follows TGroup: pre-process views
// (the menu bar), the focused view, post-process views.
//
// The globals Application, Desktop, MenuBar and StatusLine point at the
// running application's parts (null when there are none).
class TProgram : public TGroup {
 public:
  explicit TProgram(Terminal& terminal);
  ~TProgram() override;

  void Initialize();

  // The desktop on `area` (the screen minus the top and bottom rows).
  virtual TDesktop* InitDesktop(TRect area);
  // The status line on the bottom row of `extent` (the whole screen); the
  // framework has none of its own and returns nullptr.
  virtual TView* InitStatusLine(TRect extent);
  // The menu bar on the top row of `extent`; nullptr by default.
  virtual TView* InitMenuBar(TRect extent);

  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  // Keeps input that arrived while the program was busy without an event
  // loop (a long computation looking for one key, say); GetEvent hands it
  // out, in arrival order, before the terminal's next input.
  // A held paste keeps a copy of its text.
  void HoldInput(const TEvent& event);
  bool HasHeldInput() const { return !heldInput_.empty(); }
  // The input that came before the screen is next shown is dropped then
  // (held input included; resizes and mouse releases are kept): a question
  // is answered only by keys typed after it appeared, never by keys typed
  // ahead of it.
  void DropInputBeforeShown() { dropInputOnShow_ = true; }
  // cmQuit ends the loop (after every view agreed: Valid(cmQuit)); Alt+1..9
  // select the window with that number.
  void HandleEvent(TEvent& event) override;
  // Work done when no input is waiting: status line hints for the current
  // help context, cmCommandSetChanged after command changes.
  virtual void Idle();
  const TPalette* GetPalette() const override;
  // Called when memory ran out: by ValidView for a view that could not be
  // made, and by the event loop when handling an event threw std::bad_alloc.
  virtual void OutOfMemory();
  // Returns `view` when it exists and is valid (Valid(cmValid)); otherwise
  // destroys it and returns nullptr (calling OutOfMemory for a null view).
  TView* ValidView(TView* view);
  // Validates `dialog`, loads it from `data` (when given), runs it modally on
  // the desktop, stores it back into `data` unless it ended with cmCancel,
  // destroys it and returns the ending command (cmCancel when invalid).
  uint16_t ExecuteDialog(TView* dialog, void* data);
  // The help context of the innermost modal view's focused chain.
  uint16_t GetHelpCtx() override;
  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  uint16_t Execute() override;
  void EventError(TEvent& event) override;

  // Runs the event loop until cmQuit is accepted.
  void Run();
  // For tests: handles events while the terminal has input waiting, then
  // runs Idle once and flushes the screen.
  void RunUntilIdle();
  // Handles one event (fetching it, possibly an empty one).
  void RunStep();

  // Takes the terminal's current size and lays out desktop, menu bar and
  // status line anew, then redraws.
  void ScreenChanged();
  // Places the cursor of the focused view and flushes the screen.
  void UpdateScreen();
  Terminal& terminal() { return terminal_; }

  // How long the left button is held before evMouseAuto repeats, and between repeats.
  static constexpr int mouseAutoDelayMs = 250;
  static constexpr int mouseAutoRepeatMs = 50;
  // How long GetEvent waits for input before running Idle.
  static constexpr int idleTimeoutMs = 100;

 private:
  bool NextInput(TEvent& event);
  void DropTypedAhead();

  Terminal& terminal_;
  TEvent pending_;
  std::deque<TEvent> heldInput_;
  std::deque<std::string> heldPastes_;  // the texts of held cmTerminalPaste events
  bool initialized_ = false;
  bool leftButtonDown_ = false;
  bool dropInputOnShow_ = false;
  TEvent lastMouse_;
  uint64_t nextAutoMs_ = 0;
  uint16_t lastHelpCtx_ = 0xFFFF;
};

extern TProgram* Application;
extern TDesktop* Desktop;
extern TView* MenuBar;
extern TView* StatusLine;
