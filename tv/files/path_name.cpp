/*
 * Handles paths as plain text, apart from asking the system for the current directory. FullPath
 * first joins a relative name to its base and then rebuilds the path from the steps that remain,
 * so ".." is resolved without touching the disk. MatchWildcard cuts a list at its semicolons and
 * tries MatchOne on each pattern until one fits.
 */
#include "tv/files/path_name.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "tv/driver/unicode.h"

namespace tv {

namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Classic two-pointer wildcard match with backtracking to the last '*'.
bool MatchOne(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  // starP is the last '*' seen and starN the place in the name where its run ends. For "*.c" and
  // "a.b.c", the first '.' matches but 'c' fails against 'b', so the star's run grows until it
  // covers "a.b" and ".c" fits the rest.
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      // '?' takes one character, all of its bytes.
      n += pattern[p] == '?' ? DecodeUtf8Char(name, n).length : 1;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up, so only trailing stars may remain: "a*" matches "a", but "ab" does not.
  return p == pattern.size();
}

}  // namespace

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only ERANGE means the buffer was too small. It doubles from 4096 bytes up to 2 MiB before
    // giving up.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
  std::string dir(buffer.data());
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string FullPath(std::string_view name, std::string_view base) {
  std::string joined;
  if (!name.empty() && name.front() == '/') {
    joined = name;
  } else {
    joined = base.empty() ? CurrentDirectory() : std::string(base);
    if (joined.empty() || joined.back() != '/') joined += '/';
    joined += name;
  }
  // The parts are views into `joined`, which must stay unchanged until the result is built.
  // "../x.c" against "/a/b/" gives the steps a, b, .., x.c and so "/a/x.c".
  std::vector<std::string_view> parts;
  std::string_view rest = joined;
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." at the root has nothing to remove and is dropped.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string result;
  for (std::string_view part : parts) {
    result += '/';
    result += part;
  }
  return result.empty() ? "/" : result;
}

std::pair<std::string, std::string> SplitPath(std::string_view path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(path)};
  // The slash stays with the directory, so the two halves joined give the path again; "/" yields
  // "/" and an empty name.
  return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool MatchWildcard(std::string_view patterns, std::string_view name) {
  while (true) {
    std::size_t semicolon = patterns.find(';');
    std::string_view pattern = patterns.substr(0, semicolon);
    if (!pattern.empty()) {
      if (MatchOne(pattern, name)) return true;
      // For "*.*" and "Makefile" the full pattern fails for want of a dot, then "*" matches. Empty
      // patterns are skipped, so an empty list matches nothing.
      if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
          name.find('.') == std::string_view::npos && MatchOne(pattern.substr(0, pattern.size() - 2), name))
        return true;
    }
    if (semicolon == std::string_view::npos) return false;
    patterns.remove_prefix(semicolon + 1);
  }
}

}  // namespace tv
