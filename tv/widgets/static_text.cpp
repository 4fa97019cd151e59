/*
 * Draws a text that is laid out afresh from GetText on each Draw, so a changed text or width needs
 * no other update.
 */
#include "tv/widgets/static_text.h"

#include "tv/widgets/dialog_palette.h"
#include "tv/widgets/text_layout.h"

TStaticText::TStaticText(const TRect& bounds, std::string text_) : TView(bounds), text(std::move(text_)) {
  growMode |= gfGrowHiX;
}

const TPalette* TStaticText::GetPalette() const { return &StaticTextPalette(); }

void TStaticText::Draw() {
  const uint8_t color = static_cast<uint8_t>(GetColor(1));
  std::vector<LaidOutLine> lines = LayoutText(GetText(), size.x);
  TDrawBuffer b;
  for (int y = 0; y < size.y; ++y) {
    // Blanks the full row first, which clears the cells beside centred text and the rows after the
    // last line.
    b.MoveChar(0, U' ', color, size.x);
    if (y < static_cast<int>(lines.size())) {
      const LaidOutLine& line = lines[static_cast<size_t>(y)];
      b.MoveStr(line.column, line.text, color, size.x - line.column);
    }
    WriteLine(0, y, size.x, 1, b);
  }
}
