/*
 * Drives a program through the tmux command line: session operations build a shell command, run it
 * through a pipe and take its standard output as the result. They go through Tmux, which selects
 * the server by the socket name made in the constructor, and the destructor kills that server.
 * Error output is discarded, so a failed command looks like one that printed nothing. The waiting
 * methods poll the captured screen until the text changes or the time is up.
 */
#include "tmux_session.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
// Quotes a text for /bin/sh.
std::string Quote(const std::string& text) {
  // Nothing can be escaped inside single quotes, so a quote in the text closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

std::string RunAndRead(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
}  // namespace

void TmuxSession::Pause(int ms) { Sleep(ms); }

bool TmuxSession::Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& command, int width, int height) {
  static int counter = 0;
  // The process id separates test programs running at the same time, the counter separates
  // sessions within one program.
  socket_ = "krelvane-tvdemo-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  Tmux("new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) + " -s t " +
       Quote(command));
}

TmuxSession::~TmuxSession() { Tmux("kill-server"); }

std::string TmuxSession::Tmux(const std::string& args) const {
  // An empty configuration file keeps the user's own tmux settings from changing the results.
  return RunAndRead("tmux -L " + socket_ + " -f /dev/null " + args + " 2>/dev/null");
}

void TmuxSession::SendKey(const std::string& key) {
  // The key name goes into the shell command as it stands, unlike the text in SendText, so it must
  // hold nothing the shell treats specially.
  Tmux("send-keys -t t " + key);
  // Keys sent too close together may merge (Esc followed by a key is Alt+key).
  Sleep(key == "Escape" ? 150 : 60);
}

void TmuxSession::SendText(const std::string& literal) {
  Tmux("send-keys -t t -l " + Quote(literal));
  Sleep(60);
}

void TmuxSession::SendBytes(const std::string& bytes) {
  std::string hex;
  // Room for two hex digits, the space and the terminating zero.
  char digits[4];
  for (unsigned char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02x ", c);
    hex += digits;
  }
  Tmux("send-keys -t t -H " + hex);
  Sleep(60);
}

void TmuxSession::SendMouse(int x, int y, char kind, bool motion) {
  // SGR reports count from 1 and add 32 to the button for motion: a press at (12, 4) is sent as
  // ESC[<0;13;5M.
  SendBytes("\x1b[<" + std::to_string(motion ? 32 : 0) + ";" + std::to_string(x + 1) + ";" +
            std::to_string(y + 1) + kind);
}

void TmuxSession::Resize(int width, int height) {
  Tmux("resize-window -t t -x " + std::to_string(width) + " -y " + std::to_string(height));
  Sleep(150);
}

std::string TmuxSession::Capture(bool colours) const {
  return Tmux(std::string("capture-pane -p ") + (colours ? "-e " : "") + "-t t");
}

bool TmuxSession::WaitFor(const std::string& text, int timeoutMs) const {
  // Counts just the pauses, not the time the captures take, so the real wait can be longer than
  // timeoutMs.
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    if (Capture().find(text) != std::string::npos) return true;
    Sleep(50);
  }
  return false;
}

bool TmuxSession::WaitForGone(const std::string& text, int timeoutMs) const {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    if (Capture().find(text) == std::string::npos) return true;
    Sleep(50);
  }
  return false;
}

std::string TmuxSession::Display(const std::string& format) const {
  // The line end that tmux prints is removed below, so callers can compare the value directly.
  std::string out = Tmux("display -p -t t " + Quote(format));
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}
