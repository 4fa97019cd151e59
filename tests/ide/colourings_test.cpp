// The environment's colourings: source windows by the language's operator
// names, the output window's error lines.
#include "ide/colourings.h"

#include <gtest/gtest.h>

#include "ide/app_palettes.h"
#include "tests/ide/ide_fixture.h"

namespace {

TEST(ErrorLineTest, OnlyARunsErrorLineCounts) {
  struct Case {
    const char* line;
    bool error;
  };
  const Case cases[] = {
      {"Error 4: Message 4", true}, {"Error 21: Stopped", true}, {"Error 4:", true},
      {"Error : Message", false},   {"Error 4 Message", false},  {"error 4: Message", false},
      {"Errors 4: x", false},       {" Error 4: x", false},      {"Error 4", false},
      {"(PRINC \"Error 4: x\")", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsErrorLine(c.line), c.error) << c.line;
}

class ColouringsTest : public IdeFixture {
 protected:
  // The screen cell where `text` first shows.
  TPoint Find(const std::string& text) const {
    for (int y = 0; y < 25; ++y) {
      const std::string row = Row(y);
      const std::size_t x = row.find(text);
      if (x == std::string::npos) continue;
      // Cells before it: the frame's characters take more than one byte.
      int cells = 0;
      for (std::size_t i = 0; i < x; ++i) cells += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
      return {cells, y};
    }
    ADD_FAILURE() << text << " not on screen:\n" << Screen();
    return {0, 0};
  }
  std::uint8_t Attr(TPoint at) const { return terminal_->AttrAt(at.x, at.y); }
  static std::uint8_t Entry(int index) { return AppPalettes(apColor)[index]; }
};

TEST_F(ColouringsTest, SourceIsColouredAndTheOutputsErrorLineStandsOut) {
  Start();
  TEditWindow* source = NewEditorWith("(car '(1 2)) ; first\n(NO-SUCH 1)\n");
  Press(kbF5);
  ASSERT_EQ(OutputText(), "1\r\nError 4: Message 4\r\n");
  source->editor->SetSelect(0, 0);
  Step();
  const TPoint code = Find("(car '(1 2))");
  EXPECT_EQ(Attr({code.x + 1, code.y}), Entry(139));   // an operator
  EXPECT_EQ(Attr({code.x + 13, code.y}), Entry(136));  // the comment
  const TPoint error = Find("Error 4: Message 4");
  for (int dx = 0; dx < 18; ++dx) EXPECT_EQ(Attr({error.x + dx, error.y}), Entry(145)) << dx;
  EXPECT_EQ(Attr({error.x, error.y - 1}), Entry(13));  // the result above it: plain text
}

}  // namespace
