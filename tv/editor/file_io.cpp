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

FileResult Failure(FileError error, int systemError) { return {error, systemError, {}}; }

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
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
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

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save writes: the end of a chain of symbolic links (which need
// not exist yet), otherwise the path itself. Empty for a chain that never
// ends.
std::string SaveTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    char link[PATH_MAX];
    ssize_t length = ::readlink(current.c_str(), link, sizeof link);
    if (length < 0 || static_cast<std::size_t>(length) == sizeof link) return current;
    std::string next(link, static_cast<std::size_t>(length));
    current = next.front() == '/' ? next : DirectoryOf(current) + "/" + next;
  }
  return {};
}

FileStamp StampFrom(const struct stat& info) {
  FileStamp stamp;
  stamp.known = true;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::int64_t>(info.st_size);
  stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
  stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
  return stamp;
}

FileStamp StampOf(int fd) {
  struct stat info;
  return ::fstat(fd, &info) == 0 ? StampFrom(info) : FileStamp{};
}

// Whether the user may replace the file, as an editor decides it. Root may
// write anything, so for root the permission bits decide: the owner's write
// bit when root owns the file, any write bit otherwise.
bool MayWrite(const std::string& path, const struct stat& info) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
  if (::geteuid() != 0) return true;
  mode_t bits = info.st_uid == 0 ? S_IWUSR : (S_IWUSR | S_IWGRP | S_IWOTH);
  return (info.st_mode & bits) != 0;
}

// A new, empty file in `directory` named after `base`, open for reading and
// writing; its name is left in `name`.
int MakeTemporary(const std::string& directory, const std::string& base, const char* purpose, std::string& name) {
  std::string pattern = directory + "/." + base + purpose + "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd >= 0) name.assign(buffer.data());
  return fd;
}

std::string TemporaryDirectory() {
  const char* directory = std::getenv("TMPDIR");
  return directory != nullptr && *directory == '/' ? directory : "/tmp";
}

// Copies everything from the start of `from` over the start of `to`.
bool CopyAll(int from, int to) {
  if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0) return false;
  char chunk[65536];
  for (;;) {
    ssize_t got = ::read(from, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    if (!WriteAll(to, std::string_view(chunk, static_cast<std::size_t>(got)))) return false;
  }
}

// `text` becomes the contents of `fd`, in place: written from the start, then
// cut to its length and flushed.
bool OverwriteWith(int fd, std::string_view text) {
  return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, text) &&
         ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ::fsync(fd) == 0;
}

// Saving a file that other hard links share: the same file takes the new
// text, its old text waiting in a copy until the new text is safely there.
FileResult WriteInPlace(const std::string& target, const struct stat& old, std::string_view text, bool keepBackup) {
  FileDescriptor file(::open(target.c_str(), O_RDWR | O_CLOEXEC));
  if (file.get() < 0) return Failure(FileError::Write, errno);

  std::string base = BaseNameOf(target);
  std::string copyName;
  FileDescriptor copy(MakeTemporary(DirectoryOf(target), base, ".old", copyName));
  if (copy.get() < 0) {
    int error = errno;
    copy.reset(MakeTemporary(TemporaryDirectory(), base, ".old", copyName));
    if (copy.get() < 0) return Failure(FileError::Create, error);
  }
  if (!CopyAll(file.get(), copy.get()) || ::fsync(copy.get()) != 0) {
    int error = errno;
    ::unlink(copyName.c_str());
    return Failure(FileError::Write, error);
  }

  if (!OverwriteWith(file.get(), text)) {
    int error = errno;
    // Whatever was written goes; the copy stays unless the old text is back.
    if (CopyAll(copy.get(), file.get()) && ::ftruncate(file.get(), old.st_size) == 0 && ::fsync(file.get()) == 0) {
      ::unlink(copyName.c_str());
    }
    return Failure(FileError::Write, error);
  }
  FileResult result;
  result.stamp = StampOf(file.get());
  std::string backup = target + ".bak";
  bool kept = keepBackup && ::fchmod(copy.get(), old.st_mode & 07777) == 0 &&
              ::rename(copyName.c_str(), backup.c_str()) == 0;
  if (!kept) ::unlink(copyName.c_str());
  return result;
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
  FileStamp stamp = StampFrom(info);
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
  FileResult done;
  done.stamp = stamp;
  return done;
}

bool SaveWouldReplace(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

FileStamp StampOf(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? StampFrom(info) : FileStamp{};
}

FileResult WriteTextFileSafely(const std::string& path, std::string_view text, bool keepBackup) {
  std::string target = SaveTarget(path);
  if (target.empty()) return Failure(FileError::Create, ELOOP);
  std::string directory = DirectoryOf(target);

  struct stat old;
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return Failure(FileError::Create, EISDIR);
  if (exists && !MayWrite(target, old)) return Failure(FileError::Write, EACCES);
  if (exists && S_ISREG(old.st_mode) && old.st_nlink > 1) return WriteInPlace(target, old, text, keepBackup);

  std::string temporary;
  FileDescriptor fd(MakeTemporary(directory, BaseNameOf(target), ".save", temporary));
  if (fd.get() < 0) return Failure(FileError::Create, errno);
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
  FileResult result;
  result.stamp = StampOf(fd.get());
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
  return result;
}

}  // namespace tv
