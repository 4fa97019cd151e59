/*
 * Picks the command interpreter through a lookup function that callers can substitute, so the
 * choice can be made without the real environment.
 */
#include "ide/shell_choice.h"

#include <cstdlib>

std::string ChooseShell(EnvironmentLookup lookup) {
  for (const char* name : {"COMSPEC", "SHELL"}) {
    const char* value = lookup(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "/bin/sh";
}

std::string ChooseShell() { return ChooseShell([](const char* name) -> const char* { return std::getenv(name); }); }
