#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tv {

// File names as the editors and file dialogs handle them: UTF-8 paths with
// '/' separators.

// The process's current directory, ending in '/' ("/" when unknown).
std::string CurrentDirectory();

// `name` made absolute against `base` (a directory; the current directory
// when empty), with "." and ".." steps and repeated slashes removed. The
// result keeps a trailing '/' only for the root. Symbolic links are not
// resolved, so the name stays the one the user gave.
std::string FullPath(std::string_view name, std::string_view base = {});

// Splits "/a/b/c.lsp" into "/a/b/" and "c.lsp"; a name without '/' has an
// empty directory part.
std::pair<std::string, std::string> SplitPath(std::string_view path);

// Whether `name` holds a wildcard character ('*' or '?').
bool HasWildcards(std::string_view name);

// Whether a file name matches a wildcard: '*' any run of characters, '?' one
// character, ASCII letters in either case; several patterns may be given
// separated by ';'. A pattern ending in ".*" also matches names without a
// dot, so "*.*" matches every name.
bool MatchWildcard(std::string_view patterns, std::string_view name);

}  // namespace tv
