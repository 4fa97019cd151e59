/*
 * Keeps track of one marked error and of the editor that shows it. Mark and Clear change the mark,
 * and Shows, GoTo and Hint reach the editor only through LiveEditor, which drops the pointer once
 * the editor is gone.
 */
#include "ide/error_mark.h"

#include <string>

#include "tv/core/program.h"
#include "tv/editor/file_editor.h"
#include "tv/editor/live_editors.h"

TFileEditor* ErrorMark::LiveEditor() {
  if (editor_ == nullptr) return nullptr;
  // Only addresses are compared here, so a pointer to a destroyed editor is never followed.
  for (std::size_t i = 0; i < tv::kLiveEditorSlots; ++i) {
    if (tv::LiveEditorAt(i) == editor_) return editor_;
  }
  editor_ = nullptr;
  return nullptr;
}

void ErrorMark::Clear() {
  if (TFileEditor* editor = LiveEditor()) editor->ClearErrorMark();
  editor_ = nullptr;
  RefreshHint();
}

void ErrorMark::Mark(TFileEditor* editor, std::size_t selectionStart, const krelvane::RunOutcome& outcome) {
  // The old mark goes first, even when the new run has no error to show.
  Clear();
  if (editor == nullptr || !outcome.errorReported || outcome.errorFrom < 0) return;
  std::size_t from = selectionStart + static_cast<std::size_t>(outcome.errorFrom);
  std::size_t to = selectionStart + static_cast<std::size_t>(outcome.errorTo);
  // A reader error at the very end of the text still shows one character.
  if (to <= from) {
    // In a text of 10 characters, an empty range at 10 becomes 9 to 10; one at 4 becomes 4 to 5.
    if (from > 0 && from >= editor->TextSize()) --from;
    to = from + 1;
  }
  errorAt_ = selectionStart + static_cast<std::size_t>(outcome.errorAt);
  editor_ = editor;
  editor->SetErrorMark(from, to);
  RefreshHint();
}

bool ErrorMark::Shows() {
  TFileEditor* editor = LiveEditor();
  return editor != nullptr && editor->HasErrorMark();
}

bool ErrorMark::GoTo() {
  if (!Shows()) return false;
  TFileEditor* editor = editor_;
  if (editor->owner != nullptr) {
    if (!editor->owner->GetState(sfVisible)) editor->owner->Show();
    editor->owner->Select();
  }
  editor->SetSelect(errorAt_, errorAt_);
  return true;
}

std::string ErrorMark::Hint() { return Shows() ? kGoToErrorHint : ""; }

void ErrorMark::RefreshHint() {
  const bool shown = Shows();
  if (shown == hintShown_) return;
  hintShown_ = shown;
  if (StatusLine != nullptr) StatusLine->DrawView();
}
