// Where the running program lives. Its data files (error.lst, and the
// environment's LISP.OUT and LISP.HLP) are kept in the directory of its own
// executable, so a build directory or an install prefix works without
// configuration. The environment and the runner find it the same way.
#pragma once

#include <string>
#include <string_view>

namespace krelvane {

// The path of the running executable: what the system reports for the
// running process (following links), otherwise argv0 itself when it names a
// file by path (links resolved), otherwise the first executable file called
// argv0 along PATH. Empty when none of these finds it.
std::string ProgramFilePath(const char* argv0);

// The same, with the process's own link and the search path given
// explicitly, so the fallbacks can be exercised.
std::string ProgramFilePath(const std::string& selfLink, const char* argv0, const char* pathList);

// The directory part of a path, keeping its trailing "/" ("" for a bare name).
std::string DirectoryPart(std::string_view path);

// The directory of the running executable, DirectoryPart(ProgramFilePath(argv0)):
// ends in "/", or is empty when the executable cannot be found (a data file
// name appended to it then names the file in the current directory).
std::string ProgramDirectory(const char* argv0);

// Looks for `name` in the current directory first, then in each directory of
// `dirList` (entries separated by ":"); the first regular file found wins.
// Returns its path (the name itself when found in the current directory,
// otherwise the directory and the name joined by "/"), or "" when none exists.
std::string SearchFile(std::string_view name, std::string_view dirList);

}  // namespace krelvane
