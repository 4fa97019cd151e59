// krelvane: the full-screen Lisp environment.
#include <cstdio>
#include <exception>
#include <string>

#include "ide/ide_application.h"
#include "ide/recovery_files.h"
#include "interp/interpreter.h"
#include "run/file_size_signal.h"
#include "run/program_dir.h"
#include "tv/driver/ncurses_terminal.h"

int main(int argc, char** argv) {
  krelvane::IgnoreFileSizeSignal();
  try {
    NcursesTerminal terminal;
    const std::string programDir = krelvane::ProgramDirectory(argv[0]);
    InstallRecoveryHandlers(programDir);
    krelvane::Interpreter interpreter;
    IdeApplication application(terminal, interpreter, programDir, argc, argv);
    application.Run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "krelvane: %s\n", failure.what());
    return 1;
  }
  return 0;
}
