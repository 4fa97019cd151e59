#include "tv/core/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

int RunDefaultShell() {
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
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return 127;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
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
  ScreenChanged();
}

void TApplication::WriteShellMsg() {
  std::fputs("Type EXIT to return...\n", stdout);
  std::fflush(stdout);
}

void TApplication::DosShell() {
  Suspend();
  WriteShellMsg();
  if (runShell) runShell();
  Resume();
}
