#include "tv/widgets/text_layout.h"

#include "tv/driver/unicode.h"

namespace {
constexpr char kCentre = '\x03';

// Byte offset of the first character that no longer fits in `cells` cells
// (or the text's end).
size_t OffsetOfCell(std::string_view text, int cells) { return PrefixFitting(text, cells).size(); }

// Bytes of the first cluster (a character and its marks).
size_t FirstCharLength(std::string_view text) { return text.empty() ? 0 : ClusterAt(text, 0).length; }

void BreakParagraph(std::string_view para, int width, bool centred, std::vector<LaidOutLine>& out) {
  auto emit = [&](std::string_view line) {
    LaidOutLine l;
    l.text = std::string(line);
    if (centred) {
      int free = width - StrWidth(line);
      l.column = free > 0 ? free / 2 : 0;
    }
    out.push_back(std::move(l));
  };
  if (para.empty()) {
    emit(para);
    return;
  }
  while (!para.empty()) {
    if (StrWidth(para) <= width) {
      emit(para);
      return;
    }
    size_t limit = OffsetOfCell(para, width);  // first byte that no longer fits
    size_t space = para.rfind(' ', limit);
    size_t cut = (space != std::string_view::npos && space > 0) ? space : limit;
    if (cut == 0) cut = FirstCharLength(para);  // not even one character fits: it goes alone
    emit(para.substr(0, cut));
    para.remove_prefix(cut);
    while (!para.empty() && para.front() == ' ') para.remove_prefix(1);
  }
}
}  // namespace

std::vector<LaidOutLine> LayoutText(std::string_view text, int width) {
  std::vector<LaidOutLine> lines;
  if (width < 1) width = 1;
  while (true) {
    size_t nl = text.find('\n');
    std::string_view para = text.substr(0, nl);
    bool centred = !para.empty() && para.front() == kCentre;
    if (centred) para.remove_prefix(1);
    BreakParagraph(para, width, centred, lines);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}
