/*
 * Checks the text buffer's bytes, line starts and line ends against values worked out
 * independently. Small tables give the expected offsets by hand, while the random and large-text
 * tests apply each edit to both the buffer and a std::string model. expectSameAs then compares the
 * two, with naiveStarts rescanning the model for its line starts. The comparison holds only while
 * buffer and model receive the same edits in the same order.
 */
#include "tv/editor/text_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tv {
namespace {

// The line starts a text must have: 0, and every offset after an LF.
std::vector<std::size_t> naiveStarts(const std::string& text) {
  // Empty text still has one line, and a final LF opens an empty last one: "a\n" gives {0, 2}.
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') starts.push_back(i + 1);
  return starts;
}

void expectSameAs(const TextBuffer& buffer, const std::string& model) {
  ASSERT_EQ(buffer.Text(), model);
  std::vector<std::size_t> starts = naiveStarts(model);
  ASSERT_EQ(buffer.LineCount(), starts.size());
  for (std::size_t line = 0; line < starts.size(); ++line) ASSERT_EQ(buffer.LineStart(line), starts[line]) << line;
  // The step grows with the text, so at most 50 offsets are tried: all of them below 50 bytes,
  // every 9201st at 460000.
  for (std::size_t pos = 0; pos <= model.size(); pos += 1 + model.size() / 50) {
    std::size_t expected = 0;
    while (expected + 1 < starts.size() && starts[expected + 1] <= pos) ++expected;
    ASSERT_EQ(buffer.LineOf(pos), expected) << pos;
  }
}

TEST(TextBuffer, LineEndsLeaveTheBreakOutAndKeepItsBytes) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::size_t, std::size_t>> lines;  // start, end
  };
  const Case cases[] = {
      {"", {{0, 0}}},
      {"abc", {{0, 3}}},
      {"abc\n", {{0, 3}, {4, 4}}},
      {"ab\r\ncd\r\n", {{0, 2}, {4, 6}, {8, 8}}},
      {"a\rb\nc", {{0, 3}, {4, 5}}},  // a lone CR is text
      {"\n\n", {{0, 0}, {1, 1}, {2, 2}}},
      {"x\r\n\ny", {{0, 1}, {3, 3}, {4, 5}}},
  };
  for (const Case& c : cases) {
    TextBuffer buffer(c.text);
    ASSERT_EQ(buffer.LineCount(), c.lines.size()) << c.text;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(buffer.LineStart(i), c.lines[i].first) << c.text << " line " << i;
      EXPECT_EQ(buffer.LineEnd(i), c.lines[i].second) << c.text << " line " << i;
    }
    EXPECT_EQ(buffer.Text(), c.text);
  }
}

TEST(TextBuffer, RandomEditsKeepTextAndLineIndexConsistent) {
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937 random(12345);
  const std::string alphabet = "ab\n\r\nxy\n";
  TextBuffer buffer("first\nsecond\r\nthird");
  std::string model = buffer.Text();
  for (int round = 0; round < 3000; ++round) {
    // The offset may equal the size, so edits at the very end occur too.
    std::size_t pos = random() % (model.size() + 1);
    if (random() % 3 != 0 || model.empty()) {
      std::string piece;
      std::size_t length = 1 + random() % (round % 10 == 0 ? 40 : 4);
      for (std::size_t i = 0; i < length; ++i) piece += alphabet[random() % alphabet.size()];
      buffer.insert(pos, piece);
      model.insert(pos, piece);
    } else {
      // Buffer erase takes an end offset but std::string::erase takes a count, hence to - pos
      // below. The range may be empty.
      std::size_t to = std::min(model.size(), pos + random() % 8);
      buffer.erase(pos, to);
      model.erase(pos, to - pos);
    }
    if (round % 97 == 0) expectSameAs(buffer, model);
  }
  expectSameAs(buffer, model);
}

TEST(TextBuffer, SequentialEditsAcrossALargeText) {
  std::string line = "(defun f (x) (+ x 1))\r\n";
  std::string model;
  for (int i = 0; i < 20000; ++i) model += line;
  TextBuffer buffer(model);
  // Replace every "x" going forward, as a replace-all does.
  for (std::size_t pos = 0; (pos = model.find('x', pos)) != std::string::npos; pos += 2) {
    // Each replacement adds a byte, so later offsets come from the updated model; stepping by 2
    // passes the new "yy".
    buffer.erase(pos, pos + 1);
    buffer.insert(pos, "yy");
    model.replace(pos, 1, "yy");
  }
  expectSameAs(buffer, model);
  EXPECT_EQ(buffer.LineCount(), 20001u);
}

TEST(TextBuffer, TextAcrossTheGapAndContiguousView) {
  TextBuffer buffer("0123456789");
  buffer.insert(5, "abc");
  EXPECT_EQ(buffer.Text(3, 10), "34abc56");
  // An end past the text is cut to its size, here 13.
  EXPECT_EQ(buffer.Text(8, 100), "56789");
  EXPECT_EQ(buffer.Text(7, 7), "");
  EXPECT_EQ(buffer.Contiguous(), "01234abc56789");
  std::uint64_t before = buffer.Version();
  // An empty erase changes nothing and must leave the version alone.
  buffer.erase(0, 0);
  EXPECT_EQ(buffer.Version(), before);
  buffer.erase(0, 1);
  EXPECT_GT(buffer.Version(), before);
}

TEST(TextBuffer, KeepsEveryByteValue) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  TextBuffer buffer;
  buffer.insert(0, all);
  // The second copy goes between bytes 127 and 128 of the first, so NUL, CR and LF are also kept
  // around a split.
  buffer.insert(128, all);
  std::string expected = all;
  expected.insert(128, all);
  EXPECT_EQ(buffer.Text(), expected);
}

}  // namespace
}  // namespace tv
