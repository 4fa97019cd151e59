/*
 * Turns actions on the session into tmux command lines that run through the shell and give back
 * their output. The waits poll: WaitFor, WaitForGone and Settle compare fresh captures, WaitForRow
 * looks at one line of them, and WaitForExit and ExitStatus ask tmux for pane formats. The error
 * text of tmux is thrown away, so a command that failed without output looks the same as one that
 * had nothing to print.
 */
#include "tests/support/tmux_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

// Inside single quotes the shell leaves everything but the quote itself alone, so a quote closes
// the string, adds an escaped one and opens it again: it's becomes 'it'\''s'.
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

constexpr std::chrono::milliseconds kPollEvery{50};
constexpr const char* kTarget = " -t t ";

}  // namespace

bool TmuxSession::Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

void TmuxSession::Pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

// socketDir_ is declared before socket_, so the directory exists when its path is taken here, and
// it is removed after the destructor's body has run.
TmuxSession::TmuxSession(const std::string& command, const std::string& workDir, int columns, int rows,
                         const std::string& term)
    : socket_(socketDir_.Path("tmux")) {
  // The command stays unquoted so that it can carry arguments and leading VAR=value pairs for env;
  // exec lets the program take the shell's place, so the pane ends with the program's own status.
  const std::string shellCommand =
      "cd " + ShellQuote(workDir) + " && exec env TERM=" + term + " LANG=C.UTF-8 " + command;
  // The whole line is quoted once more, as the outer shell strips one layer before tmux sees it.
  Tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " -s t " +
       ShellQuote(shellCommand));
  Tmux("set-option -t t remain-on-exit on");
  Tmux("set-option -s escape-time 0");
}

TmuxSession::~TmuxSession() {
  Tmux("kill-server");
  // A killed server may leave its socket behind; the directory goes with it.
  unlink(socket_.c_str());
}

std::string TmuxSession::Tmux(const std::string& arguments) {
  return RunCapture("tmux -S " + ShellQuote(socket_) + " -f /dev/null " + arguments + " 2>/dev/null");
}

void TmuxSession::Key(const std::string& name, int repeat) {
  for (int i = 0; i < repeat; ++i) Tmux(std::string("send-keys") + kTarget + name);
  if (name == "Escape") Pause(std::chrono::milliseconds(150));
}

void TmuxSession::Type(const std::string& text) { Tmux(std::string("send-keys") + kTarget + "-l " + ShellQuote(text)); }

void TmuxSession::Bytes(const std::string& bytes) {
  std::string hex;
  char digits[4];
  // Unsigned, since a negative char would be widened and print as ffffffc3 where c3 is meant; two
  // digits, a space and the closing null fill the buffer exactly.
  for (unsigned char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02x ", c);
    hex += digits;
  }
  Tmux(std::string("send-keys") + kTarget + "-H " + hex);
  Pause(std::chrono::milliseconds(60));
}

void TmuxSession::Mouse(int button, int x, int y, char final) {
  // The report counts cells from 1: button 0 pressed at (10, 0) is sent as ESC[<0;11;1M.
  Bytes("\x1b[<" + std::to_string(button) + ";" + std::to_string(x + 1) + ";" + std::to_string(y + 1) + final);
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux(std::string("resize-window") + kTarget + "-x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::string TmuxSession::ScreenText(bool colours) {
  return Tmux(std::string("capture-pane -p ") + (colours ? "-e" : "") + kTarget);
}

std::vector<std::string> TmuxSession::Screen() {
  std::vector<std::string> rows;
  std::istringstream stream(ScreenText());
  std::string row;
  while (std::getline(stream, row)) rows.push_back(row);
  return rows;
}

std::string TmuxSession::Row(size_t row) {
  std::vector<std::string> rows = Screen();
  return row < rows.size() ? rows[row] : std::string();
}

bool TmuxSession::WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The screen is looked at before the clock, so even a zero timeout gets one capture.
  while (ScreenText().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Pause(kPollEvery);
  }
  return true;
}

bool TmuxSession::WaitForGone(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (ScreenText().find(text) != std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Pause(kPollEvery);
  }
  return true;
}

bool TmuxSession::WaitForRow(size_t row, const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Row(row).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Pause(kPollEvery);
  }
  return true;
}

void TmuxSession::Settle(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string last = ScreenText();
  int same = 0;
  // Three matches in a row mean four equal captures, at least 150 ms apart from first to last; a
  // difference starts the count again. Running out of time is not reported.
  while (same < 3 && std::chrono::steady_clock::now() < deadline) {
    Pause(kPollEvery);
    std::string now = ScreenText();
    same = now == last ? same + 1 : 0;
    last = now;
  }
}

bool TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Display("#{pane_dead}") != "1") {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Pause(kPollEvery);
  }
  return true;
}

int TmuxSession::ExitStatus() {
  // tmux may learn of the end a moment after the pane died, and now and
  // then not at all (when it sees the terminal close first).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  // Call this after WaitForExit: a program still running has no status yet, and the answer is -1
  // after a second. A program ended by signal 9 gives 128 + 9 = 137.
  for (;;) {
    const std::string status = Display("#{pane_dead_status}");
    if (!status.empty()) return std::atoi(status.c_str());
    const std::string signal = Display("#{pane_dead_signal}");
    if (!signal.empty() && signal != "0") return 128 + std::atoi(signal.c_str());
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    Pause(kPollEvery);
  }
}

bool TmuxSession::ExitedCleanly() {
  const int status = ExitStatus();
  return status == 0 || status == -1;
}

std::string TmuxSession::Display(const std::string& format) {
  std::string out = Tmux(std::string("display -p") + kTarget + ShellQuote(format));
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}
