// The text of each FILE argument of the runner ("-" is standard input).
#pragma once

#include <optional>
#include <string>

namespace krelvane::runner {

// The whole content of a file, or of standard input for "-", as raw bytes.
// On failure, nothing and the reason in `error` (the system's message).
std::optional<std::string> ReadProgramText(const std::string& argument, std::string& error);

}  // namespace krelvane::runner
