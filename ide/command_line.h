#pragma once
// What each command-line argument asks the environment to open.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The all-files pattern given to the file dialog for a directory argument.
// "*" rather than "*.*": names without a dot (Makefile, README) must match too.
inline constexpr std::string_view kAllFilesPattern = "*";

struct StartupRequest {
  enum class Kind {
    kFileDialog,  // open the file dialog with `text` as its wildcard
    kEditor,      // open an editor on the file `text` (a full path)
  };
  Kind kind;
  std::string text;

  bool operator==(const StartupRequest&) const = default;
};

// An argument ending in "/" names a directory: the file dialog opens there on
// all its files. An argument holding "*" or "?" is a wildcard for the file
// dialog. Anything else is a file, expanded to a full path from the current
// directory. An empty argument asks for nothing.
std::vector<StartupRequest> ClassifyArguments(int argc, const char* const* argv);
std::optional<StartupRequest> ClassifyArgument(std::string_view argument);

// `path` made absolute against the current directory, with "." and ".."
// folded away; links are kept as the user named them.
std::string FullPath(std::string_view path);
