/*
 * Finds files by asking the filesystem and reports a failed lookup as an empty string. The program
 * lookup tries the self link, then argv0, then the path list, and the directory is cut from its
 * result by text alone. Both list walks split at ":" but treat an empty entry differently: the
 * program lookup takes it as the current directory, while SearchFile skips it, having tried the
 * bare name first.
 */
#include "run/program_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace krelvane {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsExecutableFile(const std::string& path) {
  // Directories can pass X_OK too, so the regular-file test has to come first.
  return IsRegularFile(path) && access(path.c_str(), X_OK) == 0;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string joined(dir);
  // An empty entry becomes "./name"; back() below also needs a non-empty string.
  if (joined.empty()) joined = ".";
  if (joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

// Follows the process's own link (/proc/self/exe on Linux).
std::string ReadSelfLink(const std::string& selfLink) {
  std::error_code error;
  std::filesystem::path target = std::filesystem::read_symlink(selfLink, error);
  // A relative target would count from the link's directory, not the current one, so it is
  // refused.
  if (error || target.empty() || !target.is_absolute()) return "";
  // The kernel marks an executable replaced while running with " (deleted)";
  // its directory is still the right one.
  return target.string();
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
  if (error) return path;
  return full.string();
}

}  // namespace

std::string ProgramFilePath(const std::string& selfLink, const char* argv0, const char* pathList) {
  std::string self = ReadSelfLink(selfLink);
  if (!self.empty()) return self;
  if (argv0 == nullptr || *argv0 == '\0') return "";
  std::string name(argv0);
  // A name with a slash is never searched along the list, and need not be executable.
  if (name.find('/') != std::string::npos) return IsRegularFile(name) ? Absolute(name) : "";
  std::string_view dirs = pathList != nullptr ? pathList : "";
  while (true) {
    size_t colon = dirs.find(':');
    // Without a colon the count is npos, which takes the whole rest: "/a::/b" yields "/a", "" and
    // "/b".
    std::string_view dir = dirs.substr(0, colon);
    std::string candidate = JoinPath(dir, name);
    if (IsExecutableFile(candidate)) return Absolute(candidate);
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return "";
}

std::string ProgramFilePath(const char* argv0) {
  return ProgramFilePath("/proc/self/exe", argv0, std::getenv("PATH"));
}

std::string DirectoryPart(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return "";
  // "/usr/bin/x" has its last slash at 8, giving "/usr/bin/".
  return std::string(path.substr(0, slash + 1));
}

std::string ProgramDirectory(const char* argv0) {
  return DirectoryPart(ProgramFilePath(argv0));
}

std::string SearchFile(std::string_view name, std::string_view dirList) {
  std::string here(name);
  if (IsRegularFile(here)) return here;
  while (!dirList.empty()) {
    size_t colon = dirList.find(':');
    std::string_view dir = dirList.substr(0, colon);
    if (!dir.empty()) {
      std::string candidate = JoinPath(dir, name);
      if (IsRegularFile(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) break;
    dirList.remove_prefix(colon + 1);
  }
  return "";
}

}  // namespace krelvane
