#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// One entry of a file dialog's list.
struct FileEntry {
  std::string name;  // directories: the name followed by '/' ("../" for the parent)
  bool directory = false;
  std::uint64_t size = 0;
  std::time_t modified = 0;
};

struct DirectoryListing {
  std::vector<FileEntry> entries;
  int systemError = 0;  // errno when the directory could not be read
  bool Ok() const { return systemError == 0; }
};

// The entries of `directory` a file dialog shows: files matching `wildcard`
// (see MatchWildcard) and every subdirectory, plus "../" below the root.
// Files come first, then directories, each group sorted by name (ASCII case
// folded, then byte order). Symbolic links count as what they point to;
// broken links are left out. "." is never listed.
DirectoryListing ListDirectory(const std::string& directory, std::string_view wildcard);

// One row of a directory tree: the path from the root down to a directory,
// then that directory's subdirectories.
struct DirectoryNode {
  std::string name;  // "/" for the root
  std::string path;  // full path, ending in '/'
  int depth = 0;
  bool current = false;  // the directory the tree was made for
};

// The tree a change-directory dialog shows for `directory` (a full path):
// the root, each directory down to `directory`, and its subdirectories sorted
// by name. An unreadable directory lists no subdirectories and sets
// `systemError`.
struct DirectoryTree {
  std::vector<DirectoryNode> nodes;
  int systemError = 0;
};
DirectoryTree BuildDirectoryTree(const std::string& directory);

// Whether `path` names a directory (following links).
bool IsDirectory(const std::string& path);

}  // namespace tv
