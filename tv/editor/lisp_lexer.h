#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/editor/text_colouring.h"

namespace tv {

// The reader's classes of characters, as its user knows them: blanks (a line
// feed always counts as one), digits, letters, signs.
struct LispCharClasses {
  bool (*blank)(unsigned char);
  bool (*digit)(unsigned char);
  bool (*letter)(unsigned char);
  bool (*sign)(unsigned char);
};

// What the colouring knows of the language: the character classes, and the
// names shown as operators, upper case as the reader makes a symbol's name
// (any case in the source, cut to 16 characters).
class LispSyntax {
 public:
  LispSyntax(const std::vector<std::string_view>& names, const LispCharClasses& classes);
  // `name` as the reader would name it: already upper case and cut.
  bool IsOperator(std::string_view name) const;
  bool IsBlank(unsigned char c) const { return (chars_[c] & kBlank) != 0; }
  bool IsDigit(unsigned char c) const { return (chars_[c] & kDigit) != 0; }
  bool StartsSymbol(unsigned char c) const { return (chars_[c] & (kLetter | kSign)) != 0; }
  bool InSymbol(unsigned char c) const { return (chars_[c] & (kLetter | kSign | kDigit)) != 0; }

  static constexpr std::size_t kNameLimit = 16;

 private:
  static constexpr std::uint8_t kBlank = 1, kDigit = 2, kLetter = 4, kSign = 8;
  std::array<std::uint8_t, 256> chars_{};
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
LispLexState LexLispLine(std::string_view line, LispLexState state, const LispSyntax& syntax, TextClass* classes);

}  // namespace tv
