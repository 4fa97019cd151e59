#pragma once
// Drives a full-screen program inside a private tmux server, for end-to-end
// tests of the real binary: keys in through send-keys, the screen back
// through capture-pane. Each session has its own socket, so tests never touch
// a user's tmux server and can run in parallel.
#include <chrono>
#include <string>
#include <vector>

class TmuxSession {
 public:
  // True when a tmux binary is on the PATH.
  static bool Available();

  // Starts `command` (run by /bin/sh in `workDir`) in a detached session of
  // the given size, with TERM=tmux-256color and LANG=C.UTF-8.
  TmuxSession(const std::string& command, const std::string& workDir, int columns = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // One key by its tmux name ("F5", "S-Right", "M-x", "Enter").
  void Key(const std::string& name, int repeat = 1);
  // Literal text, no key-name lookup.
  void Type(const std::string& text);

  // The visible screen, one string per row.
  std::vector<std::string> Screen();
  std::string ScreenText();

  // Waits until the screen holds `text`; false on timeout.
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until the screen no longer holds `text`; false on timeout.
  bool WaitForGone(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until screen row `row` holds `text`; false on timeout.
  bool WaitForRow(size_t row, const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until a few captures in a row are identical.
  void Settle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // Whether the program has ended (the pane is dead); then its exit status.
  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  int ExitStatus();

  // Runs a tmux subcommand on this session's socket and returns its output.
  std::string Tmux(const std::string& arguments);

 private:
  std::string socket_;
  std::string target_;
};
