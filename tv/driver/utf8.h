#pragma once

#include <string>
#include <string_view>

// Appends the UTF-8 form of one character (invalid ones as U+FFFD).
void AppendUtf8(std::string& out, char32_t ch);
// Decodes UTF-8; each malformed byte becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
