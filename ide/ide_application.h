#pragma once
// The environment's application object: menu bar, status line, desktop of
// editor windows, output window, clipboard, help and the Run command.
#include <memory>

#include "ide/autosave.h"
#include "ide/output_window_sink.h"
#include "interp/interpreter.h"
#include "tv/core/application.h"

// Whether a help request is being served (the help window's own loop runs
// inside GetEvent, and a second F1 there must not open another one).
extern bool HelpActive;

class IdeApplication : public TApplication {
 public:
  // Builds the screen, installs the editor dialog hook, makes the hidden
  // clipboard window, opens what the command line names (argv[1..]) and
  // finally the output window. `interpreter` runs every Run command; its
  // definitions persist from run to run.
  IdeApplication(Terminal& terminal, krelvane::Interpreter& interpreter, int argc, const char* const* argv);
  ~IdeApplication() override;

  // The inherited fetch, then the autosave's turn, the help request (cmHelp)
  // and the mouse filter (only the left button alone gets through).
  void GetEvent(TEvent& event) override;
  // The inherited check; a quit that every window agreed to gives up the
  // session's recovery files (each text was saved or given up).
  bool Valid(uint16_t command) override;
  const TPalette* GetPalette() const override;
  // The inherited handling, then the environment's own commands.
  void HandleEvent(TEvent& event) override;
  // The inherited idle work; Tile and Cascade are enabled only while a
  // visible tileable window is on the desktop.
  void Idle() override;
  TView* InitMenuBar(TRect extent) override;
  TView* InitStatusLine(TRect extent) override;
  void OutOfMemory() override;

  // The Run command: the selection of the current editor window, form by
  // form, into the output window.
  void RunCommand();

  OutputWindowSink& outputSink() { return sink_; }
  Autosave& autosave() { return autosave_; }

 private:
  void ServeHelpRequest(TEvent& event);

  krelvane::Interpreter& interpreter_;
  OutputWindowSink sink_;
  Autosave autosave_;
};
