/*
 * Feeds short help sources to ParseHelpSource and CompileHelp in memory and checks the messages,
 * context numbers, link offsets and examples that come out. Both steps share one HelpSource:
 * parsing fills it and compiling reads it, so the parse must come first. Tests that expect success
 * assert the compiled result before they look inside it.
 */
#include <gtest/gtest.h>

#include "help_source.h"

namespace {

// Returns the messages recorded by both steps, in their order. The check inside holds every caller
// to one rule: CompileHelp gives a result exactly when source.errors is empty.
std::vector<std::string> Errors(const std::string& text) {
  HelpSource source;
  ParseHelpSource("x.txt", text, source);
  auto compiled = CompileHelp(source);
  std::vector<std::string> out;
  for (const auto& e : source.errors) out.push_back(e.str());
  EXPECT_EQ(compiled.has_value(), out.empty());
  return out;
}

// The number in a message is that of the line at fault: the reference itself when its target is
// undefined, but the opening .topic or .example when something is lacking after it. 70000 is
// refused because a context has 16 bits and ends at 65535.
TEST(HelpCompiler, SourceErrorsNameFileAndLine) {
  struct Case {
    std::string source;
    const char* error;
  } cases[] = {
      {".topic a=1 A\nsee {b}\n", "x.txt:2: error: undefined cross reference b"},
      {".topic a=1 A\nx\n.topic b=1 B\ny\n", "x.txt:3: error: duplicate context 1: b and a (at x.txt:1)"},
      {".topic a A\nx\n.topic a B\ny\n", "x.txt:3: error: duplicate topic name a (first at x.txt:1)"},
      {".topic a A\nsee {b\n", "x.txt:2: error: cross reference is not closed by '}'"},
      {".topic a A\nsee {x|}\n", "x.txt:2: error: bad cross reference target ''"},
      {".topic a=70000 A\nx\n", "x.txt:1: error: bad context number '70000'"},
      {".topic a\nx\n", "x.txt:1: error: topic a has no title"},
      {".topic 9a A\nx\n", "x.txt:1: error: bad topic name '9a'"},
      {"stray\n.topic a A\nx\n", "x.txt:1: error: text before the first .topic"},
      {".topic a A\nx\n.bogus\n", "x.txt:3: error: unknown directive '.bogus'"},
      {".topic a A\n", "x.txt:1: error: topic a has no text"},
      {".topic a A\n.example\n(+ 1 2)\n", "x.txt:2: error: example is not closed by .end"},
      {".topic a A\n.example\n=> 3\n.end\n", "x.txt:3: error: result without a form before it"},
      {".topic a A\n.example\n(+ 1 2)\n.end\n", "x.txt:2: error: example ends with a form without a result"},
      {".topic a A\nnon \xc3\xa9 ascii\n", "x.txt:2: error: text holds a character other than printable ASCII"},
      {".topic a A\n| " + std::string(71, 'x') + "\n",
       "x.txt:2: error: verbatim line wider than 70 characters"},
  };
  for (const auto& c : cases) {
    auto errors = Errors(c.source);
    // Stops before errors[0] would read an empty list. Only the first message is compared, so a
    // source may raise more.
    ASSERT_FALSE(errors.empty()) << c.source;
    EXPECT_EQ(errors[0], c.error) << c.source;
  }
}

// The three are the undefined b, the undefined c on the same line, and context 5 claimed by both d
// and e.
TEST(HelpCompiler, EveryErrorIsReportedNotOnlyTheFirst) {
  auto errors = Errors(".topic a A\nsee {b} and {c}\n.topic d=5 D\nx\n.topic e=5 E\ny\n");
  EXPECT_EQ(errors.size(), 3u);
}

TEST(HelpCompiler, AutomaticContextsSkipTakenNumbers) {
  HelpSource source;
  ParseHelpSource("x.txt", ".topic a A\nx\n.topic b=0x1000 B\ny\n.topic c C\nz\n", source);
  auto compiled = CompileHelp(source);
  ASSERT_TRUE(compiled);
  // b claims 0x1000, the first automatic number, so a gets the next one although it stands earlier
  // in the source. Explicit numbers must therefore be known before automatic ones are handed out.
  EXPECT_EQ(compiled->contextOf.at("a"), kFirstAutoContext + 1);
  EXPECT_EQ(compiled->contextOf.at("b"), kFirstAutoContext);
  EXPECT_EQ(compiled->contextOf.at("c"), kFirstAutoContext + 2);
}

// A {NAME} link shows the target's title; the links after it in the same
// paragraph must move along with the inserted text.
TEST(HelpCompiler, TitleLinksShiftLaterLinks) {
  HelpSource source;
  ParseHelpSource("x.txt", ".topic a=1 A\n{b} then {here|c} and {{braces}.\n.topic b=2 Bee\nx\n.topic c=3 C\ny\n",
                  source);
  auto compiled = CompileHelp(source);
  ASSERT_TRUE(compiled);
  const THelpTopic& t = compiled->topics.at(1);
  const std::string& text = t.paragraphs[0].text;
  EXPECT_EQ(text, "Bee then here and {braces}.");
  ASSERT_EQ(t.crossRefs.size(), 2u);
  EXPECT_EQ(text.substr(t.crossRefs[0].offset, t.crossRefs[0].length), "Bee");
  // "here" must start at 9 in the final text: 3 characters of "Bee" and 6 of " then ".
  EXPECT_EQ(text.substr(t.crossRefs[1].offset, t.crossRefs[1].length), "here");
  EXPECT_EQ(t.crossRefs[1].target, 3);
}

TEST(HelpCompiler, ExamplesAreCollectedAndShown) {
  HelpSource source;
  ParseHelpSource("x.txt",
                  ".topic a=1 A\nText.\n.example\n(SETQ X 1)\n=> 1\n(LIST X\n  2)\n=> (1 2)\n.end\n"
                  ".example\n(TRACE 5)\n=> ...OK\n=> 5\n.end\n",
                  source);
  auto compiled = CompileHelp(source);
  ASSERT_TRUE(compiled);
  ASSERT_EQ(source.examples.size(), 2u);
  // The line is that of the .example directive, not of its first form.
  EXPECT_EQ(source.examples[0].line, 3);
  EXPECT_EQ(source.examples[0].topic, "a");
  EXPECT_EQ(source.examples[0].source, "(SETQ X 1)\n(LIST X\n  2)");
  EXPECT_EQ(source.examples[0].expected, (std::vector<std::string>{"1", "(1 2)"}));
  EXPECT_EQ(source.examples[1].expected, (std::vector<std::string>{"...OK", "5"}));

  const THelpTopic& t = compiled->topics.at(1);
  ASSERT_EQ(t.paragraphs.size(), 3u);
  // Results line up two blanks after the widest form line: "(SETQ X 1)" has 10 characters, so the
  // 4 of "  2)" are padded with 8. A form with two results has them below it instead, as the next
  // check shows.
  EXPECT_EQ(t.paragraphs[1].text, "(SETQ X 1)  => 1\n(LIST X\n  2)        => (1 2)");
  EXPECT_EQ(t.paragraphs[2].text, "(TRACE 5)\n  => ...OK\n  => 5");
}

}  // namespace
