// What every help topic handed to the viewer must satisfy, checked by the
// help fuzz targets; a violation aborts with a message, so libFuzzer keeps
// the input.
#pragma once

#include "help_topic.h"

namespace krelvane::fuzz {

// Cross references inside their paragraphs, in text order, not overlapping,
// at least one character long; all text printable ASCII ('\n' allowed only in
// verbatim paragraphs); and the layout at a few widths keeps every line within
// the width and every span on its line.
void CheckTopic(const THelpTopic& topic);

}  // namespace krelvane::fuzz
