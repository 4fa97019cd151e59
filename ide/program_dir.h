#pragma once
// The environment's data files in its program directory. The directory
// itself is found by the lookup the runner uses (run/program_dir.h) and kept
// by the application (IdeApplication::ProgramDir).
#include <string>

// The output window's file: `programDir` + "LISP.OUT".
std::string OutputFileIn(const std::string& programDir);

// The help file "LISP.HLP": in the current directory, else in `programDir`.
// Returns "" when it is found in neither.
std::string FindHelpFile(const std::string& programDir);
