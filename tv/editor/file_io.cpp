#include "tv/editor/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <vector>

namespace tv {

namespace {

FileResult Failure(FileError error, int systemError) { return {error, systemError}; }

// Closes a descriptor when it goes out of scope unless released.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// The file a save replaces: the target of a symbolic link, otherwise the
// path itself.
std::string SaveTarget(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
  }
  return path;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

FileResult ReadTextFile(const std::string& path, std::string& text) {
  // Opened without blocking: a named pipe with no writer would otherwise
  // hold the open, and the whole screen, until one came. Only regular files
  // are read (a pipe or a device such as /dev/zero may never end).
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return Failure(FileError::Read, errno);
  struct stat info;
  if (::fstat(fd.get(), &info) != 0) return Failure(FileError::Read, errno);
  if (S_ISDIR(info.st_mode)) return Failure(FileError::Read, EISDIR);
  if (!S_ISREG(info.st_mode)) return Failure(FileError::Read, EINVAL);
  std::string result;
  try {
    result.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
      ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
      if (got < 0) {
        if (errno == EINTR) continue;
        return Failure(FileError::Read, errno);
      }
      if (got == 0) break;
      result.append(chunk, static_cast<std::size_t>(got));
    }
  } catch (const std::bad_alloc&) {
    return Failure(FileError::OutOfMemory, ENOMEM);
  } catch (const std::length_error&) {
    return Failure(FileError::OutOfMemory, ENOMEM);
  }
  text = std::move(result);
  return {};
}

bool SaveWouldReplace(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

FileResult WriteTextFileSafely(const std::string& path, std::string_view text, bool keepBackup) {
  std::string target = SaveTarget(path);
  std::string directory = DirectoryOf(target);
  std::string base = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  std::string temporary = directory + "/." + base + ".save-XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');

  FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) return Failure(FileError::Create, errno);
  temporary.assign(name.data());

  struct stat old;
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    ::unlink(temporary.c_str());
    return Failure(FileError::Create, EISDIR);
  }
  // Keep the old owner where we may (as root) and the old permissions; when
  // that is not allowed the file keeps ours, as any new file would.
  bool ownerKept = !exists || ::fchown(fd.get(), old.st_uid, old.st_gid) == 0;
  bool modeKept = ::fchmod(fd.get(), exists ? (old.st_mode & 07777) : NewFileMode()) == 0;
  (void)ownerKept;
  (void)modeKept;

  auto fail = [&](int error) {
    ::unlink(temporary.c_str());
    return Failure(FileError::Write, error);
  };
  if (!WriteAll(fd.get(), text)) return fail(errno);
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (::close(fd.release()) != 0) return fail(errno);

  std::string backup = target + ".bak";
  bool movedAside = false;
  if (keepBackup && exists) {
    ::unlink(backup.c_str());
    // A hard link keeps the old file under its name until the rename;
    // where links are not supported, moving it aside is the fallback.
    if (::link(target.c_str(), backup.c_str()) != 0) {
      if (::rename(target.c_str(), backup.c_str()) != 0) return fail(errno);
      movedAside = true;
    }
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    int error = errno;
    // The old file goes back under its own name.
    if (movedAside) ::rename(backup.c_str(), target.c_str());
    return fail(error);
  }
  // Make the rename itself durable.
  FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {};
}

}  // namespace tv
