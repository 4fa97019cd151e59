/*
 * Reads directories from the file system and returns them as a sorted listing or as the nodes of a
 * tree. Both builders pass a visitor to ForEachEntry, which supplies each name with its stat data
 * and returns an errno value, 0 for success. After a failed read ListDirectory returns without
 * entries, whereas BuildDirectoryTree still returns the path leading down to the directory.
 */
#include "tv/files/directory_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "tv/files/path_name.h"

namespace tv {

namespace {

bool NameLess(const std::string& a, const std::string& b) {
  auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int x = fold(static_cast<unsigned char>(a[i]));
    int y = fold(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  // With equal letters the shorter name goes first. Names differing only in case fall through to a
  // plain comparison, so "README" and "readme" keep a fixed order.
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// Calls `visit(name, stat)` for every entry but "." and "..", following links.
template <typename Visit>
int ForEachEntry(const std::string& directory, Visit visit) {
  std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
  if (!dir) return errno;
  std::string base = WithSlash(directory);
  // readdir returns null both at the end and on an error; only errno tells them apart, so it must
  // be 0 before each call.
  errno = 0;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    // An entry that cannot be examined, such as a dangling link, is left out without failing the
    // whole read.
    if (::stat((base + name).c_str(), &info) == 0) visit(name, info);
    errno = 0;
  }
  // The value is taken before `dir` is destroyed, so closedir cannot change the result.
  return errno;
}

}  // namespace

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

DirectoryListing ListDirectory(const std::string& directory, std::string_view wildcard) {
  DirectoryListing listing;
  std::vector<FileEntry> files;
  std::vector<FileEntry> directories;
  listing.systemError = ForEachEntry(directory, [&](const std::string& name, const struct stat& info) {
    FileEntry entry;
    entry.modified = info.st_mtime;
    if (S_ISDIR(info.st_mode)) {
      // Directories skip the wildcard test, so a filter such as "*.txt" still leaves them to
      // navigate by.
      entry.name = name + "/";
      entry.directory = true;
      directories.push_back(std::move(entry));
    } else if (MatchWildcard(wildcard, name)) {
      entry.name = name;
      entry.size = static_cast<std::uint64_t>(info.st_size);
      files.push_back(std::move(entry));
    }
  });
  if (!listing.Ok()) return listing;
  auto byName = [](const FileEntry& a, const FileEntry& b) { return NameLess(a.name, b.name); };
  std::sort(files.begin(), files.end(), byName);
  std::sort(directories.begin(), directories.end(), byName);
  // The root gets no parent entry. Elsewhere "../" is inserted after sorting, which keeps it ahead
  // of the other directories; they all follow the files.
  if (FullPath(directory) != "/") {
    FileEntry parent;
    parent.name = "../";
    parent.directory = true;
    directories.insert(directories.begin(), parent);
  }
  listing.entries = std::move(files);
  listing.entries.insert(listing.entries.end(), directories.begin(), directories.end());
  return listing;
}

DirectoryTree BuildDirectoryTree(const std::string& directory) {
  DirectoryTree tree;
  std::string full = FullPath(directory);
  tree.nodes.push_back({"/", "/", 0, full == "/"});
  std::string path = "/";
  int depth = 0;
  // Skips the leading slash, so FullPath must give an absolute path. The view points into `full`,
  // which has to stay unchanged during the loop.
  std::string_view rest = std::string_view(full).substr(1);
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string part(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    path += part + "/";
    // For /usr/lib this adds "usr" with path "/usr/" at depth 1, then "lib" with "/usr/lib/" at
    // depth 2. The part that leaves nothing over is marked current.
    tree.nodes.push_back({part, path, ++depth, rest.empty()});
  }
  std::vector<std::string> children;
  tree.systemError = ForEachEntry(full, [&](const std::string& name, const struct stat& info) {
    if (S_ISDIR(info.st_mode)) children.push_back(name);
  });
  // Children are sorted apart from the nodes, whose order from the root downwards must stay as it
  // is.
  std::sort(children.begin(), children.end(), NameLess);
  for (const std::string& child : children) tree.nodes.push_back({child, path + child + "/", depth + 1, false});
  return tree;
}

}  // namespace tv
