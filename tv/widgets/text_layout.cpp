#include "tv/widgets/text_layout.h"

#include "tv/core/draw_buffer.h"

namespace {
constexpr char kCentre = '\x03';

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset at which cell number `cells` starts (or the text's end).
size_t OffsetOfCell(std::string_view text, int cells) {
  size_t i = 0;
  int seen = 0;
  while (i < text.size()) {
    if (!IsContinuationByte(text[i])) {
      if (seen == cells) return i;
      ++seen;
    }
    ++i;
  }
  return text.size();
}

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
    if (cut == 0) cut = OffsetOfCell(para, 1);  // width below one cell
    emit(para.substr(0, cut));
    para.remove_prefix(cut);
    while (!para.empty() && para.front() == ' ') para.remove_prefix(1);
  }
}
}  // namespace

std::string_view PrefixFitting(std::string_view text, int cells) {
  if (cells <= 0) return text.substr(0, 0);
  return text.substr(0, OffsetOfCell(text, cells));
}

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
