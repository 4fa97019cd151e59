#include "dos_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

TDosStream::TDosStream(const std::string& fileName, std::uint16_t mode) {
  if (fileName.empty() || fileName.find('\0') != std::string::npos) {
    Error(stInitError, ENOENT);
    return;
  }
  int flags = 0;
  switch (mode) {
    case stOpenRead: flags = O_RDONLY; break;
    case stCreate: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    default: Error(stInitError, EINVAL); return;
  }
  // O_NONBLOCK keeps the open of a FIFO or device from waiting; only regular
  // files are accepted, and they are read blocking as usual.
  fd_ = ::open(fileName.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd_ < 0) {
    Error(stInitError, errno);
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    Error(stInitError, EISDIR);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

TDosStream::~TDosStream() {
  if (fd_ >= 0) ::close(fd_);
}

void TDosStream::Error(int code, int info) {
  if (status_ != stOk) return;
  status_ = code;
  errorInfo_ = info;
}

void TDosStream::Reset() {
  if (fd_ < 0) return;  // a stream that never opened stays failed
  status_ = stOk;
  errorInfo_ = 0;
}

namespace {

// Calls `io(done, left)` (one ::read or ::write) until `count` bytes are
// through, again after EINTR. Returns the bytes through; on a failure or an
// early end `error` is the errno (0 at the end of the file).
template <typename Io>
std::size_t TransferAll(std::size_t count, int& error, Io io) {
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = io(done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : 0;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace

void TDosStream::Read(void* buffer, std::size_t count) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  if (status_ == stOk) {
    int error = 0;
    done = TransferAll(count, error, [&](std::size_t at, std::size_t n) { return ::read(fd_, out + at, n); });
    if (done < count) Error(stReadError, error);
  }
  if (done < count) std::memset(out + done, 0, count - done);
}

void TDosStream::Write(const void* buffer, std::size_t count) {
  if (status_ != stOk) return;
  const auto* in = static_cast<const unsigned char*>(buffer);
  int error = 0;
  if (TransferAll(count, error, [&](std::size_t at, std::size_t n) { return ::write(fd_, in + at, n); }) < count)
    Error(stWriteError, error);
}

void TDosStream::Seek(std::int64_t position) {
  if (status_ != stOk) return;
  if (position < 0 || ::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0)
    Error(stReadError, EINVAL);
}

std::int64_t TDosStream::GetSize() {
  if (status_ != stOk) return 0;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    Error(stReadError, errno);
    return 0;
  }
  return st.st_size;
}
