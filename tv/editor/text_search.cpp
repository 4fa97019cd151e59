/*
 * Finds a byte string in a text buffer by scanning forward, optionally ignoring ASCII case and
 * testing word boundaries. FindText rejects needles that cannot fit, then asks a Scanner for one
 * candidate after another. A candidate that fails the word test is skipped and the scan resumes
 * one byte later.
 */
#include "tv/editor/text_search.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace tv {

namespace {

unsigned char FoldCase(unsigned char byte) { return (byte >= 'A' && byte <= 'Z') ? byte + ('a' - 'A') : byte; }

bool MatchesAt(const TextBuffer& text, std::size_t at, std::string_view needle, bool caseSensitive) {
  if (at + needle.size() > text.size()) return false;
  for (std::size_t i = 0; i < needle.size(); ++i) {
    unsigned char a = text.at(at + i);
    unsigned char b = static_cast<unsigned char>(needle[i]);
    if (caseSensitive ? a != b : FoldCase(a) != FoldCase(b)) return false;
  }
  return true;
}

// Scans the text forward for matches without moving the buffer's gap (a
// replace-all alternates edits and searches, and moving the gap to the end for
// each search would make it quadratic). A candidate is compared in full only
// when its first byte matches.
class Scanner {
 public:
  // The needle must not be empty, since its first byte is read here. Buffer and needle are
  // referenced, not copied, so both must outlive the scanner.
  Scanner(const TextBuffer& text, std::string_view needle, bool caseSensitive)
      : text_(text), needle_(needle), caseSensitive_(caseSensitive) {
    unsigned char first = static_cast<unsigned char>(needle[0]);
    lower_ = FoldCase(first);
    // Both cases of the first byte are worked out once, so the scan can compare raw bytes without
    // folding each one.
    upper_ = (lower_ >= 'a' && lower_ <= 'z') ? static_cast<unsigned char>(lower_ - ('a' - 'A')) : lower_;
    if (caseSensitive_) lower_ = upper_ = first;
  }

  std::optional<std::size_t> Next(std::size_t from) const {
    // The last start that leaves room for the needle: 2 for 3 bytes in a text of 5. A longer
    // needle would make this unsigned subtraction wrap.
    std::size_t last = text_.size() - needle_.size();  // caller ensures needle fits
    for (std::size_t pos = from; pos <= last; ++pos) {
      unsigned char byte = text_.at(pos);
      if (byte != lower_ && byte != upper_) continue;
      if (MatchesAt(text_, pos, needle_, caseSensitive_)) return pos;
    }
    return std::nullopt;
  }

 private:
  const TextBuffer& text_;
  std::string_view needle_;
  bool caseSensitive_;
  unsigned char lower_ = 0;
  unsigned char upper_ = 0;
};

}  // namespace

bool IsWordByte(unsigned char byte) {
  if (byte >= 0x80) return true;
  if (byte <= ' ' || byte == 0x7F) return false;
  // strchr would also find the terminating zero, but a zero byte has already been turned away
  // above.
  return std::strchr("()'\";", byte) == nullptr;
}

bool IsWholeWord(const TextBuffer& text, std::size_t at, std::size_t length) {
  if (length == 0) return false;
  if (IsWordByte(text.at(at)) && at > 0 && IsWordByte(text.at(at - 1))) return false;
  std::size_t end = at + length;
  if (IsWordByte(text.at(end - 1)) && end < text.size() && IsWordByte(text.at(end))) return false;
  return true;
}

std::optional<std::size_t> FindText(const TextBuffer& text, std::string_view needle, std::size_t from,
                                    std::uint16_t options) {
  if (needle.empty() || needle.size() > text.size()) return std::nullopt;
  Scanner scanner(text, needle, (options & efCaseSensitive) != 0);
  for (std::size_t pos = from; pos + needle.size() <= text.size(); ++pos) {
    std::optional<std::size_t> hit = scanner.Next(pos);
    if (!hit) return std::nullopt;
    if (!(options & efWholeWordsOnly) || IsWholeWord(text, *hit, needle.size())) return hit;
    // Together with the loop's increment this resumes one byte after the rejected match. A
    // whole-word search for "foo" in "xfoo foo" rejects 1, resumes at 2 and returns 5.
    pos = *hit;
  }
  return std::nullopt;
}

}  // namespace tv
