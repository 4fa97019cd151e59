// The Run command over a selected text: every top-level form is read,
// evaluated and printed, one line each, into the output sink.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace krelvane {

class Interpreter;
class OutputSink;

struct RunOutcome {
  bool errorReported = false;  // the run ended with an error line
  int formsEvaluated = 0;
  // Where the error is, as byte offsets into the selection: the innermost
  // list whose evaluation failed (or whose value an operator refused as an
  // operand) when its text was read in this run, else the top-level form that
  // failed; for an error of the reader the form being read up to where
  // reading stopped (errorAt). Unset (-1) without an error.
  bool readerError = false;
  std::int64_t errorFrom = -1;
  std::int64_t errorTo = -1;
  std::int64_t errorAt = -1;
};

// Runs the selection in interp, writing through sink: each evaluated form
// writes its value (or its error line) and CR LF; comments, empty lists and
// characters that start no form write nothing. The first error ends the run
// (its line is written, the rest of the selection is not read); bindings made
// before it stay. Every form is followed by the end-of-form Sweep. An empty
// selection does nothing at all. An error line's message is line n of the
// message file errorList (error.lst in the program's directory). The
// interpreter keeps its state for the next run.
RunOutcome RunSelection(Interpreter& interp, std::string_view selection, OutputSink& sink,
                        const std::filesystem::path& errorList);

// The same through the sink the interpreter already writes to
// (interp.Output(); with none, the output is dropped).
RunOutcome RunSelection(Interpreter& interp, std::string_view selection,
                        const std::filesystem::path& errorList);

}  // namespace krelvane
