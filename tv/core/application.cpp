/*
 * Adds window arranging and a shell escape to TProgram. HandleEvent turns three commands into
 * calls and clears each event it used. DosShell gives the terminal back, runs the replaceable
 * runShell, then takes the terminal again and redraws.
 */
#include "tv/core/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

int RunDefaultShell() {
  // An empty variable counts as unset and falls through to the next choice.
  const char* program = std::getenv("COMSPEC");
  if (!program || !*program) program = std::getenv("SHELL");
  if (!program || !*program) program = "/bin/sh";
  return RunProgramAndWait(program);
}

}  // namespace

std::function<int()> TApplication::runShell = RunDefaultShell;

int RunProgramAndWait(const char* program) {
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(program), nullptr};
  // The application may ignore SIGXFSZ to see EFBIG rather than die; an
  // ignored signal would stay ignored in the program, so it starts with the
  // signal at its default.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  // The p variant looks a name without a slash up in PATH. Errors come back as the return value,
  // not in errno.
  int failed = posix_spawnp(&pid, program, nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return 127;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  // A program ended by a signal gives 128, whichever signal it was.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

TApplication::TApplication(Terminal& terminal) : TProgram(terminal) {}

void TApplication::HandleEvent(TEvent& event) {
  TProgram::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmTile:
      Tile();
      ClearEvent(event);
      break;
    case cmCascade:
      Cascade();
      ClearEvent(event);
      break;
    case cmDosShell:
      DosShell();
      ClearEvent(event);
      break;
    default:
      break;
  }
}

TRect TApplication::GetTileRect() { return Desktop ? Desktop->GetExtent() : TRect(); }

void TApplication::Tile() {
  if (Desktop) Desktop->Tile(GetTileRect());
}

void TApplication::Cascade() {
  if (Desktop) Desktop->Cascade(GetTileRect());
}

void TApplication::Suspend() { terminal().suspend(); }

void TApplication::Resume() {
  terminal().resume();
  // What the shell printed has replaced the screen, so it is redrawn after the terminal is back.
  ScreenChanged();
}

void TApplication::WriteShellMsg() {
  std::fputs("Type EXIT to return...\n", stdout);
  std::fflush(stdout);
}

void TApplication::DosShell() {
  Suspend();
  WriteShellMsg();
  // Calling an empty std::function would throw and skip Resume; the exit status is not used.
  if (runShell) runShell();
  Resume();
}
