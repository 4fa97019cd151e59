/*
 * Collects printed text in pending_ and moves it to the output window in batches: PrintString and
 * FlushIfDue decide when, Flush does it. The first failure is kept in failure_, and text is
 * discarded until RethrowFailure takes it out.
 */
#include "ide/output_window_sink.h"

#include "tv/core/program.h"
#include "tv/editor/edit_window.h"

bool OutputWindowSink::Due() const {
  return !shownBefore_ || terminal_.NowMs() - lastShownMs_ >= kRefreshIntervalMs;
}

void OutputWindowSink::PrintString(std::string_view s) {
  pending_.append(s);
  if (Due() || pending_.size() >= kMaxPendingBytes) Flush();
}

void OutputWindowSink::FlushIfDue() {
  if (!pending_.empty() && Due()) Flush();
}

void OutputWindowSink::Flush() {
  // Stamped even when nothing is pending or the insert fails, so the interval counts from the last
  // attempt.
  lastShownMs_ = terminal_.NowMs();
  shownBefore_ = true;
  if (pending_.empty()) return;
  if (failure_) {
    pending_.clear();
    return;
  }
  try {
    Insert();
  } catch (...) {
    failure_ = std::current_exception();
  }
  pending_.clear();
}

void OutputWindowSink::Insert() {
  TEditWindow* window = outputWindow_();
  if (window == nullptr || window->editor == nullptr) return;
  window->editor->InsertText(pending_, false);
  if (Application != nullptr) Application->UpdateScreen();
}

void OutputWindowSink::RethrowFailure() {
  if (!failure_) return;
  std::exception_ptr failure = failure_;
  // Cleared before the throw, so the next run's output is shown again.
  failure_ = nullptr;
  std::rethrow_exception(failure);
}
