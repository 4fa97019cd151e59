#include "program_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace krelvane::runner {

namespace {

// Reads everything from an open descriptor; false with errno kept on a read error
// (reading a directory fails here with EISDIR).
bool ReadAll(int fd, std::string& into) {
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    into.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

std::optional<std::string> ReadProgramText(const std::string& argument, std::string& error) {
  std::string text;
  if (argument == "-") {
    if (!ReadAll(STDIN_FILENO, text)) {
      error = std::strerror(errno);
      return std::nullopt;
    }
    return text;
  }
  int fd = open(argument.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  bool ok = ReadAll(fd, text);
  int saved = errno;
  close(fd);
  if (!ok) {
    error = std::strerror(saved);
    return std::nullopt;
  }
  return text;
}

std::filesystem::path ProgramDirectory(const char* argv0) {
  std::error_code failed;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (!failed && !exe.empty()) return exe.parent_path();
  if (argv0 == nullptr) return {};
  std::filesystem::path given(argv0);
  if (!given.has_parent_path()) return {};
  std::filesystem::path absolute = std::filesystem::absolute(given, failed);
  return failed ? given.parent_path() : absolute.parent_path();
}

}  // namespace krelvane::runner
