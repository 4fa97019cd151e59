#pragma once
// Keeps the environment alive while the Run command evaluates and prints:
// the interpreter asks Poll every so many evaluations and printed pieces, and
// Poll looks at the terminal's input without waiting. Ctrl+C or Ctrl+Break asks the run to
// stop (the form then ends with the "Interrupted" error); every other event
// is held for the event loop, in order, so no key typed during a run is
// lost. Poll also shows held-back output at the sink's refresh rate, and once
// the run has gone on for a while the status line says that a program is
// running and how to stop it.
//
// Poll runs on the interpreter's thread while the event loop's thread waits
// for the run to end, so the two never touch the screen at the same time.
#include <chrono>
#include <cstdint>

class OutputWindowSink;
class TProgram;

class RunMonitor {
 public:
  // How often the terminal is asked for input while a run goes on, and how
  // long a run goes on before the status line tells about it.
  static constexpr std::chrono::milliseconds kPollInterval{4};
  static constexpr uint64_t kNoticeAfterMs = 500;
  static constexpr const char* kRunningNotice = "Running...  ~Ctrl+C~ Stop";

  RunMonitor(TProgram& application, OutputWindowSink& sink);
  // Gives the status line its keys back.
  ~RunMonitor();
  RunMonitor(const RunMonitor&) = delete;
  RunMonitor& operator=(const RunMonitor&) = delete;

  // True once the user asked the run to stop (and from then on).
  bool Poll();
  bool interrupted() const { return interrupted_; }

 private:
  void ReadInput();
  void ShowNotice(bool shown);

  TProgram& application_;
  OutputWindowSink& sink_;
  uint64_t startMs_;
  std::chrono::steady_clock::time_point lastPoll_;
  bool interrupted_ = false;
  bool noticeShown_ = false;
};
