#pragma once
// The interpreter's output sink in the environment: text goes into the
// output window's editor at its cursor.
//
// A program can print hundreds of thousands of tokens in one run, and
// drawing the window and updating the terminal for each would make the
// screen, not the program, the bottleneck. So text is held back and
// inserted in batches: at once when nothing was shown for a refresh
// interval (a single line printed now and then appears immediately), at
// most once per interval while output streams, and whatever remains when the
// run ends (Flush).
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "interp/output_sink.h"

class Terminal;

class OutputWindowSink : public krelvane::OutputSink {
 public:
  static constexpr uint64_t kRefreshIntervalMs = 40;
  // Held-back text never grows past this; a larger backlog is inserted at once.
  static constexpr size_t kMaxPendingBytes = 1 << 20;

  explicit OutputWindowSink(Terminal& terminal) : terminal_(terminal) {}

  void PrintString(std::string_view s) override;
  // Inserts everything held back into the output window and shows it. With
  // no output window the text is dropped.
  void Flush();
  // Flushes when a refresh interval has passed since the screen was last
  // updated (for callers that poll during a long computation).
  void FlushIfDue();

  bool HasPending() const { return !pending_.empty(); }

  // The interpreter runs its forms on a thread of its own (for a deep native
  // stack), where an exception must not escape. A failure while showing text
  // (memory running out, say) is therefore kept, later output of that run is
  // dropped, and the Run command rethrows it here once the run is over.
  void RethrowFailure();

 private:
  bool Due() const;
  void Insert();

  Terminal& terminal_;
  std::string pending_;
  uint64_t lastShownMs_ = 0;
  bool shownBefore_ = false;
  std::exception_ptr failure_;
};
