/*
 * Checks how a running program finds its own executable, the directory part of that path, and
 * files looked up along a colon-separated list. The executable comes from a process link if that
 * can be followed, otherwise from argument zero and the search path. ProgramDirectory's result
 * then feeds ErrorListIn, which names the error.lst beside the program. The lookup tests build a
 * small tree in a temporary directory and compare whole path strings, so the spelling of a result
 * matters as well as the file it reaches.
 */
#include "run/program_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run/report_error.h"
#include "tests/ide/temp_dir.h"

namespace krelvane {
namespace {

// Nothing exists at this path, so following it fails and ProgramFilePath has to use argument zero.
const char* kNoLink = "/nonexistent/krelvane-self-link";

TEST(ProgramFilePath, FollowsTheProcessLinkToTheRealExecutable) {
  std::string expected = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(ProgramFilePath("whatever-argv0"), expected);

  TempDir dir;
  std::string real = dir.Write("real/prog", "", true);
  std::filesystem::create_symlink(real, dir.path() / "link");
  // The link is given explicitly here, and it wins over the argument "ignored" and an empty search
  // path.
  EXPECT_EQ(ProgramFilePath((dir.path() / "link").string(), "ignored", ""), real);
}

// Without the process's own link, argument zero and the search path decide.
// An installed program is started through a link on the PATH; its data files
// are beside the file the link names.
TEST(ProgramFilePath, FallsBackToArgumentZeroAndThePathSearch) {
  TempDir dir;
  const std::string d = dir.Dir();
  const std::string real = dir.Write("libexec/prog", "", true);
  dir.Write("first/prog", "", false);  // not executable: skipped by the search
  const std::string second = dir.Write("second/prog", "", true);
  std::filesystem::create_directories(dir.path() / "bin");
  std::filesystem::create_symlink(real, dir.path() / "bin/prog");
  const std::string pathList = d + "first:" + d + "second";
  // The "./libexec/prog" case resolves against the current directory, yet its expected result is
  // the full path in real.
  dir.MakeCurrent();

  struct Case {
    const char* what;
    const char* argv0;
    std::string pathList;
    std::string expected;
  };
  const std::string missing = d + "bin/missing";
  const std::string link = d + "bin/prog";
  const Case cases[] = {
      {"a path to the file", real.c_str(), "", real},
      {"a path to a link: the file it names", link.c_str(), "", real},
      {"a path relative to the current directory", "./libexec/prog", "", real},
      {"a path to nothing", missing.c_str(), pathList, ""},
      {"a bare name: the first executable file along the search path", "prog", pathList, second},
      {"a bare name on no directory of the search path", "prog", d + "nowhere", ""},
      {"an empty argument zero", "", pathList, ""},
      {"no argument zero", nullptr, pathList, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramFilePath(kNoLink, c.argv0, c.pathList.c_str()), c.expected) << c.what;
  EXPECT_EQ(ProgramFilePath(kNoLink, "prog", nullptr), "") << "no search path";
}

TEST(ProgramDirectory, IsTheExecutablesDirectoryWithATrailingSlash) {
  struct Case {
    const char* path;
    const char* dir;
  } cases[] = {
      {"/usr/local/bin/krelvane", "/usr/local/bin/"},
      {"/krelvane", "/"},
      {"krelvane", ""},
      {"", ""},
  };
  // The part up to and including the last slash is kept: "/krelvane" gives "/", and a name without
  // a slash gives an empty string.
  for (const Case& c : cases) EXPECT_EQ(DirectoryPart(c.path), c.dir) << c.path;

  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ProgramDirectory("ignored"), exe.parent_path().string() + "/");
  EXPECT_EQ(ErrorListIn(ProgramDirectory("ignored")), exe.parent_path() / "error.lst");
  EXPECT_EQ(ErrorListIn(""), "error.lst") << "no program directory: the current one";
}

TEST(SearchFile, LooksInTheCurrentDirectoryFirstThenAlongTheList) {
  TempDir dir;
  std::string inA = dir.Write("a/NAME", "a");
  std::string inB = dir.Write("b/NAME", "b");
  std::filesystem::create_directories(dir.path() / "c/NAME");  // a directory never counts
  dir.MakeCurrent();

  // c comes first but holds only a directory called NAME, so the search moves on to b and stops
  // before a.
  EXPECT_EQ(SearchFile("NAME", dir.Dir() + "c:" + dir.Dir() + "b:" + dir.Dir() + "a"), inB);
  // A list entry that already ends in a slash gets no second one, or the string would differ from
  // inA.
  EXPECT_EQ(SearchFile("NAME", dir.Dir() + "a/"), inA);
  EXPECT_EQ(SearchFile("NAME", dir.Dir() + "c"), "");
  EXPECT_EQ(SearchFile("NAME", ""), "");

  // Written last because a NAME in the current directory beats the list and would hide the results
  // checked above. It is returned as the bare name, without a directory.
  dir.Write("NAME", "here");
  EXPECT_EQ(SearchFile("NAME", dir.Dir() + "a"), "NAME");
}

}  // namespace
}  // namespace krelvane
