#pragma once
// Whether the terminal shows everything the views would draw now.
#include <optional>

#include "tv/core/program.h"
#include "tv/driver/memory_terminal.h"

// The first cell where the screen differs from a fresh drawing of every
// view (which is then on the screen); none when nothing was left undrawn.
inline std::optional<TPoint> FirstUndrawnCell(MemoryTerminal& terminal) {
  const TScreenBuffer before = terminal.screen();
  Application->Draw();
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if (!(before.at(x, y) == terminal.screen().at(x, y))) return TPoint{x, y};
    }
  }
  return std::nullopt;
}
