#pragma once

#include <cstddef>
#include <vector>

namespace tv {

// The start offset of every line of a text, kept sorted so that the line of a
// position is a binary search away.
//
// An edit shifts the starts of all lines after it. Rewriting them all on every
// keystroke would cost a pass over a large file's whole index, so the shift is
// applied lazily: entries with an index above `stepLine_` still lack
// `stepDelta_`. A run of edits near one place only moves that boundary a
// little, so typing and sequential replacements stay cheap.
//
// Invariants: line 0 starts at 0; starts are strictly increasing once the
// pending delta is added; there is always at least one line.
class LineIndex {
 public:
  LineIndex();

  std::size_t Count() const { return starts_.size(); }
  std::size_t Start(std::size_t line) const;
  // The line holding `pos` (the last line whose start is <= pos).
  std::size_t LineOf(std::size_t pos) const;

  // Shift the starts of every line after `line` by `delta` bytes.
  void ShiftAfter(std::size_t line, std::ptrdiff_t delta);
  // Insert lines starting at the given (absolute, increasing) offsets right
  // after `line`. Call ShiftAfter(line, ...) first for the text the new
  // lines belong to.
  void InsertAfter(std::size_t line, std::vector<std::size_t> starts);
  // Remove lines first..last (inclusive); line 0 is never removed.
  void RemoveLines(std::size_t first, std::size_t last);
  // Make room so that inserting `extra` lines cannot fail for lack of memory.
  void ReserveExtra(std::size_t extra);
  void Reset(const std::vector<std::size_t>& starts);

 private:
  void ApplyStepUpTo(std::size_t line);

  std::vector<std::size_t> starts_;
  std::size_t stepLine_ = 0;
  std::ptrdiff_t stepDelta_ = 0;
};

}  // namespace tv
