/*
 * Checks how the program's directory is found and where the help file is sought; both tests change
 * the global ProgramDir and put it back.
 */
#include "ide/program_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/ide/temp_dir.h"

namespace {

TEST(ProgramDir, IsSetFromTheRunningExecutable) {
  const std::string saved = ProgramDir;
  LocateProgramDir("ignored");
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ProgramDir, exe.parent_path().string() + "/");
  ProgramDir = saved;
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
  // With a copy in both directories the current one wins, and its bare name comes back.
  work.Write("LISP.HLP", "y");
  EXPECT_EQ(FindHelpFile(), "LISP.HLP");

  ProgramDir = saved;
}

}  // namespace
