#include <string>

#include "ide/ide_application.h"
#include "ide/program_dir.h"
#include "ide/run_monitor.h"
#include "ide/shell_windows.h"
#include "run/run_selection.h"
#include "tv/editor/edit_window.h"

// The selected text of the current editor window; empty when the current
// window is the output window (its own text must never run), is not an
// editor window, or has nothing selected.
static std::string CaptureSelection() {
  if (Desktop == nullptr) return {};
  TView* current = Desktop->current;
  if (current == nullptr || current == LiveOutputWindow()) return {};
  auto* window = dynamic_cast<TEditWindow*>(current);
  if (window == nullptr || window->editor == nullptr) return {};
  return window->editor->SelectedText();
}

void IdeApplication::RunCommand() {
  std::string selection = CaptureSelection();
  if (selection.empty()) return;
  // With no output window (closed, or never made because LISP.OUT could not
  // be read) one is opened first, as the Output Window command does; the
  // window being run stays the current one, so F5 can be pressed again.
  if (LiveOutputWindow() == nullptr) {
    TView* source = Desktop->current;
    ShowOutputWindow();
    if (source != nullptr && Desktop->IndexOf(source) >= 0) source->Select();
  }
  {
    RunMonitor monitor(*this, sink_);
    struct Watch {
      krelvane::Interpreter& interpreter;
      ~Watch() { interpreter.interruptRequested = nullptr; }
    } watch{interpreter_};
    interpreter_.interruptRequested = [&monitor] { return monitor.Poll(); };
    krelvane::RunSelection(interpreter_, selection, sink_, ProgramDir + "error.lst");
  }
  sink_.Flush();
  sink_.RethrowFailure();
}
