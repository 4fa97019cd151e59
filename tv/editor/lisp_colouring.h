#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/editor/lisp_lexer.h"
#include "tv/editor/text_colouring.h"

namespace tv {

// Colours Lisp source as the reader reads it (see LexLispLine), from the
// start of the text.
//
// The reader's state at each line start is cached: lines are read only up to
// the last line asked for, and a change drops the states from its line on,
// so drawing a screenful reads what is on it and what nobody read before. Of
// a line longer than the screen it reads only what is drawn, and the whole
// line only when the next line's start is wanted.
class LispColouring : public TextColouring {
 public:
  explicit LispColouring(std::shared_ptr<const LispSyntax> syntax);
  void ColourLine(const TextBuffer& text, std::size_t line, std::size_t limit,
                  std::vector<TextClass>& classes) override;

  // The state at the start of `line` (reading up to it as needed).
  LispLexState StateAt(const TextBuffer& text, std::size_t line);
  // How many line starts are known (for tests: reading stays lazy).
  std::size_t KnownLines() const { return starts_.size(); }

 private:
  void Follow(const TextBuffer& text);
  // The bytes of `line` from its start up to `end` (at most its break).
  std::string_view LineBytes(const TextBuffer& text, std::size_t line, std::size_t end);

  std::shared_ptr<const LispSyntax> syntax_;
  std::vector<LispLexState> starts_{LispLexState{}};  // starts_[i]: at the start of line i
  std::uint64_t version_ = 0;
  std::string scratch_;
};

}  // namespace tv
