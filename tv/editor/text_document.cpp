/*
 * Applies edits to the buffer and records what undo needs. Between BeginStep and EndStep, Replace
 * collects edits in open_; EndStep adds them to undo_ as a new step or merges them into the last
 * one, and Undo and Redo pass whole steps between the two stacks. Ids from nextId_ name states of
 * the text, and comparing the current one with savedId_ tells whether it is modified.
 */
#include "tv/editor/text_document.h"

#include <algorithm>

namespace tv {

void TextDocument::Load(std::string_view text) {
  buffer_.assign(text);
  undo_.clear();
  redo_.clear();
  historyBytes_ = 0;
  stepOpen_ = false;
  mergeable_ = false;
  // nextId_ is not reset, so no id of the former text can come back.
  baseId_ = savedId_ = nextId_++;
  modified_ = false;
  NoteChange();
}

void TextDocument::BeginStep(EditKind kind, CaretState before) {
  open_ = Step{};
  open_.kind = kind;
  open_.before = before;
  stepOpen_ = true;
}

void TextDocument::Replace(std::size_t from, std::size_t to, std::string_view text) {
  to = std::min(to, buffer_.size());
  from = std::min(from, to);
  if (from == to && text.empty()) return;
  Edit edit;
  if (undoEnabled_) {
    edit.pos = from;
    edit.removed = buffer_.Text(from, to);
    edit.inserted = std::string(text);
    // Grow geometrically: a replace-all adds one edit per match.
    if (open_.edits.size() == open_.edits.capacity())
      open_.edits.reserve(std::max<std::size_t>(8, 2 * open_.edits.size()));
  }
  // Inserting first and erasing second means the only step that can fail
  // (the insertion, for memory) runs while nothing has changed yet.
  buffer_.insert(to, text);
  // The old bytes still lie at [from, to): replacing 1..3 of "abcd" with "XY" gives "abcXYd", then
  // "aXYd".
  buffer_.erase(from, to);
  modified_ = true;
  NoteChange();
  if (undoEnabled_) {
    open_.bytes += edit.removed.size() + edit.inserted.size() + sizeof(Edit);
    // The room reserved above keeps this push from failing after the text has changed.
    open_.edits.push_back(std::move(edit));
  } else {
    // No step records this change, so the base state itself needs a new id.
    baseId_ = nextId_++;
  }
}

void TextDocument::EndStep(CaretState after) {
  if (!stepOpen_) return;
  stepOpen_ = false;
  if (open_.edits.empty()) {
    // An empty step of another kind leaves the run of typing unbroken.
    if (open_.kind == EditKind::Other) mergeable_ = false;
    return;
  }
  open_.after = after;
  for (const Step& step : redo_) historyBytes_ -= step.bytes;
  redo_.clear();
  historyBytes_ += open_.bytes;
  bool merge = mergeable_ && open_.kind != EditKind::Other && !undo_.empty() && undo_.back().kind == open_.kind;
  if (merge) {
    Step& top = undo_.back();
    for (Edit& edit : open_.edits) top.edits.push_back(std::move(edit));
    top.after = after;
    top.bytes += open_.bytes;
    // With the old id kept, typing on after a save in mid-run would look unmodified.
    top.id = nextId_++;
  } else {
    open_.id = nextId_++;
    undo_.push_back(std::move(open_));
  }
  open_ = Step{};
  mergeable_ = true;
  TrimHistory();
  UpdateModified();
}

void TextDocument::TrimHistory() {
  // The newest step stays even if it alone exceeds the limit.
  while (historyBytes_ > kHistoryBytes && undo_.size() > 1) {
    historyBytes_ -= undo_.front().bytes;
    // The text after the dropped step is now the earliest state undo can reach.
    baseId_ = undo_.front().id;
    undo_.pop_front();
  }
}

bool TextDocument::MoveLastStep(std::deque<Step>& from, std::deque<Step>& to) {
  to.push_back(std::move(from.back()));
  from.pop_back();
  mergeable_ = false;
  UpdateModified();
  NoteChange();
  return true;
}

bool TextDocument::Undo(CaretState& caret) {
  if (!CanUndo()) return false;
  Step& step = undo_.back();
  // Each position counts in the text its earlier edits left, so undo goes backwards and Redo
  // forwards.
  for (auto it = step.edits.rbegin(); it != step.edits.rend(); ++it) {
    buffer_.insert(it->pos + it->inserted.size(), it->removed);
    buffer_.erase(it->pos, it->pos + it->inserted.size());
  }
  caret = step.before;
  return MoveLastStep(undo_, redo_);
}

bool TextDocument::Redo(CaretState& caret) {
  if (!CanRedo()) return false;
  Step& step = redo_.back();
  for (const Edit& edit : step.edits) {
    buffer_.insert(edit.pos + edit.removed.size(), edit.inserted);
    buffer_.erase(edit.pos, edit.pos + edit.removed.size());
  }
  caret = step.after;
  return MoveLastStep(redo_, undo_);
}

void TextDocument::SetUndoEnabled(bool enabled) {
  undoEnabled_ = enabled;
  if (!enabled) {
    undo_.clear();
    redo_.clear();
    historyBytes_ = 0;
    baseId_ = nextId_++;
    // The text itself has not changed, so an unmodified document must stay so under the new id.
    if (!modified_) savedId_ = baseId_;
  }
}

void TextDocument::MarkSaved() {
  savedId_ = StateId();
  modified_ = false;
  NoteChange();
}

}  // namespace tv
