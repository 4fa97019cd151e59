#pragma once
// Texts with a highlighted letter: "~F~ile" shows "File" with the F drawn in
// the highlight colour.  A tilde toggles between the normal and the
// highlight colour; the tildes themselves take no room on screen.
#include <string>
#include <string_view>

#include "tv/core/draw_buffer.h"  // CStrLen

// The text without its tildes.
std::string StripTildes(std::string_view text);

// The highlighted letter, upper-cased (ASCII), or 0 when the text has none.
char HotKey(std::string_view text);

// Whether a typed character selects an item whose text is `text`:
// the highlighted letter, compared without regard to case.
bool MatchesHotKey(std::string_view text, char typed);
