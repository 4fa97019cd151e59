#pragma once
// Runs a program in a detached tmux session on a socket of its own, sends it
// keys and reads its screen.  The server is killed when the session object
// goes away.
#include <string>

class TmuxSession {
 public:
  // Whether a tmux binary can be run at all.
  static bool Available();

  // Starts `command` (a shell command line) in a width x height pane.
  TmuxSession(const std::string& command, int width, int height);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux key names, each as one send-keys call ("F10", "M-x", "Escape").
  void SendKey(const std::string& key);
  void SendText(const std::string& literal);
  // Raw bytes, as a terminal would send them (mouse reports).
  void SendBytes(const std::string& bytes);
  // An SGR mouse report for the left button at 0-based (x, y): `kind` is
  // 'M' with `motion` false for a press, 'M' with `motion` true for a drag,
  // 'm' for the release.
  void SendMouse(int x, int y, char kind, bool motion = false);
  void Resize(int width, int height);
  // The pane's text; with `colours`, including SGR escape sequences.
  std::string Capture(bool colours = false) const;
  // Waits until the screen contains `text` (true) or `timeoutMs` passed.
  bool WaitFor(const std::string& text, int timeoutMs = 5000) const;
  // Waits until the screen no longer contains `text`.
  bool WaitForGone(const std::string& text, int timeoutMs = 5000) const;
  static void Pause(int ms);
  // A tmux format evaluated for the pane ("#{alternate_on}").
  std::string Display(const std::string& format) const;

 private:
  std::string Tmux(const std::string& args) const;

  std::string socket_;
};
