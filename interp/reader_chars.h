// The reader's classes of characters (8-bit codes).
#pragma once

namespace krelvane {

// Space, tab, NUL and carriage return; a line feed is a blank too, except
// where the text has ended.
constexpr bool IsBlankChar(unsigned char c) { return c == ' ' || c == '\t' || c == '\0' || c == '\r'; }
// "0" to "9" and the full stop.
constexpr bool IsDigitChar(unsigned char c) { return (c >= '0' && c <= '9') || c == '.'; }
// Codes 65 to 122: the letters, and [ \ ] ^ _ ` between them.
constexpr bool IsLetterChar(unsigned char c) { return c >= 65 && c <= 122; }
constexpr bool IsSignChar(unsigned char c) {
  switch (c) {
    case '!': case '$': case '%': case '&': case '\'': case '*': case '+': case '-':
    case '/': case '<': case '=': case '>': case '@': case '^': case '~':
      return true;
    default:
      return false;
  }
}
constexpr bool IsSymbolChar(unsigned char c) { return IsLetterChar(c) || IsSignChar(c) || IsDigitChar(c); }

}  // namespace krelvane
