#include "ide/run_monitor.h"

#include "ide/output_window_sink.h"
#include "tv/core/program.h"
#include "tv/driver/keys.h"
#include "tv/widgets/status_line.h"

namespace {

bool IsStopKey(const TEvent& event) {
  return event.what == evKeyDown && (event.keyDown.keyCode == kbCtrlC || event.keyDown.keyCode == kbCtrlBreak);
}

// Enough to drain a burst of typing or a paste without starving the run.
constexpr int kEventsPerPoll = 256;

}  // namespace

RunMonitor::RunMonitor(TProgram& application, OutputWindowSink& sink)
    : application_(application),
      sink_(sink),
      startMs_(application.terminal().nowMs()),
      lastPoll_(std::chrono::steady_clock::now()) {}

RunMonitor::~RunMonitor() { ShowNotice(false); }

bool RunMonitor::Poll() {
  if (interrupted_) return true;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastPoll_ < kPollInterval) return false;
  lastPoll_ = now;
  ReadInput();
  if (!interrupted_) {
    sink_.FlushIfDue();
    if (!noticeShown_ && application_.terminal().nowMs() - startMs_ >= kNoticeAfterMs) ShowNotice(true);
  }
  return interrupted_;
}

void RunMonitor::ReadInput() {
  Terminal& terminal = application_.terminal();
  TEvent event;
  bool resized = false;
  for (int i = 0; i < kEventsPerPoll && terminal.pollEvent(event, 0); ++i) {
    if (IsStopKey(event)) {
      interrupted_ = true;
      return;
    }
    if (event.what == evCommand && event.message.command == cmScreenChanged) {
      // The screen has its new size already: lay the views out at once, so
      // output keeps drawing inside it; the views hear of it afterwards.
      application_.ScreenChanged();
      event.what = evBroadcast;
      resized = true;
    }
    application_.HoldInput(event);
  }
  // Shown at once, also when the run prints nothing that would show it.
  if (resized) application_.UpdateScreen();
}

void RunMonitor::ShowNotice(bool shown) {
  if (shown == noticeShown_) return;
  noticeShown_ = shown;
  auto* statusLine = dynamic_cast<TStatusLine*>(StatusLine);
  if (statusLine == nullptr) return;
  statusLine->SetNotice(shown ? kRunningNotice : "");
  application_.UpdateScreen();
}
