/*
 * Reads clusters through the buffer's at(), so the gap stays put and no text is copied, and
 * chooses what each cluster looks like on screen.
 */
#include "tv/editor/text_chars.h"

#include <algorithm>

namespace tv {

namespace {

auto BytesOf(const TextBuffer& text) {
  return [&text](std::size_t i) { return text.at(i); };
}

}  // namespace

TextCluster charAt(const TextBuffer& text, std::size_t pos) {
  if (pos >= text.size()) return TextCluster{DecodedChar{}, 0};
  return ClusterAt(BytesOf(text), text.size(), pos);
}

std::size_t previousCharStart(const TextBuffer& text, std::size_t pos) {
  return PreviousClusterStart(BytesOf(text), std::min(pos, text.size()));
}

Glyph glyphFor(const TextCluster& c) {
  Glyph g;
  g.shown = c.shown;
  g.marks = c.marks;
  g.width = c.cells;
  const char32_t code = c.base.code;
  if (!c.base.valid || (code >= 0x80 && code < 0xA0)) {
    g.shown = kReplacementChar;
    g.special = true;
  } else if (code < 0x20) {
    // The control pictures lie in code order: 0x1B becomes U+241B.
    g.shown = 0x2400 + code;
    g.special = true;
  } else if (code == 0x7F) {
    g.shown = U'\u2421';
    g.special = true;
  } else if (c.shown == kMarkHolder && code != kMarkHolder) {
    // Here the holder stands in for a missing base; a holder really present in the text stays
    // ordinary.
    g.special = true;
  }
  return g;
}

}  // namespace tv
