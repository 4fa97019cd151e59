#pragma once
// Where the program lives and where its data files are found.
//
// The environment keeps its three data files ("LISP.OUT", "error.lst" and
// "LISP.HLP") in the directory of its own executable, so a build directory or
// an install prefix works without configuration.
#include <string>
#include <string_view>

// Directory of the running executable, ending in "/"; empty when the
// executable could not be found. Set once by LocateProgramDir at start-up.
extern std::string ProgramDir;

// Sets ProgramDir from ProgramFilePath(argv0).
void LocateProgramDir(const char* argv0);

// The path of the running executable: what the system reports for the
// running process (following links), otherwise argv0 itself when it names a
// file by path, otherwise the first executable file called argv0 along PATH.
// Empty when none of these finds it.
std::string ProgramFilePath(const char* argv0);

// The same, with the process's own link and the search path given
// explicitly, so the fallbacks can be exercised.
std::string ProgramFilePath(const std::string& selfLink, const char* argv0, const char* pathList);

// The directory part of a path, keeping its trailing "/" ("" for a bare name).
std::string DirectoryPart(std::string_view path);

// Looks for `name` in the current directory first, then in each directory of
// `dirList` (entries separated by ":"); the first regular file found wins.
// Returns its path (the name itself when found in the current directory,
// otherwise the directory and the name joined by "/"), or "" when none exists.
std::string SearchFile(std::string_view name, std::string_view dirList);

// The help file "LISP.HLP": in the current directory, else in ProgramDir.
// Returns "" when it is found in neither.
std::string FindHelpFile();
