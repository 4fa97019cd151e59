#pragma once

#include <cstddef>

#include "tv/core/view.h"

// The editor window's line:column display in the bottom frame row, with a
// '*' while the text is modified. Drawn in the frame's colours: single lines
// while the window is being dragged, double lines otherwise.
//
// The numbers are always shown whole: when they need more than the usual
// width the indicator widens to the right, up to the frame's resize corner,
// and `neighbour` (the view to its right on the same frame row, the
// horizontal scroll bar) gives up the room; both go back once the numbers
// shrink again.
class TIndicator : public TView {
 public:
  explicit TIndicator(const TRect& bounds);

  void Draw() override;
  const TPalette* GetPalette() const override;
  void SetState(std::uint16_t flags, bool enable) override;
  // Line and column count from 1.
  void SetValue(std::size_t line, std::size_t column, bool modified);
  // The cells " line:column " needs, the '*' cell and the gap before the
  // colon included.
  static int WidthFor(std::size_t line, std::size_t column);

  TView* neighbour = nullptr;

  std::size_t line = 1;
  std::size_t column = 1;
  bool modified = false;

 private:
  // Gives the indicator the width the numbers need (never less than it was
  // made with) and moves the neighbour's left edge along.
  void Fit();

  int baseWidth_;
};
