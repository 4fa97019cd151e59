/*
 * Edits a line of text apart from any view. Positions and lengths count decoded characters, the
 * size limit counts UTF-8 bytes, and scrolling counts screen cells, so the three must not be
 * mixed. The selection runs from selStart_ up to but not including selEnd_, with anchor_ as the
 * end that stays put while cursor_ moves. Edits do not scroll to the cursor themselves: the caller
 * runs ScrollToCursor afterwards with its current width.
 */
#include "tv/widgets/line_edit_state.h"

#include <algorithm>

#include "tv/driver/unicode.h"

LineEditState::LineEditState(int maxBytes) : maxBytes_(std::max(0, maxBytes)) {}

int LineEditState::Utf8Bytes() const {
  int n = 0;
  for (char32_t c : text_) n += Utf8Length(c);
  return n;
}

void LineEditState::SetText(std::string_view utf8) {
  text_ = DecodeUtf8(utf8);
  // Cuts between characters, never inside one: with a limit of 4 bytes, "aéé" keeps "aé", since 1
  // + 2 fits and another 2 does not.
  int bytes = 0;
  size_t keep = 0;
  while (keep < text_.size() && bytes + Utf8Length(text_[keep]) <= maxBytes_) bytes += Utf8Length(text_[keep++]);
  text_.resize(keep);
  firstPos_ = 0;
  cursor_ = Length();
  SelectAll();
}

std::string LineEditState::Text() const { return EncodeUtf8(text_); }

void LineEditState::DeleteSelection() {
  if (!HasSelection()) return;
  text_.erase(static_cast<size_t>(selStart_), static_cast<size_t>(selEnd_ - selStart_));
  cursor_ = anchor_ = selStart_;
  selEnd_ = selStart_;
}

bool LineEditState::Type(char32_t c) {
  if (!IsUnicodeScalar(c)) c = kReplacementChar;
  // Works out the final size before touching anything, so a refusal leaves text and selection
  // intact. With a limit of 5 and two letters of "abcde" selected, 3 bytes remain and a two-byte
  // character fits.
  int bytes = Utf8Bytes();
  if (HasSelection()) {
    for (int i = selStart_; i < selEnd_; ++i) bytes -= Utf8Length(text_[static_cast<size_t>(i)]);
  }
  // Overwriting needs a character under the cursor; at the end, or with a selection, the new one
  // is inserted.
  bool replacing = overwrite && !HasSelection() && cursor_ < Length();
  if (replacing) bytes -= Utf8Length(text_[static_cast<size_t>(cursor_)]);
  if (bytes + Utf8Length(c) > maxBytes_) return false;
  DeleteSelection();
  if (replacing)
    text_[static_cast<size_t>(cursor_)] = c;
  else
    text_.insert(text_.begin() + cursor_, c);
  ++cursor_;
  Deselect();
  return true;
}

void LineEditState::Backspace() {
  if (HasSelection()) {
    DeleteSelection();
  } else if (cursor_ > 0) {
    text_.erase(static_cast<size_t>(cursor_ - 1), 1);
    --cursor_;
    // Brings the selection ends and the anchor along with the cursor, so none is left beyond the
    // shortened text.
    Deselect();
  }
}

void LineEditState::DeleteChar() {
  if (HasSelection()) {
    DeleteSelection();
  } else if (cursor_ < Length()) {
    text_.erase(static_cast<size_t>(cursor_), 1);
    Deselect();
  }
}

void LineEditState::DeleteAll() {
  text_.clear();
  cursor_ = firstPos_ = 0;
  Deselect();
}

void LineEditState::DeleteToEnd() {
  // The selection might reach past the cut, so it is dropped first.
  if (HasSelection()) Deselect();
  text_.resize(static_cast<size_t>(cursor_));
}

void LineEditState::MoveTo(int pos, bool extend) {
  pos = std::clamp(pos, 0, Length());
  if (!extend) {
    cursor_ = anchor_ = pos;
    selStart_ = selEnd_ = pos;
    return;
  }
  // The first extending move anchors at the old cursor and later ones keep that anchor. From 3,
  // extending to 5 selects 3 to 5; going on to 1 then selects 1 to 3.
  if (!HasSelection()) anchor_ = cursor_;
  cursor_ = pos;
  selStart_ = std::min(anchor_, cursor_);
  selEnd_ = std::max(anchor_, cursor_);
}

namespace {
bool IsWordChar(char32_t c) { return c != U' ' && c != U'\t'; }
}  // namespace

void LineEditState::WordLeft(bool extend) {
  // Skips blanks, then the word before them: in "ab cd" the cursor goes from 5 to 3, then to 0.
  int p = cursor_;
  while (p > 0 && !IsWordChar(text_[static_cast<size_t>(p - 1)])) --p;
  while (p > 0 && IsWordChar(text_[static_cast<size_t>(p - 1)])) --p;
  MoveTo(p, extend);
}

void LineEditState::WordRight(bool extend) {
  // Skips the rest of the word and then the blanks, landing on the next word's start: from 0 to 3
  // in "ab cd".
  int p = cursor_;
  while (p < Length() && IsWordChar(text_[static_cast<size_t>(p)])) ++p;
  while (p < Length() && !IsWordChar(text_[static_cast<size_t>(p)])) ++p;
  MoveTo(p, extend);
}

void LineEditState::SelectAll() {
  selStart_ = anchor_ = 0;
  selEnd_ = Length();
  cursor_ = Length();
}

void LineEditState::Deselect() {
  selStart_ = selEnd_ = anchor_ = cursor_;
}

int LineEditState::CellsBetween(int from, int to) const {
  int cells = 0;
  for (int i = std::max(from, 0); i < std::min(to, Length()); ++i) cells += CellsAt(text_, static_cast<size_t>(i));
  return cells;
}

int LineEditState::PositionAtCell(int cell) const {
  int pos = firstPos_;
  // Stops at the character that covers `cell`. If the first visible one is two cells wide, cells 0
  // and 1 both give its position and cell 2 the next; a cell past the text gives the length.
  for (int x = 0; pos < Length(); ++pos) {
    x += CellsAt(text_, static_cast<size_t>(pos));
    if (x > cell) break;
  }
  return std::max(pos, 0);
}

// Moves the first visible position no more than needed. With ten one-cell characters, 5 cells and
// the cursor at the end, it becomes 6: four characters and the blank cursor cell.
void LineEditState::ScrollToCursor(int cells) {
  if (cells < 1) cells = 1;
  if (cursor_ < firstPos_) firstPos_ = cursor_;
  // The character under the cursor (a blank cell at the end) must show whole.
  int under = cursor_ < Length() ? std::max(1, CellsAt(text_, static_cast<size_t>(cursor_))) : 1;
  while (firstPos_ < cursor_ && CellsBetween(firstPos_, cursor_) + under > cells) ++firstPos_;
  // Never scroll further than needed to show the end of the text and the
  // cell after it: once the text shrinks, what fits comes back into view.
  int fullest = Length();
  while (fullest > 0 && CellsBetween(fullest - 1, Length()) + 1 <= cells) --fullest;
  firstPos_ = std::clamp(firstPos_, 0, fullest);
}

std::string LineEditState::Visible(int cells) const {
  // The check also keeps substr from throwing on a start beyond the text.
  if (cells <= 0 || firstPos_ >= Length()) return {};
  return std::string(PrefixFitting(EncodeUtf8(std::u32string_view(text_).substr(static_cast<size_t>(firstPos_))), cells));
}
