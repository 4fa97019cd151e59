/*
 * Sorts command-line arguments into requests for the file dialog or for an editor, keeping their
 * order and skipping null and empty ones.
 */
#include "ide/command_line.h"

#include <filesystem>
#include <system_error>

std::string FullPath(std::string_view path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(path), error);
  // When the path cannot be made absolute, the caller gets it back unchanged rather than an
  // exception.
  if (error) return std::string(path);
  return full.lexically_normal().string();
}

std::optional<StartupRequest> ClassifyArgument(std::string_view argument) {
  if (argument.empty()) return std::nullopt;
  std::string text(argument);
  if (text.back() == '/') text += kAllFilesPattern;
  if (text.find_first_of("*?") != std::string::npos) {
    return StartupRequest{StartupRequest::Kind::kFileDialog, text};
  }
  return StartupRequest{StartupRequest::Kind::kEditor, FullPath(text)};
}

std::vector<StartupRequest> ClassifyArguments(int argc, const char* const* argv) {
  std::vector<StartupRequest> requests;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    if (auto request = ClassifyArgument(argv[i])) requests.push_back(std::move(*request));
  }
  return requests;
}
