#include "ide/program_dir.h"

#include "run/program_dir.h"

std::string OutputFileIn(const std::string& programDir) {
  return programDir + "LISP.OUT";
}

std::string FindHelpFile(const std::string& programDir) {
  std::string dir = programDir;
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return krelvane::SearchFile("LISP.HLP", dir);
}
