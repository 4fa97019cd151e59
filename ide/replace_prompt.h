#pragma once
// Where the "Replace this occurence?" box goes: at the top of the desktop,
// unless the found text is up there, then near the bottom, so the box never
// hides the text it asks about.
#include "tv/driver/geometry.h"

// `desktopSize` is the desktop's size, `desktopOrigin` its top-left corner on
// the screen, `cursor` the screen position of the cursor at the found text.
// The result is in desktop coordinates: 40 columns by 7 rows, centred.
TRect ReplacePromptBounds(TPoint desktopSize, TPoint desktopOrigin, TPoint cursor);
