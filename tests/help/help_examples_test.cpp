// Runs every example of the help source through the headless runner, each in
// a fresh interpreter, and compares what it prints with the "=>" lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "help_source.h"
#include "help_test_util.h"

// Names an example by its place in the source in test listings.
void PrintTo(const HelpExample& e, std::ostream* os) { *os << e.file << ":" << e.line; }

namespace {

std::vector<HelpExample> LoadExamples() {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(KRELVANE_HELP_SOURCE_DIR))
    if (e.path().extension() == ".txt" && e.path().filename() != "CMakeLists.txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  HelpSource source;
  ParseHelpFiles(files, source);
  return source.examples;
}

// Output lines end with CR LF; TRACE writes bare carriage returns, which
// count as line ends too. Trailing blanks (PRINC writes one) are dropped.
[[maybe_unused]] std::vector<std::string> SplitOutput(const std::string& out) {
  std::vector<std::string> lines;
  std::string cur;
  auto push = [&] {
    while (!cur.empty() && cur.back() == ' ') cur.pop_back();
    lines.push_back(cur);
    cur.clear();
  };
  for (std::size_t i = 0; i < out.size(); ++i) {
    char c = out[i];
    if (c == '\r') {
      if (i + 1 < out.size() && out[i + 1] == '\n') ++i;
      push();
    } else if (c == '\n') {
      push();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) push();
  return lines;
}

[[maybe_unused]] bool Matches(const std::string& expected, const std::string& actual) {
  static const std::regex errorLine("Error [0-9]+");
  if (std::regex_match(expected, errorLine)) return actual.rfind(expected + ":", 0) == 0;
  std::string e = expected;
  while (!e.empty() && e.back() == ' ') e.pop_back();
  return e == actual;
}

class HelpExampleRun : public ::testing::TestWithParam<HelpExample> {};

TEST_P(HelpExampleRun, PrintsWhatTheHelpSays) {
  const HelpExample& ex = GetParam();
  TempDir dir;
  std::string path = dir.file("example.lsp");
  std::ofstream(path, std::ios::binary) << ex.source << "\n";
  std::string command = std::string("timeout 60 '") + KRELVANE_RUN + "' '" + path + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  pclose(pipe);

  std::vector<std::string> actual = SplitOutput(out);
  bool same = actual.size() == ex.expected.size();
  for (std::size_t i = 0; same && i < actual.size(); ++i) same = Matches(ex.expected[i], actual[i]);
  if (!same) {
    std::string want, got;
    for (const auto& l : ex.expected) want += "  " + l + "\n";
    for (const auto& l : actual) got += "  " + l + "\n";
    ADD_FAILURE() << ex.file << ":" << ex.line << ": example of " << ex.topic << "\n"
                  << ex.source << "\nexpected:\n" << want << "printed:\n" << got;
  }
}

INSTANTIATE_TEST_SUITE_P(Help, HelpExampleRun, ::testing::ValuesIn(LoadExamples()),
                         [](const ::testing::TestParamInfo<HelpExample>& instance) {
                           return instance.param.topic + "_line" + std::to_string(instance.param.line);
                         });

}  // namespace
