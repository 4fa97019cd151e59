#include "run/top_level_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using krelvane::FormAtOrAfter;
using krelvane::FormPlace;

// `marked` is the text with '|' where the cursor stands; `form` the text of
// the form found (empty: none), `next` the text from where the cursor goes.
struct Case {
  const char* marked;
  const char* form;
  const char* next;
  bool readerError = false;
};

TEST(FormAtOrAfter, FindsTheFormAsTheReaderReadsIt) {
  const Case cases[] = {
      {"|(+ 1 2) (* 3 4)", "(+ 1 2)", "(* 3 4)"},
      {"(+ 1| 2) (* 3 4)", "(+ 1 2)", "(* 3 4)"},
      {"(+ 1 2)| (* 3 4)", "(* 3 4)", ""},
      {"(+ 1 2) (* 3| 4)", "(* 3 4)", ""},
      {"(+ 1 2) (* 3 4)|", "", ""},
      // Nested lists, across lines.
      {"(DEFUN F (X)\r\n  (IF (< X 2) X| (F (- X 1))))\r\n(F 3)", "(DEFUN F (X)\r\n  (IF (< X 2) X (F (- X 1))))",
       "(F 3)"},
      // Comments are no forms, and parentheses in them count for nothing.
      {"|; (not this)\r\n(+ 1 2)", "(+ 1 2)", ""},
      {"(A ; ) comment\r\n (B))| ; x\r\n(C)", "(C)", ""},
      // A parenthesis inside a string belongs to the string.
      {"|(CONCAT \")(\" \"x\") (C)", "(CONCAT \")(\" \"x\")", "(C)"},
      {"|\"a ; b\" (C)", "\"a ; b\"", "(C)"},
      // The quote mark belongs to its form.
      {"|'(1 2) 'X (C)", "'(1 2)", "'X (C)"},
      {"'(1 2) |'X (C)", "'X", "(C)"},
      // Empty lists and characters that start no form print nothing: skipped.
      {"|() # ( ) (C)", "(C)", ""},
      // An atom at top level ends where the reader ends it; the character that
      // ends it is thrown away, so "2X" is the number 2 and then nothing.
      {"|2X (C)", "2", "(C)"},
      {"|FOO(+ 1 2)", "FOO", "+ 1 2)"},
      // A form that is not closed runs to the end of the text.
      {"(A) |(B (C)\r\n(D)", "(B (C)\r\n(D)", "", true},
      {"|\"open (A)", "\"open (A)", "", true},
      {"|) (A)", ") (A)", "(A)", true},
      {"|", "", ""},
      {"|   \r\n  ; only a comment", "", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.marked;
    const std::size_t cursor = text.find('|');
    ASSERT_NE(cursor, std::string::npos) << c.marked;
    text.erase(cursor, 1);
    SCOPED_TRACE(c.marked);
    const std::optional<FormPlace> place = FormAtOrAfter(text, cursor);
    if (std::string(c.form).empty()) {
      EXPECT_FALSE(place.has_value());
      continue;
    }
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(text.substr(place->from, place->to - place->from), c.form);
    EXPECT_EQ(text.substr(place->next), c.next);
    EXPECT_EQ(place->readerError, c.readerError);
  }
}

// A deep list is found without running out of stack, and without error.
TEST(FormAtOrAfter, DeepNestingIsFound) {
  const std::string deep = std::string(20000, '(') + std::string(20000, ')');
  const std::optional<FormPlace> place = FormAtOrAfter(deep + " (X)", 0);
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->to, deep.size());
}

}  // namespace
