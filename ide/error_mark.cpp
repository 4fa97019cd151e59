#include "ide/error_mark.h"

#include <string>

#include "tv/core/program.h"
#include "tv/editor/file_editor.h"
#include "tv/editor/live_editors.h"

namespace {

TFileEditor* markedEditor = nullptr;
std::size_t errorAt = 0;
bool hintShown = false;

// The marked editor while it still exists.
TFileEditor* LiveMarkedEditor() {
  if (markedEditor == nullptr) return nullptr;
  for (std::size_t i = 0; i < tv::kLiveEditorSlots; ++i) {
    if (tv::LiveEditorAt(i) == markedEditor) return markedEditor;
  }
  markedEditor = nullptr;
  return nullptr;
}

}  // namespace

void ClearRunErrorMark() {
  if (TFileEditor* editor = LiveMarkedEditor()) editor->ClearErrorMark();
  markedEditor = nullptr;
  RefreshRunErrorHint();
}

void MarkRunError(TFileEditor* editor, std::size_t selectionStart, const krelvane::RunOutcome& outcome) {
  ClearRunErrorMark();
  if (editor == nullptr || !outcome.errorReported || outcome.errorFrom < 0) return;
  std::size_t from = selectionStart + static_cast<std::size_t>(outcome.errorFrom);
  std::size_t to = selectionStart + static_cast<std::size_t>(outcome.errorTo);
  // A reader error at the very end of the text still shows one character.
  if (to <= from) {
    if (from > 0 && from >= editor->TextSize()) --from;
    to = from + 1;
  }
  errorAt = selectionStart + static_cast<std::size_t>(outcome.errorAt);
  markedEditor = editor;
  editor->SetErrorMark(from, to);
  RefreshRunErrorHint();
}

bool HasRunErrorMark() {
  TFileEditor* editor = LiveMarkedEditor();
  return editor != nullptr && editor->HasErrorMark();
}

bool GoToRunError() {
  if (!HasRunErrorMark()) return false;
  TFileEditor* editor = markedEditor;
  if (editor->owner != nullptr) {
    if (!editor->owner->GetState(sfVisible)) editor->owner->Show();
    editor->owner->Select();
  }
  editor->SetSelect(errorAt, errorAt);
  return true;
}

std::string RunErrorHint(uint16_t) { return HasRunErrorMark() ? kGoToErrorHint : ""; }

void RefreshRunErrorHint() {
  const bool shown = HasRunErrorMark();
  if (shown == hintShown) return;
  hintShown = shown;
  if (StatusLine != nullptr) StatusLine->DrawView();
}
