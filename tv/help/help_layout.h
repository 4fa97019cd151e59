#pragma once
// The lines a help topic shows at a given width: wrapped paragraphs are
// broken between words (a word longer than the width is cut), verbatim lines
// are kept and cut only when longer than the width, and one empty line
// separates paragraphs. Each cross reference becomes one or more spans, one
// per line it covers, so the viewer can highlight and hit-test it.
#include <cstddef>
#include <string>
#include <vector>

#include "help_topic.h"

struct THelpSpan {
  int column = 0;
  int length = 0;
  int crossRef = 0;  // index into the topic's crossRefs
};

struct THelpLine {
  std::string text;  // never longer than the width
  std::vector<THelpSpan> spans;
};

std::vector<THelpLine> LayoutTopic(const THelpTopic& topic, int width);

// The first line and column of a cross reference in a layout (-1, -1 when
// absent).
struct THelpPoint {
  int line = -1;
  int column = -1;
};
THelpPoint FindCrossRef(const std::vector<THelpLine>& lines, int crossRef);
