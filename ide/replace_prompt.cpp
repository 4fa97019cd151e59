/*
 * Tries the top rows first; with an origin row of 1, cursor rows through 10 send it down.
 */
#include "ide/replace_prompt.h"

TRect ReplacePromptBounds(TPoint desktopSize, TPoint desktopOrigin, TPoint cursor) {
  TRect bounds(0, 1, 40, 8);
  bounds.Move((desktopSize.x - 40) / 2, 0);
  int limitRow = bounds.b.y + desktopOrigin.y + 1;
  if (cursor.y <= limitRow) bounds.Move(0, desktopSize.y - 8 - 2);
  return bounds;
}
