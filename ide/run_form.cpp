// F4: the Run command over the top-level form at the cursor, then on to the
// next form, so that pressing F4 again and again walks a file.
#include "ide/ide_application.h"
#include "run/top_level_forms.h"
#include "tv/editor/file_editor.h"

void IdeApplication::RunFormCommand() {
  TFileEditor* source = RunnableEditor();
  if (source == nullptr) return;
  const std::string text = source->GetText();
  const std::optional<krelvane::FormPlace> form = krelvane::FormAtOrAfter(text, source->CursorPos());
  if (!form) return;
  RunText(source, form->from, form->to);
  // The run may have closed or replaced nothing of the source, but its text
  // cannot change while the form runs.
  source->SetSelect(form->next, form->next);
}
