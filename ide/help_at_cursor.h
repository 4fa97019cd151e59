#pragma once
// Help at the cursor (Ctrl+F1): which help topic the text at a place asks for.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class THelpFile;

// The topic of the language index, shown for a word that has none.
inline constexpr std::string_view kLanguageIndexTitle = "Language index";

// The title of the topic for `cursor` in `text`: "Error N" on a line that
// begins "Error N:" (an error line of the output), the operator's name when
// the cursor is on or just after an operator's name (any case), else empty.
std::string HelpTitleAt(std::string_view text, std::size_t cursor);

// The context of the topic titled `title`, or nothing.
std::optional<std::uint16_t> ContextTitled(THelpFile& file, std::string_view title);
