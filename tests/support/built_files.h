#pragma once
// Copies of files the build made (a program and its data files), so that an
// end-to-end test runs the program from a directory of its own.
#include <filesystem>
#include <initializer_list>
#include <string>

// Copies `names` from the build directory `build` into `into` (made when
// missing); returns the names that were not there, space-separated ("" when
// every one was copied).
std::string CopyBuiltFiles(const std::filesystem::path& build, const std::filesystem::path& into,
                           std::initializer_list<const char*> names);
