/*
 * Finds and compares the letter marked by tildes, working on bytes and on ASCII letters only.
 */
#include "tv/widgets/hot_key.h"

#include <cctype>

std::string StripTildes(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (char c : text)
    if (c != '~') plain += c;
  return plain;
}

char HotKey(std::string_view text) {
  auto tilde = text.find('~');
  if (tilde == std::string_view::npos || tilde + 1 >= text.size()) return 0;
  unsigned char c = static_cast<unsigned char>(text[tilde + 1]);
  // A byte from 0x80 up is just a part of a UTF-8 character, so it cannot serve as a letter; "~~"
  // marks none either.
  if (c == '~' || c >= 0x80) return 0;
  return static_cast<char>(std::toupper(c));
}

bool MatchesHotKey(std::string_view text, char typed) {
  char key = HotKey(text);
  unsigned char t = static_cast<unsigned char>(typed);
  return key != 0 && t < 0x80 && key == static_cast<char>(std::toupper(t));
}
