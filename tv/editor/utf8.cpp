/*
 * Decodes buffer bytes into characters, chooses how each is drawn, and encodes code points back to
 * UTF-8. charAt turns anything malformed into a one-byte invalid character, so walking forward
 * still advances over damaged text. glyphFor relies on that valid flag, and previousCharStart
 * checks its guess with charAt so that moving back agrees with moving forward.
 */
#include "tv/editor/utf8.h"

#include "tv/driver/char_width.h"

namespace tv {

namespace {

// Length of the sequence a lead byte announces, 0 for a byte that cannot lead.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, so two-byte sequences need no overlong check
  // later. Leads above 0xF4 would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Characters that take no cell of their own on a terminal (combining marks,
// zero-width spaces and joiners). Drawn alone they would merge into the
// previous cell and shift the line, so the editor shows a stand-in.
bool isZeroWidth(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF || c == 0x00AD ||
         (c >= 0xFE00 && c <= 0xFE0F);
}

}  // namespace

TextChar charAt(const TextBuffer& text, std::size_t pos) {
  TextChar result;
  if (pos >= text.size()) return result;
  unsigned char lead = text.at(pos);
  std::size_t length = sequenceLength(lead);
  // Sets up the fallback first: each early return below that finds a bad sequence hands back this
  // single byte, still marked invalid.
  result.length = 1;
  result.code = lead;
  if (length == 1) {
    result.valid = true;
    return result;
  }
  if (length == 0 || pos + length > text.size()) return result;
  // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
  // gives 2, then 0x82, then 0x20AC.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char next = text.at(pos + i);
    if ((next & 0xC0) != 0x80) return result;
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
      (code >= 0xD800 && code <= 0xDFFF))
    return result;
  result.length = length;
  result.valid = true;
  result.code = code;
  return result;
}

std::size_t previousCharStart(const TextBuffer& text, std::size_t pos) {
  if (pos == 0) return 0;
  for (std::size_t back = 1; back <= 4 && back <= pos; ++back) {
    std::size_t start = pos - back;
    unsigned char byte = text.at(start);
    if ((byte & 0xC0) != 0x80) {
      // The sequence must end exactly at `pos`. With "A" followed by a stray 0x80 and `pos` 2, the
      // "A" ends at 1, so the stray byte counts as its own character and 1 is returned.
      TextChar c = charAt(text, start);
      if (c.valid && start + c.length == pos) return start;
      break;
    }
  }
  return pos - 1;
}

Glyph glyphFor(const TextChar& c) {
  Glyph g;
  // Validity is tested first because an invalid character's code is just its byte: a lone 0xE9
  // would otherwise be drawn as U+00E9.
  if (!c.valid) {
    g.shown = U'\uFFFD';
    g.special = true;
  } else if (c.code < 0x20) {
    g.shown = 0x2400 + c.code;
    g.special = true;
  } else if (c.code == 0x7F) {
    g.shown = U'\u2421';
    g.special = true;
  } else if (c.code >= 0x80 && c.code < 0xA0) {
    g.shown = U'\uFFFD';
    g.special = true;
  } else if (isZeroWidth(c.code)) {
    g.shown = U'\u25CC';
    g.special = true;
  } else {
    g.shown = c.code;
    // Only ordinary characters ask for their width; the substitutes above keep the default of one
    // cell.
    g.width = CharCells(c.code);
  }
  return g;
}

// Writes at out[length] and moves `length` on, adding no terminator; the caller must leave room
// for up to four bytes. U+00E9 becomes C3 A9.
void appendUtf8(char32_t code, char* out, std::size_t& length) {
  if (code < 0x80) {
    out[length++] = static_cast<char>(code);
  } else if (code < 0x800) {
    out[length++] = static_cast<char>(0xC0 | (code >> 6));
    out[length++] = static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out[length++] = static_cast<char>(0xE0 | (code >> 12));
    out[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[length++] = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out[length++] = static_cast<char>(0xF0 | (code >> 18));
    out[length++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[length++] = static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace tv
