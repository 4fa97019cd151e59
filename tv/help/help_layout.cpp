/*
 * Breaks a topic's paragraphs into screen lines of a given width. LayoutTopic first spreads the
 * cross references over a per-character table, refAt, then passes text and table to the wrapping
 * or the verbatim routine. Both pick line ends by position and let MakeLine turn that stretch of
 * the table into spans, so a reference that crosses a line break needs no special handling.
 */
#include "help_layout.h"

#include <algorithm>

namespace {

// Emits text[from, to) as one line, with the spans of the cross references
// that cover any of it (refAt holds, per character, a reference index or -1).
THelpLine MakeLine(const std::string& text, const std::vector<int>& refAt, std::size_t from,
                   std::size_t to) {
  THelpLine line;
  line.text = text.substr(from, to - from);
  for (std::size_t i = from; i < to;) {
    if (refAt[i] < 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < to && refAt[j] == refAt[i]) ++j;
    // Columns count from the start of this line: with from at 10 and a reference on characters 12
    // to 15, the span is column 2, length 4.
    line.spans.push_back({static_cast<int>(i - from), static_cast<int>(j - i), refAt[i]});
    i = j;
  }
  return line;
}

void LayoutWrapped(const std::string& text, const std::vector<int>& refAt, std::size_t width,
                   std::vector<THelpLine>& out) {
  std::size_t pos = 0;
  const std::size_t n = text.size();
  while (pos < n && text[pos] == ' ') ++pos;
  if (pos == n) {
    // An empty or all-blank paragraph still takes up one line.
    out.push_back({});
    return;
  }
  while (pos < n) {
    std::size_t end = std::min(n, pos + width);
    // At width 10, "hello world foo" has 'd' at index 10, so the line ends at the blank at 5 and
    // the next one starts at 6. A blank exactly at end means the last word just fits.
    if (end < n && text[end] != ' ') {
      // Break after the last blank that fits; a word wider than the line is cut.
      std::size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > pos) end = blank;
    }
    std::size_t trimmed = end;
    while (trimmed > pos && text[trimmed - 1] == ' ') --trimmed;
    out.push_back(MakeLine(text, refAt, pos, trimmed));
    pos = end;
    while (pos < n && text[pos] == ' ') ++pos;
  }
}

void LayoutVerbatim(const std::string& text, const std::vector<int>& refAt, std::size_t width,
                    std::vector<THelpLine>& out) {
  std::size_t pos = 0;
  while (true) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) eol = text.size();
    std::size_t from = pos;
    // The body runs before the test so that empty lines survive: "a\n\nb" gives three lines.
    do {
      std::size_t to = std::min(eol, from + width);
      out.push_back(MakeLine(text, refAt, from, to));
      from = to;
    } while (from < eol);
    if (eol == text.size()) break;
    pos = eol + 1;
  }
}

}  // namespace

std::vector<THelpLine> LayoutTopic(const THelpTopic& topic, int width) {
  std::vector<THelpLine> out;
  // A width of 0 would leave both routines stuck at the same position for ever.
  const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  for (std::size_t p = 0; p < topic.paragraphs.size(); ++p) {
    const auto& para = topic.paragraphs[p];
    std::vector<int> refAt(para.text.size(), -1);
    for (std::size_t r = 0; r < topic.crossRefs.size(); ++r) {
      const auto& ref = topic.crossRefs[r];
      if (ref.paragraph != p) continue;
      std::size_t end = std::min<std::size_t>(para.text.size(), std::size_t{ref.offset} + ref.length);
      for (std::size_t i = ref.offset; i < end; ++i) refAt[i] = static_cast<int>(r);
    }
    if (p > 0) out.push_back({});
    if (para.wrap)
      LayoutWrapped(para.text, refAt, w, out);
    else
      LayoutVerbatim(para.text, refAt, w, out);
  }
  return out;
}

THelpPoint FindCrossRef(const std::vector<THelpLine>& lines, int crossRef) {
  for (std::size_t l = 0; l < lines.size(); ++l)
    for (const auto& s : lines[l].spans)
      if (s.crossRef == crossRef) return {static_cast<int>(l), s.column};
  return {};
}
