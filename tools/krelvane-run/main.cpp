// krelvane-run FILE...
//
// Runs the whole text of each FILE ("-" for standard input) as one selection,
// as the Run command runs a selection, in one interpreter that keeps its state
// from one FILE to the next. Standard output receives exactly what the output
// window would: CR LF after each line, the trace's bare carriage returns, PRINC
// text. Messages come from error.lst in the program's own directory.
//
// SIGINT stops the running form with the "Interrupted" error line; files after
// it are not run.
//
// Exit status: 0 when no error line was written, 1 when one was, 2 when a FILE
// cannot be read (nothing is run then) or standard output cannot be written.
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "interp/interpreter.h"
#include "interrupt_signal.h"
#include "program_files.h"
#include "run/file_size_signal.h"
#include "run/program_dir.h"
#include "run/report_error.h"
#include "run/run_selection.h"
#include "stdout_sink.h"

namespace {

constexpr int kExitErrorLine = 1;
constexpr int kExitCannotRead = 2;

}  // namespace

int main(int argc, char** argv) {
  krelvane::IgnoreFileSizeSignal();
  if (argc < 2) {
    std::fprintf(stderr, "usage: krelvane-run FILE...   (\"-\" reads standard input)\n");
    return kExitCannotRead;
  }
  // Every file is read before anything runs, so that an unreadable one stops
  // the whole command instead of leaving it half done.
  std::vector<std::string> texts;
  bool unreadable = false;
  for (int i = 1; i < argc; ++i) {
    std::string reason;
    std::optional<std::string> text = krelvane::runner::ReadProgramText(argv[i], reason);
    if (!text) {
      std::fprintf(stderr, "krelvane-run: cannot read %s: %s\n",
                   std::string(argv[i]) == "-" ? "standard input" : argv[i], reason.c_str());
      unreadable = true;
      continue;
    }
    texts.push_back(std::move(*text));
  }
  if (unreadable) return kExitCannotRead;

  const std::filesystem::path errorList = krelvane::ErrorListIn(krelvane::ProgramDirectory(argv[0]));
  // Never destroyed: at exit its cells and tables simply go back to the
  // system with the process, which spares a walk of every cell (a tenth of a
  // second after a run that left a large store).
  static krelvane::Interpreter* const kept = new krelvane::Interpreter;
  krelvane::Interpreter& interp = *kept;
  krelvane::runner::StdoutSink sink;
  bool errorLine = false;
  krelvane::runner::InstallInterruptHandler();
  // A reader that has gone (`| head`) makes a write fail with EPIPE instead of
  // killing the runner; the run then stops as if interrupted.
  std::signal(SIGPIPE, SIG_IGN);
  const auto interrupted = [&sink] { return krelvane::runner::InterruptRequested() || sink.Failed(); };
  interp.SetInterruptHook(interrupted);
  for (const std::string& text : texts) {
    errorLine |= krelvane::RunSelection(interp, text, sink, errorList).errorReported;
    if (interrupted()) break;  // the interrupted file's error line ends the command
  }
  if (!sink.Flush()) {
    std::fprintf(stderr, "krelvane-run: cannot write standard output\n");
    return kExitCannotRead;
  }
  return errorLine ? kExitErrorLine : 0;
}
