/*
 * Checks the text helpers without a screen: hot-key markup with tildes, line layout measured in
 * display cells, and history lists kept per number. Inputs and expected results are written out
 * literally, so each expectation can be read as a small specification. The history test works on
 * state that outlives a call, so it clears the store before it starts and again when it ends.
 */
#include <gtest/gtest.h>

#include "tv/widgets/history_store.h"
#include "tv/widgets/hot_key.h"
#include "tv/widgets/text_layout.h"

TEST(HotKeyText, LengthHotLetterAndMatching) {
  struct Case {
    const char* text;
    int cells;
    char hot;
  };
  // Tildes take no cell, even the unpaired one in "tail~". A marked "é" takes a cell but gives no
  // hot letter, so the result is 0, as for text without a mark.
  const Case cases[] = {
      {"~F~ile", 4, 'F'},   {"E~x~it", 4, 'X'},  {"Cancel", 6, 0},
      {"~Alt-X~ Exit", 10, 'A'}, {"", 0, 0}, {"tail~", 4, 0}, {"~é~t", 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CStrLen(c.text), c.cells) << c.text;
    EXPECT_EQ(HotKey(c.text), c.hot) << c.text;
  }
  // The marked letter matches in either case; a first letter without a mark does not.
  EXPECT_TRUE(MatchesHotKey("E~x~it", 'x'));
  EXPECT_TRUE(MatchesHotKey("E~x~it", 'X'));
  EXPECT_FALSE(MatchesHotKey("E~x~it", 'e'));
  EXPECT_FALSE(MatchesHotKey("Cancel", 'c'));
  EXPECT_EQ(StripTildes("S~a~ve as..."), "Save as...");
}

TEST(TextLayout, BreaksAtSpacesAndCentres) {
  // "Error reading file" takes 18 of the 20 cells. The path has 24 characters, longer than a whole
  // line, so it is cut after 20.
  auto lines = LayoutText("Error reading file /tmp/some/long/name.lsp.", 20);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "Error reading file");
  EXPECT_EQ(lines[1].text, "/tmp/some/long/name.");
  EXPECT_EQ(lines[2].text, "lsp.");

  lines = LayoutText("\n\x03Krelvane\nleft", 20);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "");
  EXPECT_EQ(lines[1].text, "Krelvane");
  // Centred by the \x03 in front: (20 - 8) / 2 = 6.
  EXPECT_EQ(lines[1].column, 6);
  EXPECT_EQ(lines[2].column, 0);
}

TEST(TextLayout, CountsCellsAndNeverSplitsACharacterFromItsMarks) {
  EXPECT_EQ(StrWidth("héllo"), 5);
  EXPECT_EQ(PrefixFitting("héllo", 2), "hé");
  auto lines = LayoutText("ééééé", 2);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "éé");
  EXPECT_EQ(lines[2].text, "é");
  // An accent written after its letter stays on the letter's line.
  lines = LayoutText("e\u0301e\u0301e\u0301", 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "e\u0301e\u0301");
  EXPECT_EQ(lines[1].text, "e\u0301");
  lines = LayoutText("日\u0301x", 1);  // 日 does not fit: it goes alone, with its mark
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "日\u0301");
  EXPECT_EQ(lines[1].text, "x");
  EXPECT_EQ(LayoutText("abc", 0).size(), 3u);  // degenerate width still terminates
}

TEST(HistoryStore, NewestFirstNoDuplicatesBounded) {
  ClearHistory();
  HistoryAdd(10, "alpha");
  HistoryAdd(10, "beta");
  HistoryAdd(10, "");
  HistoryAdd(10, "alpha");
  HistoryAdd(11, "other");
  // The empty string is not stored, and adding "alpha" again moves it to the front instead of
  // making a third entry.
  ASSERT_EQ(HistoryCount(10), 2);
  EXPECT_EQ(HistoryStr(10, 0), "alpha");
  EXPECT_EQ(HistoryStr(10, 1), "beta");
  EXPECT_EQ(HistoryStr(10, 2), "");
  EXPECT_EQ(HistoryStr(10, -1), "");
  EXPECT_EQ(HistoryCount(11), 1);
  for (int i = 0; i < kMaxHistoryEntries + 5; ++i) HistoryAdd(12, std::to_string(i));
  EXPECT_EQ(HistoryCount(12), kMaxHistoryEntries);
  // The last number added is the newest; the five oldest have dropped out.
  EXPECT_EQ(HistoryStr(12, 0), std::to_string(kMaxHistoryEntries + 4));
  ClearHistory();
  EXPECT_EQ(HistoryCount(10), 0);
}
