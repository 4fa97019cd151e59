#pragma once
// After a run that ends with an error, the place of the error stays marked
// in the editor the selection came from: the top-level form that failed, or
// for an error of the reader the form being read up to where reading
// stopped. The mark goes with the next edit of that text or the next run.
// While it shows, the status line's hint says "F8 Error", and F8 selects the
// editor's window and puts the cursor at the error (the failed form's start,
// or where reading stopped).
#include <cstddef>
#include <cstdint>
#include <string>

#include "run/run_selection.h"
#include "tv/driver/keys.h"

class TFileEditor;

inline constexpr uint16_t kbGoToError = kbF8;
inline constexpr const char* kGoToErrorHint = "F8 Error";

class ErrorMark {
 public:
  void Clear();
  // `selectionStart` is where the run's text began in `editor`.
  void Mark(TFileEditor* editor, std::size_t selectionStart, const krelvane::RunOutcome& outcome);
  bool Shows();
  // False (and nothing happens) when no mark shows.
  bool GoTo();
  // The status line's hint: kGoToErrorHint while a mark shows.
  std::string Hint();
  // Redraws the status line when the mark came or went since it was drawn.
  void RefreshHint();

 private:
  // The marked editor while it still exists.
  TFileEditor* LiveEditor();

  TFileEditor* editor_ = nullptr;
  std::size_t errorAt_ = 0;
  bool hintShown_ = false;
};
