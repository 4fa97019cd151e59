#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tv/editor/text_buffer.h"

namespace tv {

// What a byte of an editor's text is drawn as. Every class after Plain has
// its own entry in the editor's palette (TEditor documents them).
enum class TextClass : std::uint8_t {
  Plain,
  Comment,
  String,
  Number,
  Operator,
  Quote,
  Paren1,  // parentheses, by depth: the outermost pair, and so on,
  Paren2,  // the fifth pair again as the first
  Paren3,
  Paren4,
  ErrorLine,
};
constexpr int kTextClassCount = 11;
constexpr int kParenClassCount = 4;

// Decides the classes of the lines an editor draws. The editor asks only for
// the lines on screen, so an implementation that needs what came before a
// line keeps that itself (and follows the text's changes through
// TextBuffer::Version and ChangedFrom).
class TextColouring {
 public:
  virtual ~TextColouring() = default;
  // Sets `classes` to one class per byte of `line` from its start, at least
  // up to `limit` (an offset in the text: the end of what is drawn) or to the
  // line break, whichever comes first.
  virtual void ColourLine(const TextBuffer& text, std::size_t line, std::size_t limit,
                          std::vector<TextClass>& classes) = 0;
};

}  // namespace tv
