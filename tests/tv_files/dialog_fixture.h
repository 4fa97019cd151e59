#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "temp_tree.h"
#include "tv/core/application.h"
#include "tv/driver/memory_terminal.h"
#include "tv/widgets/history_store.h"

// An application on an 80x25 memory terminal, a temporary directory tree,
// and the process's current directory put back after each test.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    char* cwd = ::getcwd(nullptr, 0);
    savedCwd_ = cwd ? cwd : "/";
    std::free(cwd);
    ClearHistory();
    app = std::make_unique<TApplication>(terminal);
    app->Initialize();
    app->RunUntilIdle();
  }
  ~DialogTest() override {
    app.reset();
    if (::chdir(savedCwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << savedCwd_;
  }

  // Whether any row of the screen holds `text`.
  bool ScreenShows(const std::string& text) const { return terminal.Dump().find(text) != std::string::npos; }

  MemoryTerminal terminal{80, 25};
  std::unique_ptr<TApplication> app;
  TempTree tree;

 private:
  std::string savedCwd_;
};
