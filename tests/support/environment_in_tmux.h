#pragma once
// A fixture for end-to-end tests of the environment: the built `krelvane`
// and its data files copied into a program directory of the test's own (so
// LISP.OUT and LISP.HLP are the test's), run in tmux in a fresh working
// directory. The including target defines KRELVANE_BINARY_DIR, the build
// directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/built_files.h"
#include "tests/support/prerequisite.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

class EnvironmentInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_OR_FAIL_UNLESS(TmuxSession::Available()) << "tmux is not installed";
    const std::string missing =
        CopyBuiltFiles(KRELVANE_BINARY_DIR, program_.path() / "bin", {"krelvane", "error.lst", "LISP.HLP"});
    SKIP_OR_FAIL_UNLESS(missing.empty()) << "not built: " << missing;
    program_.Write("bin/LISP.OUT", "");
  }

  // Starts the copied program in the work directory with `arguments`, with
  // `environment` (VAR=value ... ) before it, and waits for its screen.
  void Start(const std::string& arguments = "", int columns = 80, int rows = 25, const std::string& environment = "") {
    session_.reset();
    session_ = std::make_unique<TmuxSession>(environment + Binary() + " " + arguments, work_.Dir(), columns, rows);
    ASSERT_TRUE(session_->WaitFor("Alt-X")) << session_->ScreenText();
    session_->Settle();
  }

  std::string Binary() const { return ProgramFile("krelvane").string(); }
  std::filesystem::path ProgramFile(const char* name) const { return program_.path() / "bin" / name; }

  TempDir program_;
  TempDir work_;
  std::unique_ptr<TmuxSession> session_;
};
