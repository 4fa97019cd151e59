// The one decoder and the cluster rule, at every boundary that matters: each
// case gives the bytes, the characters they decode to, how the text falls
// into clusters (byte lengths) and the cells it takes.
#include "tv/driver/unicode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr char32_t R = kReplacementChar;

struct Case {
  const char* what;
  std::string bytes;
  std::u32string decoded;
  std::vector<std::size_t> clusters;
  int cells;
};

const Case kCases[] = {
    // valid, at each length's first and last code point
    {"ascii", "a\x7F", U"a\x7F", {1, 1}, 2},
    {"nul", std::string("\0", 1), std::u32string(1, U'\0'), {1}, 1},
    {"two bytes", "\xC2\x80\xDF\xBF", U"\u0080\u07FF", {2, 2}, 2},
    {"three bytes", "\xE0\xA0\x80\xEF\xBF\xBD", U"\u0800\uFFFD", {3, 3}, 2},
    {"four bytes", "\xF0\x90\x80\x80", U"\U00010000", {4}, 1},
    {"last before surrogates", "\xED\x9F\xBF", U"\uD7FF", {3}, 1},
    {"first after surrogates", "\xEE\x80\x80", U"\uE000", {3}, 1},
    {"maximum", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", {4}, 1},
    // invalid: each byte one U+FFFD of its own
    {"stray continuation", "\x80" "a", {R, U'a'}, {1, 1}, 2},
    {"bytes that never lead", "\xC0\xC1\xF5\xFF", {R, R, R, R}, {1, 1, 1, 1}, 4},
    {"lead then ascii", "\xC3(", {R, U'('}, {1, 1}, 2},
    {"continuation then lead", "\xE2\x82\xC3\xA9", {R, R, U'é'}, {1, 1, 2}, 3},
    // truncated by the end of the text
    {"truncated two", "\xC3", {R}, {1}, 1},
    {"truncated three", "\xE2\x82", {R, R}, {1, 1}, 2},
    {"truncated four", "\xF0\x9F\x98", {R, R, R}, {1, 1, 1}, 3},
    // overlong forms
    {"overlong nul", "\xC0\x80", {R, R}, {1, 1}, 2},
    {"overlong slash", "\xC1\xBF", {R, R}, {1, 1}, 2},
    {"overlong three", "\xE0\x9F\xBF", {R, R, R}, {1, 1, 1}, 3},
    {"overlong four", "\xF0\x8F\xBF\xBF", {R, R, R, R}, {1, 1, 1, 1}, 4},
    // surrogates
    {"high surrogate", "\xED\xA0\x80", {R, R, R}, {1, 1, 1}, 3},
    {"low surrogate", "\xED\xBF\xBF", {R, R, R}, {1, 1, 1}, 3},
    // past U+10FFFF
    {"just past the maximum", "\xF4\x90\x80\x80", {R, R, R, R}, {1, 1, 1, 1}, 4},
    {"far past the maximum", "\xF5\x80\x80\x80", {R, R, R, R}, {1, 1, 1, 1}, 4},
    // combining marks join the character before them
    {"e and acute", "e\xCC\x81x", U"e\u0301x", {3, 1}, 2},
    {"two marks", "a\xCC\x81\xCC\xA3", U"a\u0301\u0323", {5}, 1},
    {"more marks than a cell keeps", "a\xCC\x81\xCC\x82\xCC\x83", U"a\u0301\u0302\u0303", {7}, 1},
    {"mark with nothing before it", "\xCC\x81" "a", U"\u0301a", {2, 1}, 2},
    {"mark after a control", "\t\xCC\x81", U"\t\u0301", {1, 2}, 2},
    {"mark after an invalid byte", "\xFF\xCC\x81", {R, 0x0301}, {1, 2}, 2},
    {"zero-width space stands alone", "a\xE2\x80\x8B", U"a\u200B", {1, 3}, 2},
    // wide characters take two cells, with their marks too
    {"wide", "\xE6\x97\xA5" "a", U"日a", {3, 1}, 3},
    {"wide with a mark", "\xE3\x81\x8B\xE3\x82\x99", U"か\u3099", {6}, 2},
    {"wide emoji", "\xF0\x9F\x98\x80", U"\U0001F600", {4}, 2},
};

TEST(Unicode, BoundaryTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string_view text = c.bytes;
    EXPECT_EQ(DecodeUtf8(text), c.decoded);
    EXPECT_EQ(StrWidth(text), c.cells);

    std::vector<std::size_t> forward;
    for (std::size_t at = 0; at < text.size();) {
      TextCluster cluster = ClusterAt(text, at);
      ASSERT_GT(cluster.length, 0u);
      forward.push_back(cluster.length);
      at += cluster.length;
    }
    EXPECT_EQ(forward, c.clusters);

    std::vector<std::size_t> backward;
    for (std::size_t end = text.size(); end > 0;) {
      std::size_t start = PreviousClusterStart(text, end);
      ASSERT_LT(start, end);
      backward.insert(backward.begin(), end - start);
      end = start;
    }
    EXPECT_EQ(backward, c.clusters);

    // Exactly a text without invalid bytes encodes back to its own bytes,
    // each character in Utf8Length bytes.
    const bool hasInvalid = c.decoded.find(R) != std::u32string::npos && c.bytes.find("\xEF\xBF\xBD") == std::string::npos;
    EXPECT_EQ(EncodeUtf8(c.decoded) == c.bytes, !hasInvalid);
    if (!hasInvalid) {
      std::size_t length = 0;
      for (char32_t ch : c.decoded) length += static_cast<std::size_t>(Utf8Length(ch));
      EXPECT_EQ(length, c.bytes.size());
      // Laid out from its characters, it takes the same cells. (Decoded, an
      // invalid byte is a real U+FFFD, which carries marks.)
      int cells = 0;
      for (std::size_t i = 0; i < c.decoded.size(); ++i) cells += CellsAt(c.decoded, i);
      EXPECT_EQ(cells, c.cells);
    }
  }
}

// Walking back must find the clusters that walking forward finds, whatever
// the bytes: texts drawn from the bytes where the rules meet.
TEST(Unicode, WalkingBackFindsTheClustersWalkingForwardFinds) {
  const std::string pieces[] = {"a", "\t", "\x80", "\xBF", "\xC0", "\xC3", "\xCC\x81", "\xCC", "\xE6\x97\xA5",
                                "\xE6", "\xED\xA0\x80", "\xF0\x9F\x98\x80", "\xF4\x90", "\xFF", "\xE2\x80\x8B"};
  std::mt19937 random(16);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 8);
    for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    std::vector<std::size_t> forward;
    for (std::size_t at = 0; at < text.size(); at += ClusterAt(text, at).length) forward.push_back(at);
    std::vector<std::size_t> backward;
    for (std::size_t end = text.size(); end > 0;) backward.insert(backward.begin(), end = PreviousClusterStart(text, end));
    ASSERT_EQ(forward, backward) << ::testing::PrintToString(text);
  }
}

TEST(Unicode, ClustersShowTheirBaseWithItsMarks) {
  struct Shown {
    const char* bytes;
    char32_t shown;
    CellMarks marks;
    int cells;
  };
  const Shown cases[] = {
      {"e\xCC\x81", U'e', {0x0301, 0}, 1},
      {"a\xCC\x81\xCC\x82\xCC\x83", U'a', {0x0301, 0x0302}, 1},  // the third is not drawn
      {"\xCC\x81", kMarkHolder, {0x0301, 0}, 1},
      {"\xE2\x80\x8B", kMarkHolder, {0, 0}, 1},
      {"\xED\xA0\x80", kReplacementChar, {0, 0}, 1},
      {"\x01", U'\x01', {0, 0}, 1},
      {"\xE6\x97\xA5\xCC\x81", U'日', {0x0301, 0}, 2},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.bytes);
    TextCluster cluster = ClusterAt(c.bytes, 0);
    EXPECT_EQ(cluster.shown, c.shown);
    EXPECT_EQ(cluster.marks, c.marks);
    EXPECT_EQ(cluster.cells, c.cells);
  }
}

TEST(Unicode, EncodingRefusesWhatDecodingRefuses) {
  const char32_t unencodable[] = {0xD800, 0xDFFF, 0x110000, 0x7FFFFFFF};
  for (char32_t ch : unencodable) {
    std::string out;
    AppendUtf8(out, ch);
    EXPECT_EQ(out, "\xEF\xBF\xBD") << static_cast<unsigned>(ch);
    EXPECT_EQ(Utf8Length(ch), 3) << static_cast<unsigned>(ch);
    EXPECT_FALSE(IsUnicodeScalar(ch));
  }
}

}  // namespace
