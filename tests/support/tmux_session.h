#pragma once
// Drives a full-screen program inside a tmux server of its own, for
// end-to-end tests of a real binary: keys in through send-keys, the screen
// back through capture-pane. The server listens on a socket in a temporary
// directory of the session's own, so tests never touch a user's tmux server
// and can run in parallel; the server, its socket and the directory go when
// the session does.
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

class TmuxSession {
 public:
  // True when a tmux binary is on the PATH.
  static bool Available();

  // Starts `command` (run by /bin/sh in `workDir`) in a detached session of
  // the given size, with TERM=`term` and LANG=C.UTF-8. The pane stays when
  // the program ends, so its exit status can be read.
  TmuxSession(const std::string& command, const std::string& workDir, int columns = 80, int rows = 25,
              const std::string& term = "tmux-256color");
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // One key by its tmux name ("F5", "S-Right", "M-x", "Enter"); after Escape
  // a pause, so that the next key is not taken for Alt+key.
  void Key(const std::string& name, int repeat = 1);
  // Literal text, no key-name lookup.
  void Type(const std::string& text);
  // Raw bytes, as a terminal sends them, followed by a short pause (mouse
  // reports sent together are merged by the program's terminal library).
  void Bytes(const std::string& bytes);
  // An SGR mouse report at 0-based (x, y): `button` as the report encodes it
  // (0 the left button, 32 added for a motion), `final` 'M' for a press or
  // motion and 'm' for a release.
  void Mouse(int button, int x, int y, char final);
  void Resize(int columns, int rows);

  // The visible screen, one string per row; with `colours`, with the SGR
  // escape sequences.
  std::vector<std::string> Screen();
  std::string ScreenText(bool colours = false);
  // Row `row` of the screen ("" past its end).
  std::string Row(size_t row);

  // Waits until the screen holds `text`; false on timeout.
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until the screen no longer holds `text`; false on timeout.
  bool WaitForGone(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until screen row `row` holds `text`; false on timeout.
  bool WaitForRow(size_t row, const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until a few captures in a row are identical.
  void Settle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // Whether the program has ended (the pane is dead); then its exit status,
  // 128 + the signal for a program a signal ended, -1 when tmux did not learn
  // how it ended.
  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  int ExitStatus();
  // Whether the program ended with exit status 0, or tmux did not learn how
  // it ended (it does not always).
  bool ExitedCleanly();

  // A tmux format evaluated for the pane ("#{alternate_on}"), without the
  // line end.
  std::string Display(const std::string& format);
  // Runs a tmux subcommand on this session's server and returns its output.
  std::string Tmux(const std::string& arguments);

  static void Pause(std::chrono::milliseconds time);

 private:
  TempDir socketDir_;
  std::string socket_;
};
