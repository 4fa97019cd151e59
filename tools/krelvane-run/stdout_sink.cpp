/*
 * Gathers output text and hands it to write(2) once a newline arrives or 65536 bytes are pending.
 */
#include "stdout_sink.h"

#include <unistd.h>

#include <cerrno>

namespace krelvane::runner {

namespace {
constexpr std::size_t kPendingLimit = 1 << 16;
}  // namespace

StdoutSink::~StdoutSink() { Flush(); }

void StdoutSink::PrintString(std::string_view s) {
  pending_.append(s);
  if (s.find('\n') != std::string_view::npos || pending_.size() >= kPendingLimit) Flush();
}

bool StdoutSink::Flush() {
  std::size_t written = 0;
  // write may take only part of the bytes, so the loop goes on from there.
  while (!failed_ && written < pending_.size()) {
    ssize_t n = write(STDOUT_FILENO, pending_.data() + written, pending_.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  // Dropped after a failure too, so pending_ cannot keep growing.
  pending_.clear();
  return !failed_;
}

}  // namespace krelvane::runner
