#include "tv/editor/lisp_lexer.h"

#include <algorithm>

namespace tv {

namespace {

TextClass ParenClass(std::uint32_t depth) {
  return static_cast<TextClass>(static_cast<int>(TextClass::Paren1) + static_cast<int>(depth % kParenClassCount));
}

void Mark(TextClass* classes, std::size_t from, std::size_t to, TextClass cls) {
  if (classes) std::fill(classes + from, classes + to, cls);
}

}  // namespace

LispSyntax::LispSyntax(const std::vector<std::string_view>& names, const LispCharClasses& classes) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<unsigned char>(code);
    chars_[c] = static_cast<std::uint8_t>((classes.blank(c) || c == '\n' ? kBlank : 0) | (classes.digit(c) ? kDigit : 0) |
                                          (classes.letter(c) ? kLetter : 0) | (classes.sign(c) ? kSign : 0));
  }
  for (std::string_view name : names) {
    names_.emplace_back(name);
    longest_ = std::max(longest_, name.size());
  }
  std::sort(names_.begin(), names_.end());
}

bool LispSyntax::IsOperator(std::string_view name) const {
  if (name.size() > longest_) return false;
  auto it = std::lower_bound(names_.begin(), names_.end(), name,
                             [](const std::string& a, std::string_view b) { return std::string_view(a) < b; });
  return it != names_.end() && *it == name;
}

LispLexState LexLispLine(std::string_view line, LispLexState state, const LispSyntax& syntax, TextClass* classes) {
  const std::size_t n = line.size();
  auto at = [&](std::size_t i) { return i < n ? static_cast<unsigned char>(line[i]) : '\n'; };
  bool stringFirst = false;  // the string just opened: this byte is text whatever it is
  bool afterAtom = false;    // an atom just ended: this byte is thrown away
  bool quoted = false;       // a quote mark waits for its form
  char name[LispSyntax::kNameLimit];
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = at(i);
    if (state.inString) {
      Mark(classes, i, i + 1, TextClass::String);
      if (!stringFirst && c == '"') {
        state.inString = false;
        afterAtom = true;
      }
      stringFirst = false;
      ++i;
      continue;
    }
    // What an atom or a comment leaves behind: thrown away, except that a
    // list keeps the parenthesis that follows.
    const bool keptParen = state.depth > 0 && (c == '(' || c == ')');
    if (afterAtom || (state.skipNonBlank && !syntax.IsBlank(c))) {
      const bool thrown = !keptParen;
      afterAtom = false;
      if (!syntax.IsBlank(c)) state.skipNonBlank = false;
      if (thrown) {
        Mark(classes, i, i + 1, TextClass::Plain);
        ++i;
        continue;
      }
    }
    if (syntax.IsBlank(c)) {
      quoted = false;  // a quote mark before a blank quotes nothing
      Mark(classes, i, i + 1, TextClass::Plain);
      ++i;
      continue;
    }
    switch (c) {
      case '(':
        Mark(classes, i, i + 1, ParenClass(state.depth));
        ++state.depth;
        quoted = false;
        ++i;
        continue;
      case ')':
        if (state.depth > 0) --state.depth;
        Mark(classes, i, i + 1, ParenClass(state.depth));
        quoted = false;
        ++i;
        continue;
      case '\'':
        Mark(classes, i, i + 1, TextClass::Quote);
        quoted = true;
        ++i;
        continue;
      case ';':
        Mark(classes, i, n, TextClass::Comment);
        // The reader then stands on the next line's first form; a list (or
        // the quote that held the comment) throws that character away.
        state.skipNonBlank = state.depth > 0 || quoted;
        return state;
      case '"':
        Mark(classes, i, i + 1, TextClass::String);
        state.inString = true;
        stringFirst = true;
        quoted = false;
        ++i;
        continue;
      default:
        break;
    }
    quoted = false;
    std::size_t end = i + 1;
    if (syntax.IsDigit(c) || (c == '-' && syntax.IsDigit(at(i + 1)))) {
      while (end < n && syntax.IsDigit(at(end))) ++end;
      Mark(classes, i, end, TextClass::Number);
      afterAtom = true;
    } else if (syntax.StartsSymbol(c)) {
      while (end < n && syntax.InSymbol(at(end))) ++end;
      if (classes) {
        std::size_t length = 0;
        for (std::size_t k = i; k < end && length < LispSyntax::kNameLimit; ++k) {
          unsigned char ch = at(k);
          if (ch >= 'a' && ch <= 'z') ch = static_cast<unsigned char>(ch - 'a' + 'A');
          name[length++] = static_cast<char>(ch);
        }
        Mark(classes, i, end, syntax.IsOperator({name, length}) ? TextClass::Operator : TextClass::Plain);
      }
      afterAtom = true;
    } else {
      Mark(classes, i, end, TextClass::Plain);  // a character that starts nothing
    }
    i = end;
  }
  // The line break: a blank, and the first character of a string that
  // opened just before it. A quote mark before it quotes nothing.
  return state;
}

}  // namespace tv
