#pragma once
// Shared helpers of the help tests: compiling a source text in memory and
// keeping files in a temporary directory of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "help_source.h"
#include "help_writer.h"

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

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "krelvane-help-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string{};
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(file(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file(name);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
