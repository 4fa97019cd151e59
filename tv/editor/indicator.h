#pragma once

#include <cstddef>

#include "tv/core/view.h"

// The editor window's line:column display in the bottom frame row, with a
// '*' while the text is modified. Drawn in the frame's colours: single lines
// while the window is being dragged, double lines otherwise.
class TIndicator : public TView {
 public:
  explicit TIndicator(const TRect& bounds);

  void Draw() override;
  const TPalette* GetPalette() const override;
  void SetState(std::uint16_t flags, bool enable) override;
  // Line and column count from 1.
  void SetValue(std::size_t line, std::size_t column, bool modified);

  std::size_t line = 1;
  std::size_t column = 1;
  bool modified = false;
};
