#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/editor/text_colouring.h"

namespace tv {

// The names shown as operators: upper case, as the reader makes a symbol's
// name (any case in the source, cut to 16 characters).
class LispNames {
 public:
  explicit LispNames(const std::vector<std::string_view>& names);
  // `name` as the reader would name it: already upper case and cut.
  bool Contains(std::string_view name) const;

  static constexpr std::size_t kNameLimit = 16;

 private:
  std::vector<std::string> names_;  // sorted
  std::size_t longest_ = 0;
};

// What the reader carries from one line into the next.
struct LispLexState {
  std::uint32_t depth = 0;    // parentheses open
  bool inString = false;      // inside a string
  bool skipNonBlank = false;  // a comment inside a list (or after a quote mark) ended the line:
                              // the next character that is not blank is thrown away
  friend bool operator==(const LispLexState&, const LispLexState&) = default;
};

// Reads one line (without its line break) as the Lisp reader reads it,
// starting in `state`, and returns the state at the next line's start. With
// `classes` (room for line.size() entries) it also gives each byte its class.
//
// It follows the reader where the reader is surprising: the character right
// after a string, number or symbol is thrown away (at top level always, in a
// list unless it is a parenthesis), so "1+" is the number 1 and "A;B" is not
// a comment; a string's first character is always text, so "" opens a
// string; digits and full stops make a number ("-5", ".5", but "+5" and "-A"
// are symbols); the quote mark quotes whatever follows it directly.
LispLexState LexLispLine(std::string_view line, LispLexState state, const LispNames& names, TextClass* classes);

}  // namespace tv
