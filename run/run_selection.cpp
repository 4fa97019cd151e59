#include "run/run_selection.h"

#include "interp/interpreter.h"
#include "run/output_sink.h"
#include "run/printer.h"
#include "run/report_error.h"

namespace krelvane {

namespace {

// The loop of the Run command. The reader's position decides when the run is
// over; ReportError empties the text, so an error ends it.
void RunForms(Interpreter& interp, const std::filesystem::path& errorList, RunOutcome& outcome) {
  interp.SkipBlanks();
  for (;;) {
    interp.currentForm = NilValue;
    if (!interp.ReadForm(interp.currentForm)) {
      ReportError(interp, errorList);
      outcome.errorReported = true;
      interp.PrintString("\r\n");
    } else if (interp.currentForm.kind == ValueKind::Nil) {
      // A comment, an empty list or a character that starts no form: nothing
      // is evaluated or printed. After the last two the reader has marked the
      // character consumed with a blank; after a comment it has already
      // skipped to the next form.
      if (interp.currentChar == ' ') interp.SkipBlanks();
    } else {
      ++outcome.formsEvaluated;
      if (interp.Eval(interp.currentForm)) {
        PrintValue(interp, interp.currentForm);
      } else {
        ReportError(interp, errorList);
        outcome.errorReported = true;
      }
      interp.SkipBlanks();
      interp.PrintString("\r\n");
    }
    interp.Sweep();
    interp.currentForm = NilValue;  // its cells may be gone after the Sweep
    if (interp.sourcePos >= interp.sourceLength) break;
  }
}

}  // namespace

RunOutcome RunSelection(Interpreter& interp, std::string_view selection,
                        const std::filesystem::path& errorList) {
  RunOutcome outcome;
  if (selection.empty()) return outcome;
  interp.SetSourceText(selection);
  Interpreter::RunDeep([&] { RunForms(interp, errorList, outcome); });
  return outcome;
}

RunOutcome RunSelection(Interpreter& interp, std::string_view selection, OutputSink& sink,
                        const std::filesystem::path& errorList) {
  OutputSink* const previous = interp.outputSink;
  interp.outputSink = &sink;
  RunOutcome outcome = RunSelection(interp, selection, errorList);
  interp.outputSink = previous;
  return outcome;
}

}  // namespace krelvane
