#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Appends the UTF-8 form of one character (invalid ones as U+FFFD).
void AppendUtf8(std::string& out, char32_t ch);
// Decodes the character that starts at byte `at` (< text.size()) into `ch`
// and returns its length in bytes; a malformed byte is one U+FFFD, length 1.
std::size_t DecodeUtf8Char(std::string_view text, std::size_t at, char32_t& ch);
// Decodes UTF-8; each malformed byte becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
