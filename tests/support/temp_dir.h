#pragma once
// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes away; optionally the current
// directory while it lives. Entries are named relative to it, a name that
// ends in '/' being a directory.
#include <filesystem>
#include <string>
#include <string_view>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The directory's path with a '/' at its end.
  std::string Dir() const { return path_.string() + "/"; }
  // The full path of an entry ("" for the directory itself), without a
  // trailing '/'.
  std::string Path(std::string_view relative = "") const;

  // Writes `bytes` to the entry `relative`, making the directories above it,
  // and returns its full path; a name ending in '/' makes a directory.
  std::string Write(std::string_view relative, std::string_view bytes = "", bool executable = false) const;

  // The current directory until the object goes away.
  void MakeCurrent();

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};
