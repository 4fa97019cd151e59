// What the runner needs from the file system: the text of each FILE argument
// ("-" is standard input) and the directory the program itself lives in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace krelvane::runner {

// The whole content of a file, or of standard input for "-", as raw bytes.
// On failure, nothing and the reason in `error` (the system's message).
std::optional<std::string> ReadProgramText(const std::string& argument, std::string& error);

// The directory of the running executable (from /proc/self/exe), falling back to
// the directory part of argv[0]; empty when neither can be found.
std::filesystem::path ProgramDirectory(const char* argv0);

}  // namespace krelvane::runner
