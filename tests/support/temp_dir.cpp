/*
 * Makes a directory of a unique name in the constructor and clears it away in the destructor, with
 * a second try after unlocking the tree. Write builds its paths through Path, and MakeCurrent
 * keeps the former directory so that the destructor can step back to it first.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Gives the owner every permission on `dir` and the directories below it, so
// that a test that locked one up does not keep it from being removed.
void UnlockTree(const fs::path& dir) {
  std::error_code ignored;
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
  // A directory is opened only when the iterator steps on from it, so the rights added in the body
  // come in time for the descent.
  for (auto it = fs::recursive_directory_iterator(dir, ignored); !ignored && it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    // is_directory follows links, so the second check keeps rights outside the tree unchanged.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "krelvane-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!previous_.empty()) fs::current_path(previous_, ignored);
  if (fs::remove_all(path_, ignored) == static_cast<std::uintmax_t>(-1) || fs::exists(path_, ignored)) {
    UnlockTree(path_);
    fs::remove_all(path_, ignored);
  }
}

std::string TempDir::Path(std::string_view relative) const {
  // Joining "" leaves a '/' at the end, which the loop below takes off.
  std::string path = (path_ / relative).lexically_normal().string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string TempDir::Write(std::string_view relative, std::string_view bytes, bool executable) const {
  const fs::path file = Path(relative);
  // The raw name is tested, since Path has already dropped the '/'.
  if (!relative.empty() && relative.back() == '/') {
    fs::create_directories(file);
    return file.string();
  }
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (executable) fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
  return file.string();
}

void TempDir::MakeCurrent() {
  previous_ = fs::current_path();
  fs::current_path(path_);
}
