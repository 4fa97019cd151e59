#pragma once
// The environment's program directory and the help file found through it.
// The lookup itself is the one the runner uses (run/program_dir.h).
#include <string>

// Directory of the running executable, ending in "/"; empty when the
// executable could not be found. Set once by LocateProgramDir at start-up.
extern std::string ProgramDir;

// Sets ProgramDir to krelvane::ProgramDirectory(argv0).
void LocateProgramDir(const char* argv0);

// The help file "LISP.HLP": in the current directory, else in ProgramDir.
// Returns "" when it is found in neither.
std::string FindHelpFile();
