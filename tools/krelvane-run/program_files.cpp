#include "program_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

}  // namespace krelvane::runner
