/*
 * Tables of inputs and expected results for normalising paths, splitting them, and detecting and
 * matching wildcards. The paths in the tables need not exist, and a failing row prints its own
 * inputs.
 */
#include "tv/files/path_name.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// For "../x/./b.lsp" in /home/u, ".." drops u, x is added and "." is ignored, giving
// /home/x/b.lsp. Surplus ".." stops at the root, an absolute name ignores the base, and an empty
// name gives the base itself.
TEST(PathName, FullPathNormalises) {
  struct Case {
    const char* name;
    const char* base;
    const char* expected;
  };
  const Case cases[] = {
      {"a.lsp", "/home/u", "/home/u/a.lsp"},
      {"a.lsp", "/home/u/", "/home/u/a.lsp"},
      {"../x/./b.lsp", "/home/u", "/home/x/b.lsp"},
      {"/abs//dir/../f", "/ignored", "/abs/f"},
      {"..", "/", "/"},
      {"../../..", "/a", "/"},
      {"sub/", "/a", "/a/sub"},
      {"", "/a/b", "/a/b"},
  };
  for (const Case& c : cases) EXPECT_EQ(FullPath(c.name, c.base), c.expected) << c.name << " in " << c.base;
  EXPECT_EQ(FullPath("x").front(), '/');
}

TEST(PathName, SplitAndWildcardDetection) {
  // The directory half keeps its '/', so the two halves joined give the input again.
  EXPECT_EQ(SplitPath("/a/b/c.lsp"), (std::pair<std::string, std::string>{"/a/b/", "c.lsp"}));
  EXPECT_EQ(SplitPath("c.lsp"), (std::pair<std::string, std::string>{"", "c.lsp"}));
  EXPECT_EQ(SplitPath("/"), (std::pair<std::string, std::string>{"/", ""}));
  EXPECT_TRUE(HasWildcards("*.lsp"));
  EXPECT_TRUE(HasWildcards("a?.lsp"));
  EXPECT_FALSE(HasWildcards("plain.lsp"));
}

// Case is ignored and ';' separates alternatives. A final ".*" also accepts a name without a dot,
// and '?' takes one whole character, even the two-byte one in the table.
TEST(PathName, Wildcards) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*", "anything.txt", true},
      {"*", ".hidden", true},
      {"*.lsp", "a.lsp", true},
      {"*.lsp", "A.LSP", true},
      {"*.lsp", "a.lspx", false},
      {"*.lsp", "lsp", false},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"foo.*", "foo", true},
      {"foo.*", "food", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"a?c",
       "a\xC3\xA9"
       "c",
       true},
      {"*.lsp;*.txt", "n.txt", true},
      {"*.lsp;*.txt", "n.out", false},
      {"*a*b", "xxaxxbxb", true},
      {"", "x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

}  // namespace
}  // namespace tv
