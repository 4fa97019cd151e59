// TEditor: Find, Replace and Search again, through the EditorDialog hook.
#include <cstring>

#include "tv/core/commands.h"
#include "tv/editor/editor.h"
#include "tv/editor/text_chars.h"

void SetSearchText(char (&field)[kSearchTextSize], std::string_view text) {
  // At most kSearchTextMax bytes, never cutting a character in two.
  std::size_t bytes = 0;
  while (bytes < text.size()) {
    std::size_t length = 1;
    unsigned char lead = static_cast<unsigned char>(text[bytes]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    if (bytes + length > text.size() || bytes + length > kSearchTextMax) break;
    bytes += length;
  }
  std::memcpy(field, text.data(), bytes);
  field[bytes] = '\0';
}

void TEditor::Find() {
  FindDialogRecord record{};
  SetSearchText(record.find, findStr);
  record.options = editorFlags;
  if (EditorDialog(edFind, &record) == cmCancel) return;
  findStr = SearchText(record.find);
  editorFlags = static_cast<std::uint16_t>(record.options & ~efDoReplace);
  DoSearchReplace();
}

void TEditor::Replace() {
  ReplaceDialogRecord record{};
  SetSearchText(record.find, findStr);
  SetSearchText(record.replace, replaceStr);
  record.options = editorFlags;
  if (EditorDialog(edReplace, &record) == cmCancel) return;
  findStr = SearchText(record.find);
  replaceStr = SearchText(record.replace);
  editorFlags = static_cast<std::uint16_t>(record.options | efDoReplace);
  DoSearchReplace();
}

bool TEditor::SearchOnce() {
  std::optional<std::size_t> hit = tv::findText(doc_.buffer(), findStr, cursor_, editorFlags);
  if (!hit) return false;
  anchor_ = *hit;
  cursor_ = *hit + findStr.size();
  goalColumn_.reset();
  TrackCursor(!CursorVisible());
  return true;
}

// Searches from the cursor; a found text becomes the selection. As a replace,
// each match is replaced (after asking, with efPromptOnReplace) and with
// efReplaceAll the search goes on after it to the end of the text. All the
// replacements of one command undo together.
void TEditor::DoSearchReplace() {
  const std::uint16_t replaceAll = efReplaceAll | efDoReplace;
  BeginEdit(tv::EditKind::Other);
  std::uint16_t answer;
  do {
    answer = cmCancel;
    if (!SearchOnce()) {
      if ((editorFlags & replaceAll) != replaceAll) EditorDialog(edSearchFailed, nullptr);
    } else if (editorFlags & efDoReplace) {
      answer = cmYes;
      if (editorFlags & efPromptOnReplace) {
        PlaceCursor();
        DrawNow();
        TPoint where = MakeGlobal(cursor);
        answer = EditorDialog(edReplacePrompt, &where);
      }
      if (answer == cmYes && !ReplaceRange(SelStart(), SelEnd(), replaceStr, tv::EditKind::Other, false))
        answer = cmCancel;
    }
  } while (answer != cmCancel && (editorFlags & efReplaceAll));
  EndEdit();
}
