#include "tv/editor/lisp_colouring.h"

#include <algorithm>

namespace tv {

LispColouring::LispColouring(std::shared_ptr<const LispSyntax> syntax) : syntax_(std::move(syntax)) {}

void LispColouring::Follow(const TextBuffer& text) {
  if (text.Version() == version_) return;
  const std::size_t from = text.ChangedFrom(version_);
  version_ = text.Version();
  if (from == std::string::npos) return;
  // The text before `from` is unchanged, so is every state up to its line's start.
  const std::size_t keep = text.LineOf(std::min(from, text.size())) + 1;
  if (starts_.size() > keep) starts_.resize(keep);
}

std::string_view LispColouring::LineBytes(const TextBuffer& text, std::size_t line, std::size_t end) {
  const std::size_t start = text.LineStart(line);
  end = std::max(start, std::min(end, text.LineEnd(line)));
  // In place when the line lies on one side of the buffer's gap.
  const std::string_view before = text.Before();
  if (end <= before.size()) return before.substr(start, end - start);
  if (start >= before.size()) return text.After().substr(start - before.size(), end - start);
  scratch_.resize(end - start);
  for (std::size_t i = start; i < end; ++i) scratch_[i - start] = static_cast<char>(text.at(i));
  return scratch_;
}

LispLexState LispColouring::StateAt(const TextBuffer& text, std::size_t line) {
  Follow(text);
  line = std::min(line, text.LineCount() - 1);
  while (starts_.size() <= line) {
    const std::size_t known = starts_.size() - 1;
    starts_.push_back(LexLispLine(LineBytes(text, known, text.size()), starts_.back(), *syntax_, nullptr));
  }
  return starts_[line];
}

void LispColouring::ColourLine(const TextBuffer& text, std::size_t line, std::size_t limit,
                               std::vector<TextClass>& classes) {
  const LispLexState start = StateAt(text, line);
  // A token that the limit cuts is read on far enough to know its class: its
  // name is at most kNameLimit characters.
  const std::size_t end = text.LineEnd(line);
  const bool whole = limit >= end || end - limit <= LispSyntax::kNameLimit;
  std::string_view bytes = LineBytes(text, line, whole ? end : limit + LispSyntax::kNameLimit);
  classes.resize(bytes.size());
  const LispLexState next = LexLispLine(bytes, start, *syntax_, classes.data());
  // Lines are drawn top to bottom: a whole one gives the next one's start.
  if (whole && starts_.size() == line + 1 && line + 1 < text.LineCount()) starts_.push_back(next);
}

}  // namespace tv
