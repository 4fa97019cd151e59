// The Lisp colouring reads source as the reader does: the cases are written
// as the text and, below it, one letter per byte for its class.
#include "tv/editor/lisp_lexer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ide/colourings.h"
#include "tv/editor/lisp_colouring.h"

namespace {

using tv::TextClass;

const tv::LispSyntax& Names() {
  static const tv::LispSyntax names({"CAR", "CDR", "+", "-", "SETQ", "PRINC", "QUOTE"}, kReaderChars);
  return names;
}

// . plain, c comment, s string, n number, o operator, q quote mark,
// 1..4 parentheses by depth, E error line.
char Letter(TextClass cls) {
  switch (cls) {
    case TextClass::Plain: return '.';
    case TextClass::Comment: return 'c';
    case TextClass::String: return 's';
    case TextClass::Number: return 'n';
    case TextClass::Operator: return 'o';
    case TextClass::Quote: return 'q';
    case TextClass::Paren1: return '1';
    case TextClass::Paren2: return '2';
    case TextClass::Paren3: return '3';
    case TextClass::Paren4: return '4';
    case TextClass::ErrorLine: return 'E';
  }
  return '?';
}

// Lexes `text` line by line from the start of a text, as the letters above.
std::string Classes(const std::string& text) {
  std::string letters;
  tv::LispLexState state;
  std::size_t from = 0;
  for (;;) {
    std::size_t end = text.find('\n', from);
    std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    std::vector<TextClass> classes(line.size());
    state = tv::LexLispLine(line, state, Names(), classes.data());
    for (TextClass cls : classes) letters.push_back(Letter(cls));
    if (end == std::string::npos) return letters;
    letters.push_back('\n');
    from = end + 1;
  }
}

struct Case {
  const char* what;
  const char* text;
  const char* classes;
};

const Case kCases[] = {
    {"operator names in any case", "(car (Cdr x))", "1ooo.2ooo..21"},
    {"an operator name inside a longer symbol", "(CARS CAR-X XCAR)", "1...............1"},
    {"a quote mark inside a symbol is part of it", "(car' a'b)", "1........1"},
    {"a quote before a list", "'(car x)", "q1ooo..1"},
    {"a quote before a quote and a symbol", "''car", "qqooo"},
    {"a quote before a blank quotes nothing", "' car", "q.ooo"},
    {"numbers", "(+ 1 -5 .5 5. 1.2.3)", "1o.n.nn.nn.nn.nnnnn1"},
    {"symbols that look like numbers", "(+5 -A - A.B)", "1......o....1"},
    {"the character after a number is thrown away", "(1+ 2)", "1n..n1"},
    {"a sign after a number starts no operator", "(12-3)", "1nn.n1"},
    {"a list keeps the parenthesis after an atom", "(car(cdr))", "1ooo2ooo21"},
    {"top level throws away even a parenthesis", "car(cdr)", "ooo.ooo."},
    {"a comment", "(car x) ; (car \"s\") 1", "1ooo..1.ccccccccccccc"},
    {"a semicolon right after an atom is thrown away", "(car;cdr)", "1ooo.ooo1"},
    {"a comment inside a string is string", "(princ \"a ; b\") car", "1ooooo.sssssss1.ooo"},
    {"a string inside a comment is comment", "; \"car\"\ncar", "ccccccc\nooo"},
    {"nested quotes in a string", "\"say 'car' (x)\"", "sssssssssssssss"},
    {"a string's first character is always text", "\"\"car\" car", "ssssss.ooo"},
    {"the character after a string is thrown away", "(princ \"a\"car)", "1ooooo.sss...1"},
    {"a string across lines", "(princ \"a\n(car ;\nb\") car", "1ooooo.ss\nssssss\nss1.ooo"},
    {"a string opened at the end of a line", "(princ \"\n\"x", "1ooooo.s\ns."},
    {"parentheses by depth, the fifth pair as the first", "((((()))))", "1234114321"},
    {"depth carries across lines", "(setq x\n  (car\n   (cdr y)))", "1oooo..\n..2ooo\n...3ooo..321"},
    {"an unmatched closing parenthesis", ")car", "1ooo"},
    {"after a comment in a list the next character is thrown away", "(x ; c\n  +car)", "1..ccc\n...ooo1"},
    {"... even lines later", "(x ; c\n\n  +car)", "1..ccc\n\n...ooo1"},
    {"... but not a parenthesis", "(x ; c\n (car))", "1..ccc\n.2ooo21"},
    {"a comment at top level throws nothing away", "; c\ncar", "ccc\nooo"},
    {"a quoted comment throws the next character away", "';c\n+car", "qcc\n.ooo"},
    {"characters in no class", "(car #x {y})", "1ooo.......1"},
};

TEST(LispLexerTest, ClassesAsTheReaderReads) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Classes(c.text), c.classes) << c.text;
  }
}

// Every line of `text` as the colouring with its cache gives it (bottom up,
// then top down), against the whole text read from the top without one.
void ExpectSameAsFresh(tv::LispColouring& colouring, const tv::TextBuffer& text) {
  const tv::LispSyntax names({"CAR", "CDR"}, kReaderChars);
  std::vector<std::vector<TextClass>> want(text.LineCount());
  tv::LispLexState state;
  for (std::size_t line = 0; line < text.LineCount(); ++line) {
    const std::string bytes = text.Text(text.LineStart(line), text.LineEnd(line));
    want[line].resize(bytes.size());
    state = tv::LexLispLine(bytes, state, names, want[line].data());
  }
  std::vector<TextClass> got;
  for (std::size_t line = text.LineCount(); line-- > 0;) {
    colouring.ColourLine(text, line, text.size(), got);
    ASSERT_EQ(got, want[line]) << "line " << line << " of " << text.Text();
  }
  for (std::size_t line = 0; line < text.LineCount(); ++line) {
    // Only the first two bytes drawn: they are as in the whole line.
    colouring.ColourLine(text, line, text.LineStart(line) + 2, got);
    const std::size_t shown = std::min<std::size_t>(2, want[line].size());
    ASSERT_GE(got.size(), shown);
    ASSERT_TRUE(std::equal(want[line].begin(), want[line].begin() + static_cast<long>(shown), got.begin()))
        << "line " << line << " of " << text.Text();
    colouring.ColourLine(text, line, text.size(), got);
    ASSERT_EQ(got, want[line]) << "line " << line << " of " << text.Text();
  }
}

TEST(LispColouringTest, ReadsOnlyUpToTheLinesAskedFor) {
  auto names = std::make_shared<const tv::LispSyntax>(std::vector<std::string_view>{"CAR"}, kReaderChars);
  tv::LispColouring colouring(names);
  std::string source;
  for (int i = 0; i < 1000; ++i) source += "(car x)\n";
  tv::TextBuffer text(source);
  std::vector<TextClass> classes;
  colouring.ColourLine(text, 20, text.size(), classes);
  EXPECT_EQ(colouring.KnownLines(), 22u);  // up to the start of the line after it
  text.insert(text.LineStart(5), "x");
  EXPECT_EQ(colouring.StateAt(text, 1).depth, 0u);
  EXPECT_EQ(colouring.KnownLines(), 6u);  // kept up to the changed line
}

TEST(LispColouringTest, OfALongLineReadsWhatIsDrawn) {
  auto names = std::make_shared<const tv::LispSyntax>(std::vector<std::string_view>{"CAR"}, kReaderChars);
  tv::LispColouring colouring(names);
  // "CARS" is cut by the edge after "CA": it is still no operator.
  std::string line = "(car CARS";
  line += std::string(100000, 'x') + " \"\n(car)";
  tv::TextBuffer text(line);
  std::vector<TextClass> classes;
  colouring.ColourLine(text, 0, 7, classes);
  ASSERT_GE(classes.size(), 7u);
  EXPECT_LT(classes.size(), 100u);
  EXPECT_EQ(classes[1], TextClass::Operator);
  EXPECT_EQ(classes[5], TextClass::Plain);
  EXPECT_EQ(classes[6], TextClass::Plain);
  EXPECT_EQ(colouring.KnownLines(), 1u);
  // The next line needs the whole of this one: the string opened at its end.
  colouring.ColourLine(text, 1, text.size(), classes);
  EXPECT_EQ(classes[0], TextClass::String);
  EXPECT_EQ(classes[1], TextClass::String);
}

// The cached line starts against reading from the top, across edits that
// open and close strings and comments above what is drawn.
TEST(LispColouringTest, CachedStatesFollowEveryEdit) {
  auto names = std::make_shared<const tv::LispSyntax>(std::vector<std::string_view>{"CAR", "CDR"}, kReaderChars);
  tv::LispColouring colouring(names);
  tv::TextBuffer text("(car\n  \"a\n  (cdr x)\n  b\" ; c\n  (car y))\n(cdr z)\n");
  ExpectSameAsFresh(colouring, text);
  struct Edit {
    std::size_t line;
    const char* insert;  // at the line's start; nullptr: erase the line's first byte
  };
  const Edit edits[] = {{0, "\""}, {3, "\""}, {0, nullptr}, {2, ";"}, {1, "(\n"}, {4, nullptr},
                        {0, "x\"\n\n\""}, {6, ")"}, {2, nullptr}, {1, nullptr}};
  for (const Edit& edit : edits) {
    const std::size_t at = text.LineStart(std::min(edit.line, text.LineCount() - 1));
    if (edit.insert)
      text.insert(at, edit.insert);
    else
      text.erase(at, at + 1);
    ExpectSameAsFresh(colouring, text);
  }
  // More changes between two draws than the text keeps track of.
  for (int i = 0; i < 40; ++i) text.insert(text.size(), i % 3 == 0 ? "\"\n" : "(car\n");
  ExpectSameAsFresh(colouring, text);
  text.assign("\"\ncar\"");
  ExpectSameAsFresh(colouring, text);
}

}  // namespace
