#include "ide/program_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/ide/temp_dir.h"

namespace {

const char* kNoLink = "/nonexistent/krelvane-self-link";

TEST(ProgramFilePath, FollowsTheProcessLinkToTheRealExecutable) {
  std::string expected = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(ProgramFilePath("whatever-argv0"), expected);

  TempDir dir;
  std::string real = dir.Write("real/prog", "", true);
  std::filesystem::create_symlink(real, dir.path() / "link");
  EXPECT_EQ(ProgramFilePath((dir.path() / "link").string(), "ignored", ""), real);
}

TEST(ProgramFilePath, FallsBackToArgumentZeroAndThePathSearch) {
  TempDir dir;
  std::string inBin = dir.Write("bin/prog", "", true);
  dir.Write("first/prog", "", false);  // not executable: skipped by the search
  std::string second = dir.Write("second/prog", "", true);
  std::string pathList = dir.Dir() + "first:" + dir.Dir() + "second";

  EXPECT_EQ(ProgramFilePath(kNoLink, inBin.c_str(), ""), inBin);
  EXPECT_EQ(ProgramFilePath(kNoLink, "prog", pathList.c_str()), second);
  EXPECT_EQ(ProgramFilePath(kNoLink, "prog", (dir.Dir() + "nowhere").c_str()), "");
  EXPECT_EQ(ProgramFilePath(kNoLink, "prog", nullptr), "");
  EXPECT_EQ(ProgramFilePath(kNoLink, (dir.Dir() + "bin/missing").c_str(), ""), "");
  EXPECT_EQ(ProgramFilePath(kNoLink, "", pathList.c_str()), "");
  EXPECT_EQ(ProgramFilePath(kNoLink, nullptr, pathList.c_str()), "");

  dir.MakeCurrent();
  EXPECT_EQ(ProgramFilePath(kNoLink, "./bin/prog", ""), inBin);
}

TEST(ProgramDir, IsTheExecutablesDirectoryWithATrailingSlash) {
  struct Case {
    const char* path;
    const char* dir;
  } cases[] = {
      {"/usr/local/bin/krelvane", "/usr/local/bin/"},
      {"/krelvane", "/"},
      {"krelvane", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DirectoryPart(c.path), c.dir) << c.path;

  LocateProgramDir("ignored");
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ProgramDir, exe.parent_path().string() + "/");
}

TEST(SearchFile, LooksInTheCurrentDirectoryFirstThenAlongTheList) {
  TempDir dir;
  std::string inA = dir.Write("a/NAME", "a");
  std::string inB = dir.Write("b/NAME", "b");
  std::filesystem::create_directories(dir.path() / "c/NAME");  // a directory never counts
  dir.MakeCurrent();

  EXPECT_EQ(SearchFile("NAME", dir.Dir() + "c:" + dir.Dir() + "b:" + dir.Dir() + "a"), inB);
  EXPECT_EQ(SearchFile("NAME", dir.Dir() + "a/"), inA);
  EXPECT_EQ(SearchFile("NAME", dir.Dir() + "c"), "");
  EXPECT_EQ(SearchFile("NAME", ""), "");

  dir.Write("NAME", "here");
  EXPECT_EQ(SearchFile("NAME", dir.Dir() + "a"), "NAME");
}

TEST(FindHelpFile, PrefersTheCurrentDirectoryThenTheProgramDirectory) {
  TempDir program;
  TempDir work;
  std::string saved = ProgramDir;
  ProgramDir = program.Dir();
  work.MakeCurrent();

  EXPECT_EQ(FindHelpFile(), "");
  std::string besideProgram = program.Write("LISP.HLP", "x");
  EXPECT_EQ(FindHelpFile(), besideProgram);
  work.Write("LISP.HLP", "y");
  EXPECT_EQ(FindHelpFile(), "LISP.HLP");

  ProgramDir = saved;
}

}  // namespace
