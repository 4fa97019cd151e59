#include "tv/editor/lisp_colouring.h"

#include <algorithm>

namespace tv {

LispColouring::LispColouring(std::shared_ptr<const LispNames> names) : names_(std::move(names)) {}

void LispColouring::Follow(const TextBuffer& text) {
  if (text.version() == version_) return;
  const std::size_t from = text.changedFrom(version_);
  version_ = text.version();
  if (from == std::string::npos) return;
  // The text before `from` is unchanged, so is every state up to its line's start.
  const std::size_t keep = text.lineOf(std::min(from, text.size())) + 1;
  if (starts_.size() > keep) starts_.resize(keep);
}

std::string_view LispColouring::LineBytes(const TextBuffer& text, std::size_t line) {
  const std::size_t start = text.lineStart(line);
  const std::size_t end = text.lineEnd(line);
  scratch_.resize(end - start);
  for (std::size_t i = start; i < end; ++i) scratch_[i - start] = static_cast<char>(text.at(i));
  return scratch_;
}

LispLexState LispColouring::StateAt(const TextBuffer& text, std::size_t line) {
  Follow(text);
  line = std::min(line, text.lineCount() - 1);
  while (starts_.size() <= line) {
    const std::size_t known = starts_.size() - 1;
    starts_.push_back(LexLispLine(LineBytes(text, known), starts_.back(), *names_, nullptr));
  }
  return starts_[line];
}

void LispColouring::ColourLine(const TextBuffer& text, std::size_t line, std::vector<TextClass>& classes) {
  const LispLexState start = StateAt(text, line);
  std::string_view bytes = LineBytes(text, line);
  classes.resize(bytes.size());
  LexLispLine(bytes, start, *names_, classes.data());
}

}  // namespace tv
