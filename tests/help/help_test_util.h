#pragma once
// Shared helper of the help tests: compiling a source text in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "help_source.h"
#include "help_writer.h"
#include "tests/support/temp_dir.h"

inline std::vector<std::uint8_t> CompileText(const std::string& text, HelpSource* keep = nullptr) {
  HelpSource source;
  ParseHelpSource("test.txt", text, source);
  auto compiled = CompileHelp(source);
  std::string all;
  for (const auto& e : source.errors) all += e.str() + "\n";
  EXPECT_TRUE(compiled.has_value()) << all;
  if (keep) *keep = source;
  return compiled ? EncodeHelpFile(compiled->topics) : std::vector<std::uint8_t>{};
}

// Writes compiled bytes to `name` in `dir` and returns the file's path.
inline std::string WriteBytes(const TempDir& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  return dir.Write(name, std::string(bytes.begin(), bytes.end()));
}
