/*
 * Converts between code points and UTF-8 one character at a time; the whole-text decoder repeats
 * the single-character one and advances by the length it returns.
 */
#include <string>
#include <string_view>

#include "tv/driver/utf8.h"

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::size_t DecodeUtf8Char(std::string_view text, std::size_t at, char32_t& ch) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  // The lead's top bits give the number of continuation bytes, -1 when it cannot lead: E2 >> 4 is
  // 0xE, so 2 follow.
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  // The sign is tested first, so -1 never enters the sum. A sequence cut off by the end of the
  // text counts as malformed.
  bool ok = extra >= 0 && at + extra < text.size();
  char32_t code = ok ? (extra == 0 ? lead : lead & (0x3F >> extra)) : 0;
  for (int k = 1; ok && k <= extra; ++k) {
    unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) ok = false;
    code = (code << 6) | (next & 0x3F);
  }
  if (!ok) {
    ch = U'\uFFFD';
    // One byte only, so decoding resumes at the very next byte.
    return 1;
  }
  ch = code;
  return static_cast<std::size_t>(extra) + 1;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t ch = 0;
    i += DecodeUtf8Char(text, i, ch);
    out += ch;
  }
  return out;
}
