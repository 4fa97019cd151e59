#pragma once
// The environment's three application palettes (colour, black and white,
// monochrome), selected by AppPalette.
#include "tv/core/palette.h"

// The framework's standard palette for that mode (and, in colour, for a
// terminal of `colors` colours), with entries 128 to 135 (the help window's
// colours) set to the environment's own.
const TPalette& AppPalettes(int which, int colors = 16);
