/*
 * Runs a program on a tmux server of its own and reads the terminal back as text. Keys, captures
 * and status queries pass through Tmux, which hands one command line to the shell and returns what
 * tmux printed; error text is dropped and the exit code ignored, so a failed command shows only as
 * missing output. The waiting methods poll with fresh queries until a condition holds or the
 * deadline passes. The constructor sets the socket and target names before its first Tmux call,
 * because the commands address the session by them.
 */
#include "tests/ide/tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

// Within single quotes the shell takes everything literally except the quote itself, so a quote
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string RunCapture(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  pclose(pipe);
  return output;
}

std::atomic<int> sessionCounter{0};

}  // namespace

bool TmuxSession::Available() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

TmuxSession::TmuxSession(const std::string& command, const std::string& workDir, int columns, int rows) {
  socket_ = "krelvane-ide-" + std::to_string(getpid()) + "-" + std::to_string(sessionCounter++);
  target_ = "t";
  // With exec the program takes the shell's place as the pane's process, so the status tmux
  // reports is the program's own. The command stays unquoted so that it can carry arguments.
  std::string shellCommand = "cd " + ShellQuote(workDir) + " && exec env TERM=tmux-256color LANG=C.UTF-8 " + command;
  Tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " -s " + target_ + " " +
       ShellQuote(shellCommand));
  // Keeps the pane once the program has ended; otherwise WaitForExit and ExitStatus would have no
  // pane to query.
  Tmux("set-option -t " + target_ + " remain-on-exit on");
  Tmux("set-option -s escape-time 0");
}

TmuxSession::~TmuxSession() {
  // The server leaves its socket behind when it is killed.
  std::string socketPath = Tmux("display-message -p '#{socket_path}'");
  while (!socketPath.empty() && (socketPath.back() == '\n' || socketPath.back() == '\r')) socketPath.pop_back();
  // The path is asked for first because a killed server can no longer answer.
  Tmux("kill-server");
  if (!socketPath.empty()) unlink(socketPath.c_str());
}

std::string TmuxSession::Tmux(const std::string& arguments) {
  return RunCapture("tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>/dev/null");
}

void TmuxSession::Key(const std::string& name, int repeat) {
  for (int i = 0; i < repeat; ++i) Tmux("send-keys -t " + target_ + " " + name);
  // Terminals send Alt combinations as an escape byte followed by the key, so the pause keeps a
  // lone Escape from merging with the next key.
  if (name == "Escape") std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

void TmuxSession::Type(const std::string& text) {
  Tmux("send-keys -t " + target_ + " -l " + ShellQuote(text));
}

std::string TmuxSession::ScreenText() {
  return Tmux("capture-pane -p -t " + target_);
}

std::vector<std::string> TmuxSession::Screen() {
  std::vector<std::string> rows;
  std::istringstream stream(ScreenText());
  std::string row;
  while (std::getline(stream, row)) rows.push_back(row);
  return rows;
}

bool TmuxSession::WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ScreenText().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool TmuxSession::WaitForGone(const std::string& text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ScreenText().find(text) == std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool TmuxSession::WaitForRow(size_t row, const std::string& text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    std::vector<std::string> rows = Screen();
    if (row < rows.size() && rows[row].find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Three equal comparisons in a row mean four identical captures, about 150 ms without change. A
// difference resets the count, and a timeout returns without a sign.
void TmuxSession::Settle(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string last = ScreenText();
  int same = 0;
  while (same < 3 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string now = ScreenText();
    same = now == last ? same + 1 : 0;
    last = now;
  }
}

bool TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Tmux("display -p -t " + target_ + " '#{pane_dead}'").rfind("1", 0) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int TmuxSession::ExitStatus() {
  std::string status = Tmux("display -p -t " + target_ + " '#{pane_dead_status}'");
  return status.empty() ? -1 : std::atoi(status.c_str());
}
