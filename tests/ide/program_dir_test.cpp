#include "ide/program_dir.h"

#include <gtest/gtest.h>

#include "tests/ide/temp_dir.h"

namespace {

TEST(FindHelpFile, PrefersTheCurrentDirectoryThenTheProgramDirectory) {
  TempDir program;
  TempDir work;
  work.MakeCurrent();

  EXPECT_EQ(FindHelpFile(program.Dir()), "");
  std::string besideProgram = program.Write("LISP.HLP", "x");
  EXPECT_EQ(FindHelpFile(program.Dir()), besideProgram);
  work.Write("LISP.HLP", "y");
  EXPECT_EQ(FindHelpFile(program.Dir()), "LISP.HLP");
}

TEST(OutputFileIn, IsLispOutInTheProgramDirectory) {
  EXPECT_EQ(OutputFileIn("/opt/krelvane/"), "/opt/krelvane/LISP.OUT");
}

}  // namespace
