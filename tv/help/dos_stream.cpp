/*
 * Wraps a file descriptor in a stream that records failures in a status. Reads, writes, seeks and
 * size queries all check that status first, so after one failure the later calls leave the file
 * alone until reset() clears it.
 */
#include "dos_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

TDosStream::TDosStream(const std::string& fileName, std::uint16_t mode) {
  // A NUL inside the name would end it early in c_str() and open a different file.
  if (fileName.empty() || fileName.find('\0') != std::string::npos) {
    error(stInitError, ENOENT);
    return;
  }
  int flags = 0;
  switch (mode) {
    case stOpenRead: flags = O_RDONLY; break;
    case stCreate: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    default: error(stInitError, EINVAL); return;
  }
  // O_NONBLOCK keeps the open of a FIFO or device from waiting; only regular
  // files are accepted, and they are read blocking as usual.
  fd_ = ::open(fileName.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd_ < 0) {
    error(stInitError, errno);
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    // EISDIR stands for anything that is not a regular file, and for a failed fstat.
    error(stInitError, EISDIR);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

TDosStream::~TDosStream() {
  if (fd_ >= 0) ::close(fd_);
}

void TDosStream::error(int code, int info) {
  // Later failures often follow from the first, so the first is the one kept.
  if (status_ != stOk) return;
  status_ = code;
  errorInfo_ = info;
}

void TDosStream::reset() {
  if (fd_ < 0) return;  // a stream that never opened stays failed
  status_ = stOk;
  errorInfo_ = 0;
}

void TDosStream::read(void* buffer, std::size_t count) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (status_ == stOk && done < count) {
    ssize_t n = ::read(fd_, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes means the end of the file, reported as stReadError with errorInfo 0 to set it
    // apart from a system error.
    if (n <= 0) {
      error(stReadError, n < 0 ? errno : 0);
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // Asking for 10 bytes with 4 left keeps those 4 and zeroes the other 6, so callers never see
  // uninitialized data.
  if (done < count) std::memset(out + done, 0, count - done);
}

void TDosStream::write(const void* buffer, std::size_t count) {
  const auto* in = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (status_ == stOk && done < count) {
    // A write may take only part of the data, so the loop goes on from `done`.
    ssize_t n = ::write(fd_, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error(stWriteError, n < 0 ? errno : 0);
      break;
    }
    done += static_cast<std::size_t>(n);
  }
}

void TDosStream::seek(std::int64_t position) {
  if (status_ != stOk) return;
  // Seeking past the end succeeds; the next read then fails.
  if (position < 0 || ::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0)
    error(stReadError, EINVAL);
}

std::int64_t TDosStream::getSize() {
  if (status_ != stOk) return 0;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    error(stReadError, errno);
    return 0;
  }
  return st.st_size;
}
