/*
 * Checks one help topic against a fixed set of rules and aborts the process at the first one
 * broken, printing the rule and an index. CheckTopic goes through the text, then the cross
 * references, and lays the topic out last, so LayoutTopic gets only references already found to
 * lie inside their paragraphs. No state is kept between calls.
 */
#include "help_checks.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "help_layout.h"

namespace krelvane::fuzz {

namespace {

[[noreturn]] void Fail(const char* what, std::size_t where) {
  std::fprintf(stderr, "help fuzz check: %s (at %zu)\n", what, where);
  std::abort();
}

// The title is reported as position 0, the same number as the first paragraph.
void CheckText(const std::string& text, bool newlines_allowed, std::size_t where) {
  for (unsigned char c : text) {
    if (c == '\n' && newlines_allowed) continue;
    if (c < 0x20 || c > 0x7e) Fail("text that is not printable ASCII", where);
  }
}

void CheckLayout(const THelpTopic& topic, int width) {
  const std::vector<THelpLine> lines = LayoutTopic(topic, width);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const THelpLine& line = lines[i];
    if (line.text.size() > static_cast<std::size_t>(width)) Fail("a line wider than the view", i);
    for (const THelpSpan& span : line.spans) {
      // The sign tests come first because column -1 with length 3 would sum to 2 and pass on a
      // two-character line.
      if (span.column < 0 || span.length < 1 ||
          static_cast<std::size_t>(span.column + span.length) > line.text.size()) {
        Fail("a highlighted span outside its line", i);
      }
      if (span.crossRef < 0 || static_cast<std::size_t>(span.crossRef) >= topic.crossRefs.size()) {
        Fail("a span naming no cross reference", i);
      }
    }
  }
}

}  // namespace

void CheckTopic(const THelpTopic& topic) {
  CheckText(topic.title, false, 0);
  for (std::size_t i = 0; i < topic.paragraphs.size(); ++i) {
    CheckText(topic.paragraphs[i].text, !topic.paragraphs[i].wrap, i);
  }
  for (std::size_t i = 0; i < topic.crossRefs.size(); ++i) {
    const THelpCrossRef& ref = topic.crossRefs[i];
    // Must precede the text length check, which indexes paragraphs with this value.
    if (ref.paragraph >= topic.paragraphs.size()) Fail("a cross reference past the paragraphs", i);
    if (ref.length < 1) Fail("an empty cross reference", i);
    if (std::size_t{ref.offset} + ref.length > topic.paragraphs[ref.paragraph].text.size()) {
      Fail("a cross reference past its paragraph's text", i);
    }
    if (i > 0) {
      const THelpCrossRef& prev = topic.crossRefs[i - 1];
      // Comparing neighbours is enough to order the whole list. After offset 4, length 3, the next
      // reference in that paragraph may start at 7 but not at 6.
      const bool after = ref.paragraph > prev.paragraph ||
                         (ref.paragraph == prev.paragraph &&
                          ref.offset >= std::size_t{prev.offset} + prev.length);
      if (!after) Fail("cross references out of order or overlapping", i);
    }
  }
  for (int width : {1, 7, 40, 78}) CheckLayout(topic, width);
}

}  // namespace krelvane::fuzz
