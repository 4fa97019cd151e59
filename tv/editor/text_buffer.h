#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/editor/line_index.h"

namespace tv {

// The bytes of one editor's text, exactly as loaded: nothing is decoded,
// translated or normalised, so saving writes back what was read.
//
// Storage is a gap buffer: one allocation with a movable hole at the last
// edit, so that typing, deleting and the output window's appends cost time
// proportional to the change, not to the text. A line ends after each LF
// byte; a CR directly before that LF belongs to the line break.
//
// Edits either succeed completely or throw std::bad_alloc leaving the text
// unchanged: every allocation happens before the first byte moves.
class TextBuffer {
 public:
  TextBuffer() = default;
  explicit TextBuffer(std::string_view text) { assign(text); }

  std::size_t size() const { return data_.size() - gapLength(); }
  bool empty() const { return size() == 0; }
  unsigned char at(std::size_t pos) const {
    return static_cast<unsigned char>(pos < gapStart_ ? data_[pos] : data_[pos + gapLength()]);
  }
  // Bytes [from, to), clamped to the text.
  std::string text(std::size_t from, std::size_t to) const;
  std::string text() const { return text(0, size()); }
  // The whole text as one piece, valid until the next edit. Moves the gap.
  std::string_view contiguous();
  // The text as the two pieces either side of the gap, moving nothing (so a
  // signal handler may read them), valid until the next edit.
  std::string_view before() const { return {data_.data(), gapStart_}; }
  std::string_view after() const { return {data_.data() + gapEnd_, data_.size() - gapEnd_}; }

  void assign(std::string_view text);
  void insert(std::size_t pos, std::string_view bytes);
  void erase(std::size_t from, std::size_t to);

  std::size_t lineCount() const { return lines_.count(); }
  std::size_t lineStart(std::size_t line) const { return lines_.start(line); }
  // The offset where the line's break (CR LF or LF) begins, or the text's end.
  std::size_t lineEnd(std::size_t line) const;
  // The offset just after the line's break (the next line's start).
  std::size_t lineNext(std::size_t line) const;
  std::size_t lineOf(std::size_t pos) const { return lines_.lineOf(pos); }

  // Increases with every change; lets views cache what they derive.
  std::uint64_t version() const { return version_; }

 private:
  std::size_t gapLength() const { return gapEnd_ - gapStart_; }
  void moveGapTo(std::size_t pos);
  void ensureGap(std::size_t needed);
  static std::vector<std::size_t> lineStartsIn(std::string_view bytes, std::size_t base);

  std::vector<char> data_;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_ = 0;
  LineIndex lines_;
  std::uint64_t version_ = 0;
};

}  // namespace tv
