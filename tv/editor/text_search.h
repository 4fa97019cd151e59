#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tv/editor/text_buffer.h"

// Search options of the editors, one bit per check box of the Find and
// Replace dialogs.
inline constexpr std::uint16_t efCaseSensitive = 0x0001;
inline constexpr std::uint16_t efWholeWordsOnly = 0x0002;
inline constexpr std::uint16_t efPromptOnReplace = 0x0004;
inline constexpr std::uint16_t efReplaceAll = 0x0008;
// Set by the editor itself while a search is part of a replace.
inline constexpr std::uint16_t efDoReplace = 0x0010;
// Editor flag: keep the previous contents of a saved file as name.bak.
inline constexpr std::uint16_t efBackupFiles = 0x0100;

namespace tv {

// Word characters are the ones that can make up a symbol of the language:
// everything but blanks, line breaks, other control bytes and the reader's
// delimiters ( ) ' " ;. So "whole words" and double clicks see `my-var` or
// `1+` as one word, as the Lisp reader does. Bytes >= 0x80 (UTF-8 letters and
// the like) are word characters.
bool IsWordByte(unsigned char byte);

// The first match of `needle` that starts at or after `from`, or nothing.
// Without efCaseSensitive, ASCII letters match either case. With
// efWholeWordsOnly, a match whose first (last) byte is a word character must
// not have a word character just before (after) it.
std::optional<std::size_t> FindText(const TextBuffer& text, std::string_view needle, std::size_t from,
                                    std::uint16_t options);

// Whether the match [at, at + length) passes the whole-words test.
bool IsWholeWord(const TextBuffer& text, std::size_t at, std::size_t length);

}  // namespace tv
