// The built LISP.HLP: every context the environment asks for has a topic,
// and the language reference covers every operator and error code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "help_file.h"
#include "help_source.h"

namespace {

// Directory order is unspecified, so the paths are sorted to parse in the same order on each run.
// CMakeLists.txt shares the extension and has to be left out by name.
std::vector<std::string> SourceFiles() {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(KRELVANE_HELP_SOURCE_DIR))
    if (e.path().extension() == ".txt" && e.path().filename() != "CMakeLists.txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Holds two views of the same help: the built file, which knows topics by number, and the sources
// compiled afresh, which also know their names. The tests go from a name through contextOf to a
// number and look that up in the file, so both must stem from the same sources.
class HelpContent : public ::testing::Test {
 protected:
  void SetUp() override {
    file = std::make_unique<THelpFile>(std::make_unique<TDosStream>(KRELVANE_HELP_FILE, stOpenRead));
    ASSERT_EQ(file->Status(), stOk) << KRELVANE_HELP_FILE << ": " << file->ErrorText();
    ParseHelpFiles(SourceFiles(), source);
    compiled = CompileHelp(source);
    // A fatal failure in SetUp keeps the test body from running, so the bodies may use compiled
    // without checking it.
    ASSERT_TRUE(compiled);
  }
  // Contexts the topic of `name` refers to.
  std::set<std::uint16_t> Targets(const std::string& name) {
    std::set<std::uint16_t> out;
    for (const auto& r : file->GetTopic(compiled->contextOf.at(name)).crossRefs) out.insert(r.target);
    return out;
  }
  std::unique_ptr<THelpFile> file;
  HelpSource source;
  std::optional<CompiledHelp> compiled;
};

TEST_F(HelpContent, EveryContextOfTheEnvironmentHasATopic) {
  // With the three ranges below this makes 31 contexts. They are written out here, so a new
  // context is checked only once it is added.
  std::vector<std::uint16_t> wanted = {0, 13, 14, 15, 16, 17, 18, 19, 20, 32};
  for (std::uint16_t c = 0xFF01; c <= 0xFF08; ++c) wanted.push_back(c);
  for (std::uint16_t c = 0xFF10; c <= 0xFF14; ++c) wanted.push_back(c);
  for (std::uint16_t c = 0xFF20; c <= 0xFF27; ++c) wanted.push_back(c);
  for (auto c : wanted) {
    EXPECT_TRUE(file->HasTopic(c)) << "context " << c;
    EXPECT_NE(file->GetTopic(c).paragraphs.at(0).text, kNoHelpText) << "context " << c;
  }
}

TEST_F(HelpContent, EveryCrossReferenceLeadsToATopic) {
  for (auto c : file->Contexts())
    for (const auto& r : file->GetTopic(c).crossRefs) EXPECT_TRUE(file->HasTopic(r.target)) << c << " -> " << r.target;
}

// Each of the 63 operators has a topic titled by its name, listed in the
// index, with at least one example.
TEST_F(HelpContent, EveryOperatorHasAnIndexedTopicWithExamples) {
  const char* names[] = {"SETQ",   "LET",     "DEFUN",  "QUOTE",  "LAMBDA", "IF",        "+",     "-",
                         "=",      ">",       "<",      ">=",     "<=",     "<>",        "*",     "/",
                         "CONS",   "LOOP",    "UNTIL",  "WHILE",  "CAR",    "CDR",       "ATOM",  "AND",
                         "OR",     "NOT",     "PROGN",  "COND",   "SIN",    "COS",       "TAN",   "ASIN",
                         "ACOS",   "ATAN",    "%",      "POWER",  "SQRT",   "RAND",      "RND",   "STRLEN",
                         "CONCAT", "SYMBOL",  "STRING", "SUBSTRING", "NTH", "LIST",      "NULL",  "MEMBER",
                         "EVAL",   "MAP",     "APPLY",  "SETF",   "ISVAR",  "ISSTR",     "ISNUM", "ISSYM",
                         "ISBOOL", "FIRST",   "REST",   "ISCONS", "PRINC",  "TRACE",     "SEARCH"};
  // Also catches a lost comma in the list: "SIN" "COS" would join into one name and leave 62.
  ASSERT_EQ(std::size(names), 63u);
  std::map<std::string, std::string> topicOfTitle;
  // Only topics whose name starts with "op" count, so another topic with the same title can't
  // stand in for an operator's own.
  for (const auto& t : source.topics)
    if (t.name.starts_with("op")) topicOfTitle[t.title] = t.name;
  std::set<std::string> withExamples;
  for (const auto& e : source.examples) withExamples.insert(e.topic);
  auto indexed = Targets("hcIndex");
  for (const char* op : names) {
    auto it = topicOfTitle.find(op);
    // Has to be fatal, since the iterator is dereferenced right below.
    ASSERT_NE(it, topicOfTitle.end()) << op;
    EXPECT_TRUE(indexed.count(compiled->contextOf.at(it->second))) << op << " not in the index";
    EXPECT_TRUE(withExamples.count(it->second)) << op << " has no example";
  }
}

TEST_F(HelpContent, EveryErrorCodeHasATopicListedWithTheCodes) {
  auto listed = Targets("hcErrors");
  for (int code = 1; code <= 21; ++code) {
    std::string name = "err" + std::to_string(code);
    // Checked first because at() throws on a missing name, which would hide which code lacks its
    // topic.
    ASSERT_TRUE(compiled->contextOf.count(name)) << name;
    EXPECT_TRUE(listed.count(compiled->contextOf.at(name))) << name;
  }
}

// Equal counts rule out topics that only the file has; the loop then compares titles and paragraph
// counts, not the wording.
TEST_F(HelpContent, TheBuiltFileMatchesItsSource) {
  EXPECT_EQ(file->Contexts().size(), compiled->topics.size());
  for (const auto& [ctx, topic] : compiled->topics) {
    THelpTopic read = file->GetTopic(ctx);
    EXPECT_EQ(read.title, topic.title);
    EXPECT_EQ(read.paragraphs.size(), topic.paragraphs.size()) << topic.title;
  }
}

}  // namespace
