// krelvane-run FILE...
//
// Runs the whole text of each FILE ("-" for standard input) as one selection,
// as the Run command runs a selection, in one interpreter that keeps its state
// from one FILE to the next. Standard output receives exactly what the output
// window would: CR LF after each line, the trace's bare carriage returns, PRINC
// text. Messages come from error.lst in the program's own directory.
//
// Ctrl+C (SIGINT) ends the running form with error 21, as any error ends it,
// and no further FILE is run; a second one ends the program at once.
//
// Exit status: 0 when no error line was written, 1 when one was, 2 when a FILE
// cannot be read (nothing is run then) or standard output cannot be written.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "interp/interpreter.h"
#include "program_files.h"
#include "run/errors.h"
#include "run/run_selection.h"
#include "stdout_sink.h"

namespace {

constexpr int kExitErrorLine = 1;
constexpr int kExitCannotRead = 2;

std::atomic<bool>* interruptFlag = nullptr;

// Asks the interpreter to stop and gives the next Ctrl+C its default effect,
// for an evaluation that does not come back to a check.
extern "C" void RequestInterrupt(int) {
  if (interruptFlag != nullptr) interruptFlag->store(true, std::memory_order_relaxed);
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace

int main(int argc, char** argv) {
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

  const std::filesystem::path programDir = krelvane::runner::ProgramDirectory(argv[0]);
  const std::filesystem::path errorList = programDir.empty() ? programDir : programDir / "error.lst";
  krelvane::Interpreter interp;
  static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");
  interruptFlag = &interp.interruptRequested;
  std::signal(SIGINT, RequestInterrupt);
  krelvane::runner::StdoutSink sink;
  bool errorLine = false;
  for (const std::string& text : texts) {
    const krelvane::RunOutcome outcome = krelvane::RunSelection(interp, text, sink, errorList);
    errorLine |= outcome.errorReported;
    if (outcome.errorReported && interp.errorCode == krelvane::kErrorInterrupted) break;
  }
  interruptFlag = nullptr;
  if (!sink.Flush()) {
    std::fprintf(stderr, "krelvane-run: cannot write standard output\n");
    return kExitCannotRead;
  }
  return errorLine ? kExitErrorLine : 0;
}
