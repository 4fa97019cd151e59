#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

// A temporary directory tree that removes itself; paths are given relative
// to its root, directories ending in '/'.
class TempTree {
 public:
  TempTree() {
    char pattern[] = "/tmp/krelvane-files-XXXXXX";
    if (::mkdtemp(pattern)) root_ = pattern;
  }
  ~TempTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  void Add(const std::string& relative, const std::string& contents = "") {
    std::filesystem::path path = root_ / relative;
    if (!relative.empty() && relative.back() == '/') {
      std::filesystem::create_directories(path);
    } else {
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary) << contents;
    }
  }
  // The full path of an entry ("" for the root itself), without a trailing '/'.
  std::string Path(const std::string& relative = "") const {
    std::string path = (root_ / relative).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  }

 private:
  std::filesystem::path root_;
};
