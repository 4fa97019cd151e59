/*
 * Keeps the text's bytes, the line index and the change log in step. An insertion or erasure moves
 * the gap to the edit, changes the gap's bounds, then corrects the line starts and records the
 * offset, from which ChangedFrom tells caches how much still holds. Positions are text offsets;
 * one at or past gapStart_ needs GapLength() added to index data_.
 */
#include "tv/editor/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace tv {

std::string TextBuffer::Text(std::size_t from, std::size_t to) const {
  to = std::min(to, size());
  if (from >= to) return {};
  std::string out;
  out.reserve(to - from);
  if (from < gapStart_) out.append(&data_[from], std::min(to, gapStart_) - from);
  if (to > gapStart_) {
    std::size_t begin = std::max(from, gapStart_);
    // With gapStart_ 3 and a gap of 5, Text(1, 6) takes 2 bytes from data_[1] and 3 from data_[8].
    out.append(&data_[begin + GapLength()], to - begin);
  }
  return out;
}

std::string_view TextBuffer::Contiguous() {
  MoveGapTo(size());
  return {data_.data(), gapStart_};
}

void TextBuffer::assign(std::string_view text) {
  std::vector<std::size_t> starts = LineStartsIn(text, 0);
  std::vector<char> data(text.begin(), text.end());
  starts.insert(starts.begin(), 0);
  lines_.Reset(starts);
  data_ = std::move(data);
  gapStart_ = gapEnd_ = data_.size();
  noteChange(0);
}

std::vector<std::size_t> TextBuffer::LineStartsIn(std::string_view bytes, std::size_t base) {
  std::vector<std::size_t> starts;
  const char* begin = bytes.data();
  const char* end = begin + bytes.size();
  for (const char* p = begin; p < end;) {
    const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    if (!hit) break;
    p = static_cast<const char*>(hit) + 1;
    // For "a\nb\n" with base 10 the starts are 12 and 14, the last one just past the final byte.
    starts.push_back(base + static_cast<std::size_t>(p - begin));
  }
  return starts;
}

void TextBuffer::MoveGapTo(std::size_t pos) {
  if (pos == gapStart_) return;
  std::size_t gap = GapLength();
  if (pos < gapStart_) {
    // The ranges overlap when the gap moves further than its own length, hence memmove.
    std::memmove(&data_[pos + gap], &data_[pos], gapStart_ - pos);
  } else {
    std::memmove(&data_[gapStart_], &data_[gapEnd_], pos - gapStart_);
  }
  gapStart_ = pos;
  gapEnd_ = pos + gap;
}

void TextBuffer::EnsureGap(std::size_t needed) {
  if (GapLength() >= needed) return;
  std::size_t used = size();
  // Growing by half the text keeps repeated insertions cheap: 1000 bytes needing 10 more get a gap
  // of 756.
  std::size_t newGap = std::max<std::size_t>(needed, used / 2 + 256);
  std::vector<char> grown(used + newGap);
  std::copy(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(gapStart_), grown.begin());
  std::copy(data_.begin() + static_cast<std::ptrdiff_t>(gapEnd_), data_.end(),
            grown.begin() + static_cast<std::ptrdiff_t>(gapStart_ + newGap));
  data_ = std::move(grown);
  gapEnd_ = gapStart_ + newGap;
}

void TextBuffer::insert(std::size_t pos, std::string_view bytes) {
  if (bytes.empty()) return;
  pos = std::min(pos, size());
  std::vector<std::size_t> starts = LineStartsIn(bytes, pos);
  lines_.ReserveExtra(starts.size());
  EnsureGap(bytes.size());
  // Nothing below allocates.
  MoveGapTo(pos);
  std::memcpy(&data_[gapStart_], bytes.data(), bytes.size());
  gapStart_ += bytes.size();
  std::size_t line = lines_.LineOf(pos);
  lines_.ShiftAfter(line, static_cast<std::ptrdiff_t>(bytes.size()));
  lines_.InsertAfter(line, std::move(starts));
  noteChange(pos);
}

void TextBuffer::erase(std::size_t from, std::size_t to) {
  to = std::min(to, size());
  if (from >= to) return;
  std::size_t first = lines_.LineOf(from);
  // Lines first + 1 to last start in (from, to], so the break before each is erased and they join
  // `first`. If both ends share a line, that range is empty.
  std::size_t last = lines_.LineOf(to);
  MoveGapTo(from);
  gapEnd_ += to - from;
  lines_.ShiftAfter(first, -static_cast<std::ptrdiff_t>(to - from));
  lines_.RemoveLines(first + 1, last);
  noteChange(from);
}

void TextBuffer::noteChange(std::size_t pos) {
  ++version_;
  changes_[version_ % kChangeLog] = pos;
}

std::size_t TextBuffer::ChangedFrom(std::uint64_t since) const {
  if (since >= version_) return std::string::npos;
  // The log is a ring, so older entries are overwritten and the whole text must count as changed.
  if (version_ - since > kChangeLog) return 0;
  std::size_t lowest = std::string::npos;
  for (std::uint64_t v = since + 1; v <= version_; ++v) lowest = std::min(lowest, changes_[v % kChangeLog]);
  return lowest;
}

std::size_t TextBuffer::LineNext(std::size_t line) const {
  return line + 1 < LineCount() ? LineStart(line + 1) : size();
}

std::size_t TextBuffer::LineEnd(std::size_t line) const {
  std::size_t next = LineNext(line);
  std::size_t begin = LineStart(line);
  // The last line may have no break, and a CR without an LF stays in the line.
  if (next > begin && at(next - 1) == '\n') {
    --next;
    if (next > begin && at(next - 1) == '\r') --next;
  }
  return next;
}

}  // namespace tv
