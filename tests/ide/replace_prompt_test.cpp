/*
 * Checks that the prompt's box is centred across the desktop and goes to the bottom when the
 * cursor's row is near the top.
 */
#include "ide/replace_prompt.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplacePrompt, GoesToTheBottomWhenTheFoundTextIsNearTheTop) {
  const TPoint desktop80x23{80, 23};
  const TPoint belowMenuBar{0, 1};
  const TRect top(20, 1, 60, 8);
  const TRect bottom(20, 14, 60, 21);
  // Rows 10 and 11 pin the switch: the top box ends at 8, plus 1 for the menu bar, plus 1 more.
  struct Case {
    int cursorRow;
    TRect expected;
  } cases[] = {
      {0, bottom}, {1, bottom}, {10, bottom}, {11, top}, {20, top}, {24, top},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplacePromptBounds(desktop80x23, belowMenuBar, TPoint{5, c.cursorRow}), c.expected)
        << "cursor row " << c.cursorRow;
  }
}

TEST(ReplacePrompt, CentresOnWiderDesktopsAndFollowsTheirHeight) {
  // 120 by 40 screen: desktop 120 by 38 from screen row 1.
  EXPECT_EQ(ReplacePromptBounds({120, 38}, {0, 1}, {0, 30}), TRect(40, 1, 80, 8));
  // The box is 7 high and ends 2 above the desktop's end: 38 - 7 - 2 = 29.
  EXPECT_EQ(ReplacePromptBounds({120, 38}, {0, 1}, {0, 3}), TRect(40, 29, 80, 36));
  // An odd width rounds the left edge down.
  EXPECT_EQ(ReplacePromptBounds({81, 23}, {0, 1}, {0, 20}), TRect(20, 1, 60, 8));
}

}  // namespace
