// Runs one golden program through krelvane-run and compares what it writes with
// the expected bytes beside it.
//
//   golden_check RUNNER PROGRAM.lsp
//
// Beside PROGRAM.lsp: PROGRAM.out (required, the exact expected standard output)
// and PROGRAM.status (optional, the expected exit status as a decimal number).
// A line that reads exactly ";;; next run" splits the program into selections,
// which are run one after the other in the same interpreter, as successive Run
// commands are. Without a .status file the expected status is 1 when a line of
// PROGRAM.out holds an error line, 0 otherwise.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  std::string out;
  std::string err;
  int status = -1;
};

// Drains a pipe into a string; returns false on a read error.
bool Drain(int fd, std::string& into) {
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    into.append(buffer, static_cast<size_t>(n));
  }
}

// Runs the program with its arguments, standard error sent to a temporary file
// so that neither pipe can fill up and block the child.
std::optional<RunResult> Run(const std::vector<std::string>& argv) {
  int out_pipe[2];
  if (pipe(out_pipe) != 0) return std::nullopt;
  FILE* err_file = std::tmpfile();
  if (err_file == nullptr) return std::nullopt;
  pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    dup2(out_pipe[1], STDOUT_FILENO);
    dup2(fileno(err_file), STDERR_FILENO);
    close(out_pipe[0]);
    close(out_pipe[1]);
    int null_in = open("/dev/null", O_RDONLY);
    if (null_in >= 0) dup2(null_in, STDIN_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    std::perror("execv");
    _exit(127);
  }
  close(out_pipe[1]);
  RunResult result;
  bool drained = Drain(out_pipe[0], result.out);
  close(out_pipe[0]);
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  std::rewind(err_file);
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, err_file)) > 0) result.err.append(buffer, n);
  std::fclose(err_file);
  if (!drained) return std::nullopt;
  if (WIFEXITED(wait_status)) {
    result.status = WEXITSTATUS(wait_status);
  } else if (WIFSIGNALED(wait_status)) {
    result.status = 128 + WTERMSIG(wait_status);
  }
  return result;
}

// Splits text after each line feed; a last piece without one is a line too.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size() - 1;
    lines.push_back(text.substr(start, end - start + 1));
    start = end + 1;
  }
  return lines;
}

// Shows a line with its control characters spelled out, so that a missing CR or
// a stray one is visible in the report.
std::string Visible(const std::string& line) {
  std::string shown;
  for (unsigned char c : line) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 32 || c >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

void ReportDifference(const std::string& expected, const std::string& actual) {
  std::vector<std::string> want = SplitLines(expected);
  std::vector<std::string> got = SplitLines(actual);
  size_t first = 0;
  while (first < want.size() && first < got.size() && want[first] == got[first]) ++first;
  std::cout << "Output differs from line " << first + 1 << " on.\n";
  size_t from = first >= 2 ? first - 2 : 0;
  size_t to = std::max(want.size(), got.size());
  to = std::min(to, first + 8);
  for (size_t i = from; i < to; ++i) {
    const bool same = i < want.size() && i < got.size() && want[i] == got[i];
    if (same) {
      std::cout << "    " << i + 1 << "  " << Visible(want[i]) << "\n";
      continue;
    }
    if (i < want.size()) std::cout << "  - " << i + 1 << "  " << Visible(want[i]) << "\n";
    if (i < got.size()) std::cout << "  + " << i + 1 << "  " << Visible(got[i]) << "\n";
  }
  std::cout << "(- expected, + actual; " << want.size() << " expected lines, " << got.size()
            << " actual lines)\n";
}

int ExpectedStatus(const fs::path& program, const std::string& expected_out) {
  fs::path status_path = fs::path(program).replace_extension(".status");
  if (fs::is_regular_file(status_path)) return std::stoi(ReadFile(status_path));
  static const std::regex error_line("Error [0-9]+: ");
  for (const std::string& line : SplitLines(expected_out)) {
    if (std::regex_search(line, error_line)) return 1;
  }
  return 0;
}

bool IsRunSeparator(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) {
    line.pop_back();
  }
  return line == ";;; next run";
}

// The selections of a program: its text cut at the separator lines, which belong
// to none of them.
std::vector<std::string> SplitRuns(const std::string& text) {
  std::vector<std::string> runs(1);
  for (const std::string& line : SplitLines(text)) {
    if (IsRunSeparator(line)) {
      runs.emplace_back();
    } else {
      runs.back() += line;
    }
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: golden_check RUNNER PROGRAM.lsp\n";
    return 2;
  }
  const std::string runner = argv[1];
  const fs::path program = argv[2];
  const fs::path out_path = fs::path(program).replace_extension(".out");
  if (!fs::is_regular_file(out_path)) {
    std::cout << "cannot read expected output " << out_path << "\n";
    return 1;
  }
  const std::string expected = ReadFile(out_path);
  if (!fs::is_regular_file(program)) {
    std::cout << "cannot read program " << program << "\n";
    return 1;
  }
  std::vector<std::string> runs = SplitRuns(ReadFile(program));
  std::vector<std::string> command = {runner};
  std::optional<TempDir> scratch;
  if (runs.size() == 1) {
    command.push_back(program.string());
  } else {
    scratch.emplace();
    for (size_t i = 0; i < runs.size(); ++i) {
      command.push_back(scratch->Write("run" + std::to_string(i + 1) + ".lsp", runs[i]));
    }
  }
  std::optional<RunResult> result = Run(command);
  if (!result) {
    std::cout << "could not run " << runner << "\n";
    return 1;
  }
  const int want_status = ExpectedStatus(program, expected);
  bool ok = true;
  if (result->out != expected) {
    ReportDifference(expected, result->out);
    ok = false;
  }
  if (result->status != want_status) {
    std::cout << "Exit status " << result->status << ", expected " << want_status << ".\n";
    ok = false;
  }
  if (!ok && !result->err.empty()) std::cout << "Standard error:\n" << result->err;
  return ok ? 0 : 1;
}
