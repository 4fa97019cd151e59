#include "run/report_error.h"

#include <fstream>

#include "interp/interpreter.h"
#include "interp/printer.h"

namespace krelvane {

namespace {
constexpr std::size_t kMessageLimit = 255;
}  // namespace

std::filesystem::path ErrorListIn(std::string_view programDir) {
  return std::string(programDir) + "error.lst";
}

std::string ErrorMessage(const std::filesystem::path& errorList, int code) {
  std::string message = " ";
  if (errorList.empty()) return message;
  std::ifstream file(errorList, std::ios::binary);
  if (!file) return message;
  for (int line = 1; line <= code; ++line) {
    if (!std::getline(file, message)) {
      // A read that fails (a directory, an I/O error) finds the file
      // unreadable, which reads as a missing file; only the end of the file
      // leaves the message empty.
      if (file.bad()) return " ";
      message.clear();
      break;
    }
  }
  if (!message.empty() && message.back() == '\r') message.pop_back();
  if (message.size() > kMessageLimit) message.resize(kMessageLimit);
  return message;
}

void ReportError(Interpreter& interp, const std::filesystem::path& errorList) {
  interp.Source().Finish();
  interp.SetTrace(false);
  const std::string message = ErrorMessage(errorList, ErrorNumber(interp.LastError()));
  interp.PrintString("Error ");
  PrintNumber(interp, ErrorNumber(interp.LastError()));
  interp.PrintString(": ");
  interp.PrintString(message);
}

}  // namespace krelvane
