#pragma once

#include <functional>

#include "tv/core/program.h"

// The usual application: a program that also handles cmTile, cmCascade and
// cmDosShell.
class TApplication : public TProgram {
 public:
  explicit TApplication(Terminal& terminal);

  void HandleEvent(TEvent& event) override;
  // Tiles or cascades the desktop's windows over GetTileRect().
  void Tile();
  void Cascade();
  virtual TRect GetTileRect();
  // Shell escape: hands the terminal back, prints WriteShellMsg, runs the
  // command interpreter and waits for it, then takes the screen again and
  // redraws everything.
  virtual void DosShell();
  // Prints "Type EXIT to return..." on the restored terminal.
  virtual void WriteShellMsg();
  // Gives the terminal back / takes it again (around DosShell).
  void Suspend();
  void Resume();

  // Runs the command interpreter and returns its exit status. The default
  // starts the program named by COMSPEC, else SHELL, else /bin/sh, without
  // a shell in between (the variable names a program, not a command line).
  // Tests replace it.
  static std::function<int()> runShell;
};

// Runs `program` with no arguments, waits for it, returns its exit status
// (127 when it could not be started). It starts with SIGXFSZ at its default.
int RunProgramAndWait(const char* program);
