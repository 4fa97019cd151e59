#include "run/run_selection.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string_view>
#include <vector>

#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/output_sink.h"
#include "interp/printer.h"
#include "run/report_error.h"
#include "run/top_level_forms.h"

namespace krelvane {

namespace {

// Eval of the current form. An exception thrown inside it (the C++ library
// out of memory: std::bad_alloc, std::length_error) ends the form with error
// 20 like a full cell store; the depths it left open are closed first.
bool EvalCatching(Interpreter& interp) {
  try {
    return interp.Eval(interp.CurrentForm());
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
    return PrintValue(interp, interp.CurrentForm());
  } catch (const std::exception&) {
    interp.SetError(kErrorCellMemoryExhausted);
    return false;
  }
}

// Records where the form that began at formStart ends (the reader has just
// read it, or stopped inside it).
void NoteErrorPlace(const Interpreter& interp, std::int64_t formStart, bool readerError, RunOutcome& outcome) {
  const std::string_view text = interp.Source().Text();
  const std::int64_t length = static_cast<std::int64_t>(text.size());
  std::int64_t end =
      readerError ? std::clamp<std::int64_t>(interp.Source().Position(), 0, length) : EndOfFormRead(interp);
  // The reader skips the blanks after a stray ")" before it stops; the place
  // is just after the last character it took.
  while (readerError && end > formStart && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  outcome.readerError = readerError;
  outcome.errorFrom = std::clamp<std::int64_t>(formStart, 0, length);
  outcome.errorTo = std::max(end, outcome.errorFrom);
  outcome.errorAt = readerError ? end : outcome.errorFrom;
}

// The lists read so far whose cells are still those the reader made, with
// their texts: the innermost failing form is marked when it is one of them.
class ListTexts {
 public:
  explicit ListTexts(Interpreter& interp) : interp_(interp) {}
  ~ListTexts() { interp_.NoteListTextsIn(nullptr); }

  // Reads the next form, noting its lists.
  bool ReadForm() {
    formBegin_ = texts_.size();
    interp_.NoteListTextsIn(&texts_);
    const bool ok = interp_.ReadForm(interp_.CurrentForm());
    interp_.NoteListTextsIn(nullptr);
    return ok;
  }

  // The end-of-form Sweep, forgetting the lists whose cells it released (their
  // cells may be handed out again). Only a Sweep that lets kept cells go can
  // release the cells of an earlier form.
  void Sweep() {
    const bool kept_may_go = interp_.SweepMayReleaseKept();
    interp_.Sweep();
    const auto first = texts_.begin() + static_cast<std::ptrdiff_t>(kept_may_go ? 0 : formBegin_);
    texts_.erase(std::remove_if(first, texts_.end(),
                                [&](const Interpreter::ListText& t) { return !interp_.IsLiveCell(t.head); }),
                 texts_.end());
  }

  // Marks the failing form in place when its text is known.
  void MarkFailedForm(RunOutcome& outcome) const {
    if (interp_.FailedForm() == nullptr) return;
    for (auto t = texts_.rbegin(); t != texts_.rend(); ++t) {
      if (t->head != interp_.FailedForm()) continue;
      outcome.errorFrom = outcome.errorAt = t->from;
      outcome.errorTo = t->to;
      return;
    }
  }

 private:
  Interpreter& interp_;
  std::vector<Interpreter::ListText> texts_;
  std::size_t formBegin_ = 0;
};

// The loop of the Run command. The reader's position decides when the run is
// over; ReportError empties the text, so an error ends it.
void RunForms(Interpreter& interp, const std::filesystem::path& errorList, RunOutcome& outcome) {
  interp.Source().SkipBlanks();
  ListTexts texts(interp);
  for (;;) {
    interp.CurrentForm() = NilValue;
    const std::int64_t formStart = interp.Source().Position();
    if (!texts.ReadForm()) {
      NoteErrorPlace(interp, formStart, true, outcome);
      ReportError(interp, errorList);
      outcome.errorReported = true;
      interp.PrintString("\r\n");
    } else if (interp.CurrentForm().kind == ValueKind::Nil) {
      // A comment, an empty list or a character that starts no form: nothing
      // is evaluated or printed. After the last two the reader has marked the
      // character consumed with a blank; after a comment it has already
      // skipped to the next form.
      if (interp.Source().Current() == ' ') interp.Source().SkipBlanks();
    } else {
      ++outcome.formsEvaluated;
      RunOutcome place;
      NoteErrorPlace(interp, formStart, false, place);
      interp.ClearFailedForm();
      if (!EvalCatching(interp) || !PrintCatching(interp)) {
        outcome.errorFrom = place.errorFrom;
        outcome.errorTo = place.errorTo;
        outcome.errorAt = place.errorAt;
        texts.MarkFailedForm(outcome);
        ReportError(interp, errorList);
        outcome.errorReported = true;
      }
      interp.Source().SkipBlanks();
      interp.PrintString("\r\n");
    }
    texts.Sweep();
    interp.CurrentForm() = NilValue;  // its cells may be gone after the Sweep
    if (interp.Source().AtEnd()) break;
  }
}

}  // namespace

RunOutcome RunSelection(Interpreter& interp, std::string_view selection,
                        const std::filesystem::path& errorList) {
  RunOutcome outcome;
  if (selection.empty()) return outcome;
  interp.Source().SetText(selection);
  Interpreter::RunDeep([&] { RunForms(interp, errorList, outcome); });
  return outcome;
}

RunOutcome RunSelection(Interpreter& interp, std::string_view selection, OutputSink& sink,
                        const std::filesystem::path& errorList) {
  OutputSink* const previous = interp.Output();
  interp.SetOutput(&sink);
  RunOutcome outcome = RunSelection(interp, selection, errorList);
  interp.SetOutput(previous);
  return outcome;
}

}  // namespace krelvane
