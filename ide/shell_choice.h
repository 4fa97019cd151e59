#pragma once
// Which command interpreter the shell escape runs.
#include <string>

// COMSPEC when it is set and not empty, otherwise SHELL, otherwise /bin/sh.
// `lookup` reads an environment variable (std::getenv by default) and returns
// nullptr when it is unset.
using EnvironmentLookup = const char* (*)(const char* name);
std::string ChooseShell(EnvironmentLookup lookup);
std::string ChooseShell();
