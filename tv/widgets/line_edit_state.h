#pragma once
// The editing state behind an input line: its text, the cursor, the
// selection and the first character shown, free of any drawing so that the
// editing rules can be tested on their own.
//
// Positions count characters (code points), not bytes; fields are measured in
// screen cells as moveStr lays the text out (CellsAt: two for a wide
// character, none for a combining mark on the character before it).  Invariants:
// 0 <= selStart <= selEnd <= length, 0 <= cursor <= length, and the text's
// UTF-8 form never exceeds maxBytes (the size of the data record field,
// less its terminating NUL).  Text that is too long is cut at a character
// boundary, never rejected.
#include <string>
#include <string_view>

#include "tv/driver/unicode.h"

class LineEditState {
 public:
  explicit LineEditState(int maxBytes);

  // Replaces the text (cut to fit), puts the cursor at its end and selects
  // all of it, so that typing replaces it.
  void SetText(std::string_view utf8);
  std::string Text() const;
  int Length() const { return static_cast<int>(text_.size()); }
  int MaxBytes() const { return maxBytes_; }

  int Cursor() const { return cursor_; }
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  bool HasSelection() const { return selStart_ < selEnd_; }
  int FirstPos() const { return firstPos_; }
  bool overwrite = false;

  // Types one character: replaces the selection, then inserts (or, in
  // overwrite mode, replaces the character under the cursor).  Returns false
  // and changes nothing when the result would not fit.
  bool Type(char32_t c);
  void Backspace();     // the selection, or the character before the cursor
  void DeleteChar();    // the selection, or the character under the cursor
  void DeleteAll();     // empties the line
  void DeleteToEnd();
  // Moves the cursor; with `extend` the selection grows or shrinks from the
  // point where it was anchored, otherwise it is dropped.
  void MoveTo(int pos, bool extend);
  void WordLeft(bool extend);
  void WordRight(bool extend);
  void SelectAll();
  void Deselect();

  // Adjusts the first shown character so that the cursor is visible in a
  // field of `cells` cells.
  void ScrollToCursor(int cells);
  // The characters shown in a field of `cells` cells, as UTF-8 (a wide
  // character that would cross the field's end is left out).
  std::string Visible(int cells) const;
  // The cells the characters [from, to) take.
  int CellsBetween(int from, int to) const;
  // The position of the character shown `cell` cells into the field (the
  // text's length past its end).
  int PositionAtCell(int cell) const;

 private:
  void DeleteSelection();
  int Utf8Bytes() const;

  std::u32string text_;
  int maxBytes_;
  int cursor_ = 0;
  int selStart_ = 0;
  int selEnd_ = 0;
  int anchor_ = 0;
  int firstPos_ = 0;
};
