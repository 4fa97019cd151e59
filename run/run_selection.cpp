#include "run/run_selection.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string_view>

#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/output_sink.h"
#include "interp/printer.h"
#include "run/report_error.h"

namespace krelvane {

namespace {

// Eval of the current form. An exception thrown inside it (the C++ library
// out of memory: std::bad_alloc, std::length_error) ends the form with error
// 20 like a full cell store; the depths it left open are closed first.
bool EvalCatching(Interpreter& interp) {
  try {
    return interp.Eval(interp.currentForm);
  } catch (const std::exception&) {
    interp.AbandonDepths();
    interp.SetError(kErrorCellMemoryExhausted);
    return false;
  }
}

// PrintValue of the result; printing a huge structure can run out of memory
// the same way, or be interrupted, and then the error line follows what was
// printed.
bool PrintCatching(Interpreter& interp) {
  try {
    return PrintValue(interp, interp.currentForm);
  } catch (const std::exception&) {
    interp.SetError(kErrorCellMemoryExhausted);
    return false;
  }
}

// Records where the form that began at formStart ends (the reader has just
// read it, or stopped inside it). After a list the reader stands on its
// closing parenthesis, which it has marked consumed with a blank; after an
// atom, on the character that ended it.
void NoteErrorPlace(const Interpreter& interp, std::int64_t formStart, bool readerError, RunOutcome& outcome) {
  const std::string_view text = interp.source.Text();
  const std::int64_t length = static_cast<std::int64_t>(text.size());
  std::int64_t end = std::clamp<std::int64_t>(interp.source.Position(), 0, length);
  if (!readerError && end < length && text[static_cast<std::size_t>(end)] == ')' && interp.source.Current() == ' ')
    ++end;
  // The reader skips the blanks after a stray ")" before it stops; the place
  // is just after the last character it took.
  while (readerError && end > formStart && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  outcome.readerError = readerError;
  outcome.errorFrom = std::clamp<std::int64_t>(formStart, 0, length);
  outcome.errorTo = std::max(end, outcome.errorFrom);
  outcome.errorAt = readerError ? end : outcome.errorFrom;
}

// The loop of the Run command. The reader's position decides when the run is
// over; ReportError empties the text, so an error ends it.
void RunForms(Interpreter& interp, const std::filesystem::path& errorList, RunOutcome& outcome) {
  interp.source.SkipBlanks();
  for (;;) {
    interp.currentForm = NilValue;
    const std::int64_t formStart = interp.source.Position();
    if (!interp.ReadForm(interp.currentForm)) {
      NoteErrorPlace(interp, formStart, true, outcome);
      ReportError(interp, errorList);
      outcome.errorReported = true;
      interp.PrintString("\r\n");
    } else if (interp.currentForm.kind == ValueKind::Nil) {
      // A comment, an empty list or a character that starts no form: nothing
      // is evaluated or printed. After the last two the reader has marked the
      // character consumed with a blank; after a comment it has already
      // skipped to the next form.
      if (interp.source.Current() == ' ') interp.source.SkipBlanks();
    } else {
      ++outcome.formsEvaluated;
      RunOutcome place;
      NoteErrorPlace(interp, formStart, false, place);
      if (!EvalCatching(interp) || !PrintCatching(interp)) {
        outcome.errorFrom = place.errorFrom;
        outcome.errorTo = place.errorTo;
        outcome.errorAt = place.errorAt;
        ReportError(interp, errorList);
        outcome.errorReported = true;
      }
      interp.source.SkipBlanks();
      interp.PrintString("\r\n");
    }
    interp.Sweep();
    interp.currentForm = NilValue;  // its cells may be gone after the Sweep
    if (interp.source.AtEnd()) break;
  }
}

}  // namespace

RunOutcome RunSelection(Interpreter& interp, std::string_view selection,
                        const std::filesystem::path& errorList) {
  RunOutcome outcome;
  if (selection.empty()) return outcome;
  interp.source.SetText(selection);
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
