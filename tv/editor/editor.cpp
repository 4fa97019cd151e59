/*
 * Keeps a caret and a selection as byte offsets into a document, and draws the part of it that
 * `delta` (left column, top line) selects. A caret change clamps the offsets to character
 * boundaries, lets TrackCursor adjust `delta`, then calls UpdateView, which places the cursor and
 * redraws unless locked. Columns come from a cache over the text buffer, because tabs and wide
 * characters make them differ from byte offsets. All editors share the clipboard pointer and the
 * search settings.
 */
#include "tv/editor/editor.h"

#include <algorithm>

#include "tv/core/scroll_bar.h"
#include "tv/driver/unicode.h"
#include "tv/editor/indicator.h"
#include "tv/editor/text_chars.h"
#include "tv/editor/text_motion.h"

TEditor* Clipboard = nullptr;

std::string TEditor::findStr;
std::string TEditor::replaceStr;
std::uint16_t TEditor::editorFlags = 0;

namespace {

// Palette onto the window's: 1 normal text, 2 selected text, 3 the matching
// parentheses (the frame icons' colour), 4 bytes shown by a stand-in (the
// scroll bar page's colour).
const TPalette kEditorPalette{6, 7, 3, 4};

// Switched off together when the editor stops being active. Each command that UpdateCommands sets
// must be listed here too, or it could stay enabled afterwards.
const TCommandSet kEditorCommands =
    TCommandSet::Of({cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmFind, cmReplace, cmSearchAgain});

}  // namespace

TEditor::TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, TIndicator* aIndicator)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), indicator(aIndicator) {
  growMode = gfGrowHiX | gfGrowHiY;
  options |= ofSelectable;
  eventMask = evMouseDown | evMouseWheel | evKeyDown | evCommand | evBroadcast;
  ShowCursor();
  UpdateView();
}

TEditor::~TEditor() {
  // Other editors look through this pointer to decide whether Paste is available, so it must not
  // outlive the editor.
  if (Clipboard == this) Clipboard = nullptr;
}

const TPalette* TEditor::GetPalette() const { return &kEditorPalette; }

bool TEditor::Valid(std::uint16_t) { return true; }

bool TEditor::IsClipboard() const { return Clipboard == this; }

void TEditor::SetText(std::string_view text) {
  doc_.load(text);
  // Cached columns and marked offsets belong to the replaced text, so they are dropped before
  // UpdateView measures the new one.
  columns_.Clear();
  SyncUndoSetting();
  cursor_ = anchor_ = 0;
  delta = {0, 0};
  goalColumn_.reset();
  blockMark_.reset();
  block_.reset();
  UpdateView();
}

// The caret may be at either end of the selection, which runs from SelStart up to but not
// including SelEnd; equal ends mean no selection.
std::size_t TEditor::SelStart() const { return std::min(cursor_, anchor_); }
std::size_t TEditor::SelEnd() const { return std::max(cursor_, anchor_); }
std::string TEditor::SelectedText() const { return doc_.buffer().text(SelStart(), SelEnd()); }

// Moves an offset back to the nearest place where a caret may stand. With 'a' E2 97 8C and pos 2,
// the character at 1 is valid and reaches to 4, so pos becomes 1. Three steps back are enough for
// a four-byte sequence, and an invalid byte remains a position of its own.
std::size_t TEditor::ClampToChar(std::size_t pos) const {
  const tv::TextBuffer& text = doc_.buffer();
  pos = std::min(pos, text.size());
  // Step back out of a UTF-8 sequence, then out of a character's marks, or
  // from between CR and LF.
  for (std::size_t back = 1; back <= 3 && back <= pos; ++back) {
    std::size_t start = pos - back;
    DecodedChar c = tv::charAt(text, start).base;
    if (c.valid && start + c.length > pos) {
      pos = start;
      break;
    }
  }
  std::size_t start = tv::previousCharStart(text, pos);
  if (start < pos && tv::nextCharStart(text, start) > pos) return start;
  if (pos > 0 && pos < text.size() && text.at(pos) == '\n' && text.at(pos - 1) == '\r') --pos;
  return pos;
}

void TEditor::SetSelect(std::size_t from, std::size_t to, bool cursorAtStart) {
  from = ClampToChar(from);
  to = ClampToChar(to);
  cursor_ = cursorAtStart ? from : to;
  anchor_ = cursorAtStart ? to : from;
  goalColumn_.reset();
  // Comes before UpdateView, which computes the cursor's screen position from `delta`.
  TrackCursor(false);
  UpdateView();
}

void TEditor::SetErrorMark(std::size_t from, std::size_t to) {
  from = ClampToChar(from);
  to = std::max(from, ClampToChar(to));
  // The text version is stored with the offsets, since an edit can make them point at other
  // characters.
  errorMark_ = Block{from, to, doc_.buffer().version()};
  DrawView();
}

void TEditor::ClearErrorMark() {
  if (!errorMark_) return;
  errorMark_.reset();
  DrawView();
}

std::size_t TEditor::CursorLine() const { return doc_.buffer().lineOf(cursor_) + 1; }
std::size_t TEditor::CursorColumn() const { return columns_.ColumnOf(doc_.buffer(), cursor_) + 1; }

void TEditor::MarkSaved() {
  doc_.markSaved();
  UpdateIndicator();
}

void TEditor::SyncUndoSetting() {
  if (CanUndo != doc_.undoEnabled()) doc_.setUndoEnabled(CanUndo);
}

// Clamps again because the offsets come from outside; scrolling and redrawing are left to the
// caller.
void TEditor::RestoreCaret(const tv::CaretState& caret) {
  cursor_ = ClampToChar(caret.cursor);
  anchor_ = ClampToChar(caret.anchor);
  goalColumn_.reset();
}

void TEditor::SetCmdState(std::uint16_t command, bool enable) {
  if (enable && GetState(sfActive))
    EnableCommand(command);
  else
    DisableCommand(command);
}

void TEditor::UpdateCommands() {
  // Redo counts as well, so the command stays available when everything has been undone.
  SetCmdState(cmUndo, CanUndo && (doc_.canUndo() || doc_.canRedo()));
  bool clipboardSelf = IsClipboard();
  SetCmdState(cmCut, !clipboardSelf && HasSelection());
  SetCmdState(cmCopy, !clipboardSelf && HasSelection());
  SetCmdState(cmPaste, !clipboardSelf && Clipboard && Clipboard->HasSelection());
  SetCmdState(cmClear, HasSelection());
  SetCmdState(cmFind, true);
  SetCmdState(cmReplace, true);
  SetCmdState(cmSearchAgain, true);
}

void TEditor::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  // A half-typed key sequence is dropped on any change of focus or activity, so it cannot join a
  // key typed after the return.
  if (flags & (sfActive | sfFocused)) prefix_ = KeyPrefix::None;
  if (flags & sfActive) {
    for (TView* view :
         {static_cast<TView*>(hScrollBar), static_cast<TView*>(vScrollBar), static_cast<TView*>(indicator)}) {
      if (!view) continue;
      if (enable)
        view->Show();
      else
        view->Hide();
    }
    if (enable)
      UpdateCommands();
    else
      DisableCommands(kEditorCommands);
  }
}

void TEditor::ChangeBounds(const TRect& bounds) {
  // Has to come first: LastTopLine and TrackCursor both use the new size.
  SetBounds(bounds);
  // A taller view shows more of the text above instead of empty rows.
  delta.y = std::min(delta.y, LastTopLine());
  TrackCursor(false);
  UpdateView();
}

// Scrolls without moving the caret, which may leave the view. The column has no upper limit here,
// while the line stops at LastTopLine.
void TEditor::Scroll(TPoint to) {
  to.x = std::max(0, to.x);
  to.y = std::clamp(to.y, 0, LastTopLine());
  if (to == delta) return;
  delta = to;
  UpdateView();
}

void TEditor::TrackCursor(bool center) {
  const tv::TextBuffer& text = doc_.buffer();
  long line = static_cast<long>(text.lineOf(cursor_));
  long column = static_cast<long>(columns_.ColumnOf(text, cursor_));
  long rows = std::max(1, size.y);
  long columns = std::max(1, size.x);
  if (center) {
    delta.y = static_cast<int>(std::max(0L, line - rows / 2));
  } else if (line < delta.y) {
    delta.y = static_cast<int>(line);
  } else if (line >= delta.y + rows) {
    delta.y = static_cast<int>(line - rows + 1);
  }
  if (column < delta.x)
    delta.x = static_cast<int>(column);
  else if (column >= delta.x + columns)
    delta.x = static_cast<int>(column - columns + 1);
}

void TEditor::UpdateView() {
  PlaceCursor();
  // Under a lock the cursor's position is still brought up to date; only the drawing is skipped.
  if (lockCount_ > 0) return;
  DrawNow();
}

void TEditor::PlaceCursor() {
  const tv::TextBuffer& text = doc_.buffer();
  long line = static_cast<long>(text.lineOf(cursor_));
  long column = static_cast<long>(columns_.ColumnOf(text, cursor_));
  // The widest line is learned from what the caret visits and Draw shows, not by measuring the
  // whole text. The extra 1 leaves room for the caret after the last character.
  widestLine_ = std::max<std::size_t>(widestLine_, static_cast<std::size_t>(column) + 1);
  SetCursor(static_cast<int>(std::min<long>(column - delta.x, 32767)),
            static_cast<int>(std::min<long>(line - delta.y, 32767)));
  if (overwrite)
    BlockCursor();
  else
    NormalCursor();
}

void TEditor::DrawNow() {
  UpdateScrollBars();
  UpdateIndicator();
  DrawView();
}

void TEditor::UpdateScrollBars() {
  int lines = static_cast<int>(std::min<std::size_t>(doc_.buffer().lineCount(), 0x7FFFFFFF));
  int widest = static_cast<int>(std::min<std::size_t>(widestLine_, 0x7FFFFFFF));
  if (hScrollBar) hScrollBar->SetParams(delta.x, 0, std::max(0, widest - size.x), std::max(1, size.x / 2), 1);
  if (vScrollBar) vScrollBar->SetParams(delta.y, 0, std::max({0, lines - size.y, delta.y}), std::max(1, size.y - 1), 1);
}

// The furthest the view scrolls down: the last line on the bottom row.
int TEditor::LastTopLine() const {
  // 30 lines in 10 rows give 20; a text shorter than the view gives 0.
  int lines = static_cast<int>(std::min<std::size_t>(doc_.buffer().lineCount(), 0x7FFFFFFF));
  return std::max(0, lines - std::max(1, size.y));
}

void TEditor::UpdateIndicator() {
  if (indicator) indicator->SetValue(CursorLine(), CursorColumn(), IsModified());
}

void TEditor::Draw() {
  const tv::TextBuffer& text = doc_.buffer();
  const std::uint8_t normal = MapColor(1);
  const std::uint8_t selected = MapColor(2);
  const std::uint8_t parenColor = MapColor(3);
  const std::uint8_t specialColor = MapColor(4);
  // The matching parenthesis is searched for again only when the text or the caret has changed, so
  // plain scrolling reuses the last result.
  if (parenVersion_ != text.version() || parenCursor_ != cursor_) {
    paren_ = tv::matchingParen(text, cursor_);
    parenVersion_ = text.version();
    parenCursor_ = cursor_;
  }
  const std::size_t selStart = SelStart();
  const std::size_t selEnd = SelEnd();
  const bool marked = HasErrorMark();
  const long left = delta.x;
  const long right = left + size.x;

  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer row;
    // Blanks the full width first, so rows below the text and cells after a line's end hide what
    // was there before.
    row.moveChar(0, U' ', normal, size.x);
    std::size_t line = static_cast<std::size_t>(delta.y) + static_cast<std::size_t>(y);
    if (line < text.lineCount()) {
      std::size_t end = text.lineEnd(line);
      // Start at the character covering the first column shown.
      std::size_t first = 0;
      std::size_t pos = columns_.PosAtColumn(text, line, static_cast<std::size_t>(left), &first);
      long column = static_cast<long>(first);
      while (pos < end && column < right) {
        long width;
        TextCluster cluster = tv::charAt(text, pos);
        tv::Glyph glyph;
        if (text.at(pos) == '\t') {
          // A tab reaches to the next stop and is never empty: if kTabWidth were 8, column 5 would
          // give 3 and column 8 a full 8.
          width = static_cast<long>(tv::kTabWidth - static_cast<std::size_t>(column) % tv::kTabWidth);
        } else {
          glyph = tv::glyphFor(cluster);
          width = glyph.width;
        }
        const char32_t shown = glyph.shown;
        const bool special = glyph.special;
        std::uint8_t color = normal;
        if (marked && pos >= errorMark_->from && pos < errorMark_->to)
          color = kErrorMarkColor;
        else if (pos >= selStart && pos < selEnd)
          color = selected;
        else if (paren_ && (pos == paren_->at || pos == paren_->match))
          color = parenColor;
        else if (special)
          color = specialColor;
        for (long cell = 0; cell < width; ++cell) {
          long x = column + cell - left;
          // The first character may start left of the view: a wide one at column 4 with left = 5
          // has x = -1 for its first cell. Its second cell, at x = 0, is then drawn blank.
          if (x < 0 || x >= size.x) continue;
          char32_t ch = U' ';
          if (width == 2 && shown != U' ') {
            // Both cells of a wide character must be on screen to draw it.
            bool whole = column - left >= 0 && column - left + 1 < size.x;
            if (whole) ch = cell == 0 ? shown : kWideTail;
          } else if (cell == 0) {
            ch = shown;
          }
          row.moveChar(static_cast<int>(x), ch, color, 1);
          // A wide character cut by the edge was replaced by a blank, so its marks are left out
          // too.
          if (ch == shown && cell == 0) row.putMarks(static_cast<int>(x), glyph.marks);
        }
        column += width;
        pos += cluster.length;
      }
      // The loop stops at the right edge, so a long line counts only as far as it was drawn, and
      // the scroll range grows as the view moves right.
      widestLine_ = std::max<std::size_t>(widestLine_, static_cast<std::size_t>(column) + 1);
      // A selected line break shows as one selected cell after the text.
      if (end < text.size() && end >= selStart && end < selEnd && column >= left && column < right)
        row.moveChar(static_cast<int>(column - left), U' ', selected, 1);
    }
    // Outside the test for a line, so that rows past the end of the text are written as blanks.
    WriteLine(0, y, size.x, 1, row);
  }
}
