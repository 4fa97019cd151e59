#include <string>

#include "ide/ide_application.h"
#include "ide/error_mark.h"
#include "ide/recovery_files.h"
#include "ide/run_monitor.h"
#include "run/report_error.h"
#include "run/run_selection.h"
#include "tv/editor/edit_window.h"

// The editor of the current editor window, whose selection runs; none when
// the current window is the output window (its own text must never run) or
// is not an editor window.
static TFileEditor* RunSource(const TEditWindow* outputWindow) {
  if (Desktop == nullptr) return nullptr;
  TView* current = Desktop->current;
  if (current == nullptr || current == outputWindow) return nullptr;
  auto* window = dynamic_cast<TEditWindow*>(current);
  return window != nullptr ? window->editor : nullptr;
}

TFileEditor* IdeApplication::RunnableEditor() { return RunSource(OutputWindow()); }

void IdeApplication::RunCommand() {
  TFileEditor* source = RunnableEditor();
  if (source == nullptr) return;
  if (!source->HasSelection()) {
    timedNotice_.Show(kRunFormNotice, GetTerminal().NowMs());
    return;
  }
  RunText(source, source->SelStart(), source->SelEnd());
}

void IdeApplication::RunText(TFileEditor* source, std::size_t from, std::size_t to) {
  std::string selection = source->GetText(from, to);
  if (selection.empty()) return;
  const std::size_t selectionStart = from;
  errorMark_.Clear();
  // With no output window (closed, or never made because LISP.OUT could not
  // be read) one is opened first, as the Output Window command does; the
  // window being run stays the current one, so F5 can be pressed again.
  if (OutputWindow() == nullptr) {
    TView* running = Desktop->current;
    ShowOutputWindow();
    if (running != nullptr && Desktop->IndexOf(running) >= 0) running->Select();
  }
  krelvane::RunOutcome outcome;
  {
    RunMonitor monitor(*this, sink_);
    struct Watch {
      krelvane::Interpreter& interpreter;
      ~Watch() { interpreter.SetInterruptHook(nullptr); }
    } watch{interpreter_};
    interpreter_.SetInterruptHook([&monitor] {
      // Called on the interpreter's thread: a fault there must find a stack
      // for the handler that saves the editors' text.
      EnsureAlternateSignalStack();
      return monitor.Poll();
    });
    outcome = krelvane::RunSelection(interpreter_, selection, sink_, krelvane::ErrorListIn(programDir_));
  }
  sink_.Flush();
  errorMark_.Mark(source, selectionStart, outcome);
  sink_.RethrowFailure();
}
