// krelvane: the full-screen Lisp environment.
#include <cstdio>
#include <exception>

#include "ide/ide_application.h"
#include "ide/program_dir.h"
#include "ide/recovery_files.h"
#include "interp/interpreter.h"
#include "run/file_size_signal.h"
#include "tv/driver/ncurses_terminal.h"

// The objects live inside the try block, so the terminal is already destroyed when a failure is
// printed to stderr.
int main(int argc, char** argv) {
  krelvane::IgnoreFileSizeSignal();
  try {
    NcursesTerminal terminal;
    LocateProgramDir(argv[0]);
    // Comes after LocateProgramDir, which sets the directory, and after the terminal, so that
    // handlers it has installed are the ones remembered.
    InstallRecoveryHandlers(ProgramDir);
    krelvane::Interpreter interpreter;
    IdeApplication application(terminal, interpreter, argc, argv);
    application.Run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "krelvane: %s\n", failure.what());
    return 1;
  }
  return 0;
}
