// TEditor: changing the text, the clipboard, and the commands of keys.
#include <algorithm>
#include <new>
#include <string>

#include "tv/core/program.h"
#include "tv/core/scroll_bar.h"
#include "tv/editor/editor.h"
#include "tv/editor/text_chars.h"
#include "tv/editor/text_motion.h"

namespace {

// Relies on the motion commands being consecutive in the enum, from cmCharLeft (500) to cmTextEnd
// (511). HandleEvent lets Shift extend the selection for these alone, so a motion command added
// outside the range would ignore Shift.
bool IsMotion(std::uint16_t command) { return command >= cmCharLeft && command <= cmTextEnd; }

}  // namespace

void TEditor::BeginEdit(tv::EditKind kind) {
  // Only the outermost call opens a step, with the caret as it stood before the edit; nested calls
  // just raise the depth.
  if (editDepth_++ == 0) {
    SyncUndoSetting();
    doc_.beginStep(kind, Caret());
  }
}

void TEditor::EndEdit() {
  // Every BeginEdit needs its EndEdit on all paths, or the depth never returns to 0 and the step
  // stays open.
  if (--editDepth_ == 0) doc_.endStep(Caret());
}

// Typing, pasting and deleting all come down to this call. It expects from <= to, because the
// cursor is placed at from + text.size(): replacing [4, 6) with three bytes puts it at 7, and the
// anchor at 4 with selectText or at 7 without.
bool TEditor::ReplaceRange(std::size_t from, std::size_t to, std::string_view text, tv::EditKind kind,
                           bool selectText) {
  BeginEdit(kind);
  bool done = true;
  try {
    doc_.replace(from, to, text);
    columns_.Forget(std::min(from, to));
    cursor_ = from + text.size();
    anchor_ = selectText ? from : cursor_;
  } catch (const std::bad_alloc&) {
    // The failure is only noted here, so that EndEdit still runs and balances BeginEdit before the
    // user is told.
    done = false;
  }
  EndEdit();
  goalColumn_.reset();
  if (!done) EditorDialog(edOutOfMemory, nullptr);
  return done;
}

bool TEditor::DeleteRange(std::size_t from, std::size_t to, tv::EditKind kind) {
  // An empty or reversed range counts as success and opens no undo step, so callers need not test
  // for a missing selection or a cursor at the edge of the text.
  if (from >= to) return true;
  return ReplaceRange(from, to, {}, kind, false);
}

bool TEditor::InsertText(std::string_view text, bool selectText) {
  // Insertions that follow each other at the cursor (the output of one run)
  // undo together.
  bool done = ReplaceRange(SelStart(), SelEnd(), text, tv::EditKind::Insertion, selectText);
  TrackCursor(false);
  UpdateView();
  if (GetState(sfActive)) UpdateCommands();
  return done;
}

bool TEditor::InsertFrom(TEditor* editor) {
  if (!editor) return false;
  doc_.breakMerging();
  // In the clipboard editor the inserted text becomes the selection, which is what ClipPaste later
  // takes and what the next copy replaces. The breaks on both sides make the insertion an undo
  // step of its own.
  bool done = InsertText(editor->SelectedText(), IsClipboard());
  doc_.breakMerging();
  return done;
}

bool TEditor::InsertPasted(std::string_view text) {
  const std::string lineBreak = LineBreak();
  std::string normal;
  normal.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      // Skips the LF of a CR LF pair so that it yields one line break, not two: "a\r\nb\rc" has
      // two breaks.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      normal += lineBreak;
    } else {
      normal += text[i];
    }
  }
  doc_.breakMerging();
  bool done = InsertText(normal, false);
  doc_.breakMerging();
  return done;
}

void TEditor::InsertTyped(std::string_view text) {
  std::size_t from = SelStart();
  std::size_t to = SelEnd();
  if (overwrite && from == to) {
    const tv::TextBuffer& buffer = doc_.buffer();
    // Overwriting stops at the line's end, so typing there appends instead of swallowing the line
    // break. With "abc", typing X at offset 1 gives "aXc", at offset 3 "abcX".
    if (to < buffer.lineEnd(buffer.lineOf(to))) to = tv::nextCharStart(buffer, to);
  }
  // In overwrite mode the range can be non-empty without a selection, hence the second test:
  // overtyped characters may still merge into one undo step, while replacing a selection starts a
  // new one.
  if (from != to && HasSelection()) doc_.breakMerging();
  ReplaceRange(from, to, text, tv::EditKind::Typing, false);
}

std::string TEditor::LineBreak() const {
  const tv::TextBuffer& text = doc_.buffer();
  if (text.lineCount() < 2) return "\n";
  std::size_t firstBreak = text.lineStart(1) - 1;
  return firstBreak > 0 && text.at(firstBreak - 1) == '\r' ? "\r\n" : "\n";
}

void TEditor::NewLine() {
  std::string inserted = LineBreak();
  // The indentation must be read before ReplaceRange changes the buffer. It is taken at the
  // selection's start, where the new line break will go.
  if (autoIndent) inserted += tv::indentationBefore(doc_.buffer(), SelStart());
  doc_.breakMerging();
  ReplaceRange(SelStart(), SelEnd(), inserted, tv::EditKind::Typing, false);
}

void TEditor::Undo() {
  SyncUndoSetting();
  tv::CaretState caret;
  try {
    // Undo may change the text anywhere, so the whole column cache goes, not just the part after
    // one edit as in ReplaceRange.
    columns_.Clear();
    if (doc_.undo(caret)) RestoreCaret(caret);
  } catch (const std::bad_alloc&) {
    EditorDialog(edOutOfMemory, nullptr);
  }
}

void TEditor::Redo() {
  SyncUndoSetting();
  tv::CaretState caret;
  try {
    columns_.Clear();
    if (doc_.redo(caret)) RestoreCaret(caret);
  } catch (const std::bad_alloc&) {
    EditorDialog(edOutOfMemory, nullptr);
  }
}

// Returns true only once the clipboard editor holds the text; ClipCut relies on this and deletes
// nothing after a failed copy. The clipboard editor itself refuses, as it would be copying onto
// its own selection.
bool TEditor::ClipCopy() {
  if (!Clipboard || IsClipboard() || !HasSelection()) return false;
  if (!Clipboard->InsertFrom(this)) return false;
  // The desktop's clipboard gets the text too, where the terminal lets it.
  if (Application != nullptr) Application->terminal().setClipboard(SelectedText());
  return true;
}

void TEditor::ClipCut() {
  if (ClipCopy()) DeleteRange(SelStart(), SelEnd(), tv::EditKind::Other);
}

void TEditor::ClipPaste() {
  if (Clipboard && !IsClipboard() && Clipboard->HasSelection()) InsertFrom(Clipboard);
}

bool TEditor::CurrentBlock(std::size_t& from, std::size_t& to) const {
  if (HasSelection()) {
    from = SelStart();
    to = SelEnd();
    return true;
  }
  // A remembered block is a pair of plain offsets, valid only for the text version it was taken
  // from. After an edit they could point at other text, so the block is ignored.
  if (!block_ || block_->version != doc_.buffer().version()) return false;
  from = block_->from;
  to = block_->to;
  return true;
}

void TEditor::BlockCopyOrMove(bool move) {
  std::size_t from, to;
  // A cursor strictly inside the block gives no usable target; one at either edge is accepted.
  if (!CurrentBlock(from, to) || (cursor_ > from && cursor_ < to)) return;
  std::string block = doc_.buffer().text(from, to);
  std::size_t at = cursor_;
  BeginEdit(tv::EditKind::Other);
  if (move) {
    // Deleting the block shifts a target behind it to the left. Moving [10, 14) to cursor 20
    // deletes four bytes, inserts at 16 and leaves [16, 20) selected. The target was saved in `at`
    // because DeleteRange moves the cursor.
    if (DeleteRange(from, to, tv::EditKind::Other) && at >= to) at -= block.size();
  }
  ReplaceRange(at, at, block, tv::EditKind::Other, true);
  EndEdit();
}

std::size_t TEditor::LineMove(std::size_t pos, long lines) {
  const tv::TextBuffer& text = doc_.buffer();
  // The first vertical move fixes the goal column, and later ones reuse it, since their callers
  // pass keepGoal to MoveCursor. Going from column 40 across a short line can thus return to
  // column 40. Edits and other motions through MoveCursor reset it.
  if (!goalColumn_) goalColumn_ = columns_.ColumnOf(text, pos);
  long line = static_cast<long>(text.lineOf(pos)) + lines;
  line = std::clamp(line, 0L, static_cast<long>(text.lineCount()) - 1);
  return columns_.PosAtColumn(text, static_cast<std::size_t>(line), *goalColumn_);
}

void TEditor::MoveCursor(std::size_t pos, bool selecting, bool keepGoal) {
  // The block commands still reach a selection the cursor moved away from,
  // until the text changes.
  if (!selecting && HasSelection()) block_ = Block{SelStart(), SelEnd(), doc_.buffer().version()};
  cursor_ = ClampToChar(pos);
  if (!selecting) anchor_ = cursor_;
  if (!keepGoal) goalColumn_.reset();
  // Typing after a cursor move must not join the undo step from before it.
  doc_.breakMerging();
}

void TEditor::ExecuteCommand(std::uint16_t command, bool selecting) {
  // Draw once, after the command, however many steps it takes.
  ++lockCount_;
  RunCommand(command, selecting);
  --lockCount_;
  // Undo and redo ask for centring, but it is done only if the cursor's line has left the view, so
  // a nearby change does not make the text jump.
  TrackCursor(centerAfterCommand_ && !CursorVisible());
  centerAfterCommand_ = false;
  UpdateView();
  if (GetState(sfActive)) UpdateCommands();
}

void TEditor::RunCommand(std::uint16_t command, bool selecting) {
  const tv::TextBuffer& text = doc_.buffer();
  // Taken before the command runs; it must not be used after an edit or a move within a case.
  const std::size_t line = text.lineOf(cursor_);
  // A page is one line less than the view, so one line of context remains: 25 rows move by 24. It
  // is at least 1 even in a view of one row.
  const long page = std::max(1, size.y - 1);
  switch (command) {
    case cmCharLeft:
      MoveCursor(tv::previousCharStart(text, ClampToChar(cursor_)), selecting);
      break;
    case cmCharRight: {
      std::size_t next = cursor_;
      // At the line's end the step goes to the next line's start, crossing a CR LF break at once.
      if (next < text.size()) next = (next == text.lineEnd(line)) ? text.lineNext(line) : tv::nextCharStart(text, next);
      MoveCursor(next, selecting);
      break;
    }
    case cmWordLeft:
      MoveCursor(tv::previousWordStart(text, cursor_), selecting);
      break;
    case cmWordRight:
      MoveCursor(tv::nextWordStart(text, cursor_), selecting);
      break;
    case cmLineStart:
      MoveCursor(text.lineStart(line), selecting);
      break;
    case cmLineEnd:
      MoveCursor(text.lineEnd(line), selecting);
      break;
    case cmLineUp:
      MoveCursor(LineMove(cursor_, -1), selecting, true);
      break;
    case cmLineDown:
      MoveCursor(LineMove(cursor_, 1), selecting, true);
      break;
    case cmPageUp:
      MoveCursor(LineMove(cursor_, -page), selecting, true);
      // The view scrolls by the same page as the cursor, so the cursor tends to keep its row on
      // screen.
      Scroll({delta.x, delta.y - static_cast<int>(page)});
      break;
    case cmPageDown:
      MoveCursor(LineMove(cursor_, page), selecting, true);
      Scroll({delta.x, delta.y + static_cast<int>(page)});
      break;
    case cmTextStart:
      MoveCursor(0, selecting);
      break;
    case cmTextEnd:
      MoveCursor(text.size(), selecting);
      break;
    case cmNewLine:
      NewLine();
      break;
    case cmTabKey:
      InsertTyped("\t");
      break;
    case cmBackSpace:
      if (HasSelection()) {
        DeleteRange(SelStart(), SelEnd(), tv::EditKind::Other);
      } else if (cursor_ > 0) {
        std::size_t from = tv::previousCharStart(text, cursor_);
        // Takes the CR along with its LF. With CR at 5, LF at 6 and the cursor at 7, `from` goes
        // from 6 to 5 and both bytes are deleted, leaving no stray CR.
        if (text.at(from) == '\n' && from > 0 && text.at(from - 1) == '\r') --from;
        DeleteRange(from, cursor_, tv::EditKind::DeleteBackward);
      }
      break;
    case cmDelChar:
      if (HasSelection()) {
        DeleteRange(SelStart(), SelEnd(), tv::EditKind::Other);
      } else if (cursor_ < text.size()) {
        std::size_t to = cursor_ == text.lineEnd(line) ? text.lineNext(line) : tv::nextCharStart(text, cursor_);
        DeleteRange(cursor_, to, tv::EditKind::DeleteForward);
      }
      break;
    case cmDelWord:
      DeleteRange(cursor_, tv::nextWordStart(text, cursor_), tv::EditKind::Other);
      break;
    case cmDelWordLeft:
      DeleteRange(tv::previousWordStart(text, cursor_), cursor_, tv::EditKind::Other);
      break;
    case cmDelStart:
      DeleteRange(text.lineStart(line), cursor_, tv::EditKind::Other);
      break;
    case cmDelEnd:
      DeleteRange(cursor_, text.lineEnd(line), tv::EditKind::Other);
      break;
    case cmDelLine:
      doc_.breakMerging();
      DeleteRange(text.lineStart(line), text.lineNext(line), tv::EditKind::Other);
      break;
    case cmInsMode:
      overwrite = !overwrite;
      break;
    case cmIndentMode:
      autoIndent = !autoIndent;
      break;
    case cmSelectAll:
      anchor_ = 0;
      cursor_ = text.size();
      break;
    case cmStartSelect:
      blockMark_ = cursor_;
      // A selection that runs on past the cursor keeps its end: with the cursor at 5 and the
      // anchor at 12, [5, 12) stays selected. With the cursor at 12 and the anchor at 5 the
      // selection collapses.
      if (HasSelection() && SelEnd() > cursor_)
        anchor_ = SelEnd();
      else
        anchor_ = cursor_;
      break;
    case cmEndSelect: {
      // The mark may lie past the end after deletions, so it is limited to the text's size. Mark 5
      // and cursor 12 select [5, 12); a mark at or after the cursor selects nothing.
      std::size_t begin = blockMark_ ? std::min(*blockMark_, text.size()) : SelStart();
      anchor_ = begin < cursor_ ? ClampToChar(begin) : cursor_;
      break;
    }
    case cmCopyBlock:
      BlockCopyOrMove(false);
      break;
    case cmMoveBlock:
      BlockCopyOrMove(true);
      break;
    case cmDeleteBlock: {
      std::size_t from, to;
      if (CurrentBlock(from, to)) DeleteRange(from, to, tv::EditKind::Other);
      break;
    }
    case cmHideSelect:
      anchor_ = cursor_;
      // Without this the block commands would still find the hidden block through CurrentBlock.
      block_.reset();
      break;
    case cmUndo:
      Undo();
      centerAfterCommand_ = true;
      break;
    case cmRedo:
      Redo();
      centerAfterCommand_ = true;
      break;
    case cmCut:
      ClipCut();
      break;
    case cmCopy:
      ClipCopy();
      break;
    case cmPaste:
      ClipPaste();
      break;
    case cmClear:
      DeleteRange(SelStart(), SelEnd(), tv::EditKind::Other);
      break;
    case cmFind:
      Find();
      break;
    case cmReplace:
      Replace();
      break;
    case cmSearchAgain:
      DoSearchReplace();
      break;
    default:
      break;
  }
}

bool TEditor::CursorVisible() const {
  long line = static_cast<long>(doc_.buffer().lineOf(cursor_));
  return line >= delta.y && line < delta.y + size.y;
}

bool TEditor::HandlesCommand(std::uint16_t command) {
  switch (command) {
    case cmCut:
    case cmCopy:
    case cmPaste:
    case cmUndo:
    case cmClear:
    case cmFind:
    case cmReplace:
    case cmSearchAgain:
      return true;
    default:
      // The range covers the editors' own commands, so a new one must go between cmCharLeft and
      // cmTabKey to be handled. cmUpdateTitle (550) stays outside: it is meant for the window.
      return command >= cmCharLeft && command <= cmTabKey;
  }
}

void TEditor::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      HandleMouse(event);
      ClearEvent(event);
      break;
    case evMouseWheel:
      // The wheel scrolls the view; the cursor stays where it is.
      if (vScrollBar) {
        vScrollBar->WheelScroll(event);
        ClearEvent(event);
      }
      break;
    case evKeyDown: {
      const TEvent::KeyDown& key = event.keyDown;
      if (prefix_ != KeyPrefix::None) {
        std::uint16_t command = EditorPrefixCommand(prefix_, key.keyCode, key.charCode);
        // The prefix ends with this key whether or not the pair has a meaning, and the key is
        // consumed either way, so an unknown letter is not typed into the text.
        prefix_ = KeyPrefix::None;
        if (command) ExecuteCommand(command, false);
        ClearEvent(event);
        break;
      }
      EditorKey binding = EditorKeyCommand(key.keyCode);
      if (binding.prefix != KeyPrefix::None) {
        prefix_ = binding.prefix;
        ClearEvent(event);
      } else if (binding.command) {
        bool selecting = IsMotion(binding.command) && (key.controlKeyState & kbShift) != 0;
        ExecuteCommand(binding.command, selecting);
        // Accepts printable characters only, without Ctrl or Alt. Typing bypasses ExecuteCommand,
        // so this branch tracks the cursor and refreshes the view and commands itself.
        ClearEvent(event);
      } else if (key.charCode >= 0x20 && key.charCode != 0x7F &&
                 (key.keyCode == kbUnicodeChar || key.keyCode == key.charCode) &&
                 !(key.controlKeyState & (kbCtrlShift | kbAltShift))) {
        std::string utf8;
        AppendUtf8(utf8, key.charCode);
        InsertTyped(utf8);
        TrackCursor(false);
        UpdateView();
        if (GetState(sfActive)) UpdateCommands();
        ClearEvent(event);
      }
      break;
    }
    case evCommand:
      // infoPtr must point to a std::string, which is only read here.
      if (event.message.command == cmTerminalPaste && event.message.infoPtr != nullptr && !IsClipboard()) {
        InsertPasted(*static_cast<const std::string*>(event.message.infoPtr));
        ClearEvent(event);
      } else if (HandlesCommand(event.message.command)) {
        ExecuteCommand(event.message.command, false);
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      if (event.message.command == cmScrollBarChanged &&
          (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        // Starting from delta keeps the present position on an axis that has no scroll bar.
        TPoint to = delta;
        if (hScrollBar) to.x = hScrollBar->value;
        if (vScrollBar) to.y = vScrollBar->value;
        Scroll(to);
      }
      break;
    default:
      break;
  }
}
