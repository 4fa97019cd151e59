/*
 * Keeps the offset at which each line starts, so that edits need not rewrite all later entries.
 * Entries after stepLine_ are stored without the pending stepDelta_, which Start adds on reading.
 * Methods that change the table first move that boundary to the place of the edit, so edits close
 * together touch few entries.
 */
#include "tv/editor/line_index.h"

#include <algorithm>

namespace tv {

LineIndex::LineIndex() : starts_{0} {}

std::size_t LineIndex::Start(std::size_t line) const {
  std::size_t value = starts_[line];
  if (line > stepLine_) value = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(value) + stepDelta_);
  return value;
}

// Binary search for the last line starting at or before pos: with starts 0, 10, 20, pos 10 gives 1
// and pos 99 gives 2.
std::size_t LineIndex::LineOf(std::size_t pos) const {
  std::size_t low = 0;
  std::size_t high = starts_.size();  // answer lies in [low, high)
  while (high - low > 1) {
    std::size_t mid = low + (high - low) / 2;
    if (Start(mid) <= pos)
      low = mid;
    else
      high = mid;
  }
  return low;
}

// Moves the step boundary to `line`, keeping every start's value unchanged.
void LineIndex::ApplyStepUpTo(std::size_t line) {
  if (stepDelta_ == 0) {
    stepLine_ = line;
    return;
  }
  std::size_t last = std::min(line, starts_.size() - 1);
  if (line > stepLine_) {
    for (std::size_t i = stepLine_ + 1; i <= last; ++i)
      starts_[i] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(starts_[i]) + stepDelta_);
  } else {
    // Moving back, these entries fall under the pending delta again, so it is taken out of them.
    for (std::size_t i = line + 1; i <= stepLine_ && i < starts_.size(); ++i)
      starts_[i] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(starts_[i]) - stepDelta_);
  }
  stepLine_ = line;
  if (stepLine_ + 1 >= starts_.size()) stepDelta_ = 0;
}

// With starts 0, 10, 20, ShiftAfter(0, 5) stores only the delta; Start(1) then gives 15.
void LineIndex::ShiftAfter(std::size_t line, std::ptrdiff_t delta) {
  ApplyStepUpTo(line);
  stepDelta_ += delta;
  if (stepLine_ + 1 >= starts_.size()) stepDelta_ = 0;
}

void LineIndex::InsertAfter(std::size_t line, std::vector<std::size_t> starts) {
  if (starts.empty()) return;
  ApplyStepUpTo(line);
  // The new entries land behind the boundary: with a delta of 5, a start of 25 is stored as 20.
  for (std::size_t& value : starts) value = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(value) - stepDelta_);
  starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(line + 1), starts.begin(), starts.end());
}

void LineIndex::RemoveLines(std::size_t first, std::size_t last) {
  if (first == 0) first = 1;
  if (first > last || first >= starts_.size()) return;
  ApplyStepUpTo(first - 1);
  starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(first),
                starts_.begin() + static_cast<std::ptrdiff_t>(last + 1));
  if (stepLine_ + 1 >= starts_.size()) stepDelta_ = 0;
}

void LineIndex::ReserveExtra(std::size_t extra) { starts_.reserve(starts_.size() + extra); }

void LineIndex::Reset(const std::vector<std::size_t>& starts) {
  starts_ = starts;
  if (starts_.empty() || starts_[0] != 0) starts_.insert(starts_.begin(), 0);
  stepLine_ = 0;
  stepDelta_ = 0;
}

}  // namespace tv
