// The error line of the Run command: "Error ", the code, ": " and the code's
// line of error.lst.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace krelvane {

class Interpreter;

// Ends the run (the reader is left at the end of an empty text), switches the
// trace off and writes the error line for interp.LastError() through the
// interpreter's sink; the message is line LastError() of the message file
// errorList. The line break after it is the caller's.
void ReportError(Interpreter& interp, const std::filesystem::path& errorList);

// The message file: "error.lst" in programDir, a directory ending in "/" as
// ProgramDirectory gives it (when that is empty, in the current directory).
std::filesystem::path ErrorListIn(std::string_view programDir);

// Line `code` of the message file, read anew: at most 255 characters, without
// its line end. A single space when the file cannot be opened or read (or no
// file is named); empty when the file has fewer lines than the code.
std::string ErrorMessage(const std::filesystem::path& errorList, int code);

}  // namespace krelvane
