/*
 * Checks that ChooseShell takes COMSPEC, then SHELL, then /bin/sh, passing over empty values, with
 * a lookup function that reads each case's own map.
 */
#include "ide/shell_choice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, std::string>* environment = nullptr;

// Has no parameter for the map, so `environment` must point at one before each call. The returned
// text belongs to that map.
const char* FakeLookup(const char* name) {
  auto found = environment->find(name);
  return found == environment->end() ? nullptr : found->second.c_str();
}

TEST(ChooseShell, ComspecThenShellThenBinSh) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* shell;
  } cases[] = {
      {{{"COMSPEC", "/bin/dash"}, {"SHELL", "/bin/bash"}}, "/bin/dash"},
      {{{"SHELL", "/bin/bash"}}, "/bin/bash"},
      {{{"COMSPEC", ""}, {"SHELL", "/bin/zsh"}}, "/bin/zsh"},
      {{{"COMSPEC", ""}, {"SHELL", ""}}, "/bin/sh"},
      {{}, "/bin/sh"},
  };
  for (Case& c : cases) {
    environment = &c.env;
    EXPECT_EQ(ChooseShell(FakeLookup), c.shell);
  }
  environment = nullptr;
}

}  // namespace
