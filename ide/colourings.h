#pragma once
// How the environment colours its editors: Lisp source by what the reader
// reads, with the language's operator names; the output window's error lines.
#include <memory>
#include <string_view>

#include "interp/reader_chars.h"
#include "tv/editor/lisp_lexer.h"
#include "tv/editor/text_colouring.h"

// The reader's character classes, for the colouring.
inline constexpr tv::LispCharClasses kReaderChars{krelvane::IsBlankChar, krelvane::IsDigitChar, krelvane::IsLetterChar,
                                                  krelvane::IsSignChar};

std::unique_ptr<tv::TextColouring> MakeSourceColouring();
std::unique_ptr<tv::TextColouring> MakeOutputColouring();

// Whether an output line is a run's error line: "Error <n>: ...".
bool IsErrorLine(std::string_view line);
