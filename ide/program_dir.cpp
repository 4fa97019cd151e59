/*
 * Holds the program directory found at start-up and looks up the help file with its help.
 */
#include "ide/program_dir.h"

#include "run/program_dir.h"

std::string ProgramDir;

void LocateProgramDir(const char* argv0) {
  ProgramDir = krelvane::ProgramDirectory(argv0);
}

std::string FindHelpFile() {
  std::string dir = ProgramDir;
  // The root "/" keeps its slash, as removing it would leave an empty name.
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return krelvane::SearchFile("LISP.HLP", dir);
}
