// The reader's place in the selection it reads: the text, the position and
// the current character.
//
// The current character decides everything the reader does. After an atom it
// is the first character after the atom, not yet consumed; SkipBlanks always
// throws it away first; a character is consumed without moving on by turning
// it into a space (Consume). Positions before the text, at or beyond its end
// read as a line feed, so a read past the end sees a line end for ever and
// stops there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace krelvane {

class SourceCursor {
 public:
  // Installs text as the selection to read, before its first character. The
  // caller then calls SkipBlanks once to stand on the first form.
  void SetText(std::string_view text) {
    text_.assign(text);
    length_ = static_cast<std::int64_t>(text_.size());
    position_ = -1;
  }
  // Ends the reading: the cursor stands at the end of an empty text (the
  // text read so far stays readable through Text()).
  void Finish() {
    position_ = 0;
    length_ = 0;
  }

  unsigned char Current() const { return current_; }
  std::int64_t Position() const { return position_; }
  bool AtEnd() const { return position_ >= length_; }
  std::string_view Text() const { return text_; }
  // The character after the current one.
  unsigned char PeekNext() const { return CharAt(position_ + 1); }

  void Advance() {
    ++position_;
    current_ = CharAt(position_);
  }
  // Consumes the current character where it stands (it reads as a space).
  void Consume() { current_ = ' '; }
  // Consumes the current character, then moves to the next one that is not a
  // blank (space, tab, NUL, carriage return, or a line feed before the end).
  void SkipBlanks() {
    current_ = ' ';
    while (current_ == ' ' || current_ == '\t' || current_ == '\0' || current_ == '\r' ||
           (current_ == '\n' && !AtEnd()))
      Advance();
  }

 private:
  unsigned char CharAt(std::int64_t position) const {
    if (position < 0 || position >= length_ || position >= static_cast<std::int64_t>(text_.size())) return '\n';
    return static_cast<unsigned char>(text_[static_cast<std::size_t>(position)]);
  }

  std::string text_;
  std::int64_t length_ = -1;
  std::int64_t position_ = -1;
  unsigned char current_ = ' ';
};

}  // namespace krelvane
