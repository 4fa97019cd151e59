#pragma once

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "tv/editor/text_buffer.h"

namespace tv {

// Where the cursor and the selection's other end were; restored by undo/redo.
struct CaretState {
  std::size_t cursor = 0;
  std::size_t anchor = 0;
};

// What kind of change a step is; consecutive steps of the same typing kind
// merge into one undo step until something breaks the run.
enum class EditKind { Other, Typing, DeleteBackward, DeleteForward, Insertion };

// A text with its multi-level undo and redo history and its modified state.
//
// Every change goes through replace(), inside a step opened by BeginStep()
// and closed by EndStep(); a step is what one undo reverts. The history holds
// the exact bytes removed and inserted, so undo restores the text byte for
// byte. Its size is bounded (kHistoryBytes): the oldest steps are dropped.
//
// `modified()` compares the current state with the one last marked saved, so
// undoing back to the saved text clears it again.
//
// ChangeCount() grows whenever any document's text or modified state changes
// or a document goes away, so that code watching many documents (the
// autosave) can tell cheaply that there is nothing new to look at.
class TextDocument {
 public:
  static constexpr std::size_t kHistoryBytes = 64u << 20;

  TextDocument() = default;
  TextDocument(const TextDocument&) = delete;
  TextDocument& operator=(const TextDocument&) = delete;
  ~TextDocument() { NoteChange(); }

  static std::uint64_t ChangeCount() { return changes_.load(std::memory_order_relaxed); }

  TextBuffer& Buffer() { return buffer_; }
  const TextBuffer& Buffer() const { return buffer_; }

  // Replaces the whole text and forgets the history (a freshly loaded file).
  void Load(std::string_view text);

  void BeginStep(EditKind kind, CaretState before);
  // Replaces [from, to) with `text`. Throws std::bad_alloc leaving text and
  // history unchanged when memory runs out.
  void Replace(std::size_t from, std::size_t to, std::string_view text);
  void EndStep(CaretState after);
  // The next step starts a new undo step even if it is of the same kind.
  void BreakMerging() { mergeable_ = false; }

  bool CanUndo() const { return undoEnabled_ && !undo_.empty(); }
  bool CanRedo() const { return undoEnabled_ && !redo_.empty(); }
  // Reverts the last step; returns the caret to restore, or false.
  bool Undo(CaretState& caret);
  bool Redo(CaretState& caret);
  void SetUndoEnabled(bool enabled);
  bool UndoEnabled() const { return undoEnabled_; }

  bool Modified() const { return modified_; }
  void MarkSaved();
  void MarkModified() {
    modified_ = true;
    savedId_ = kNoState;
    NoteChange();
  }

 private:
  struct Edit {
    std::size_t pos = 0;
    std::string removed;
    std::string inserted;
  };
  struct Step {
    std::vector<Edit> edits;
    CaretState before;
    CaretState after;
    EditKind kind = EditKind::Other;
    std::uint64_t id = 0;
    std::size_t bytes = 0;
  };
  static constexpr std::uint64_t kNoState = ~std::uint64_t{0};

  static void NoteChange() { changes_.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<std::uint64_t> changes_{0};

  std::uint64_t StateId() const { return undo_.empty() ? baseId_ : undo_.back().id; }
  void UpdateModified() { modified_ = StateId() != savedId_; }
  // Moves the last step of `from` (just undone or redone) onto `to`.
  bool MoveLastStep(std::deque<Step>& from, std::deque<Step>& to);
  void TrimHistory();

  TextBuffer buffer_;
  std::deque<Step> undo_;
  std::deque<Step> redo_;
  Step open_;
  bool stepOpen_ = false;
  bool mergeable_ = false;
  bool undoEnabled_ = true;
  bool modified_ = false;
  std::uint64_t nextId_ = 1;
  std::uint64_t baseId_ = 0;
  std::uint64_t savedId_ = 0;
  std::size_t historyBytes_ = 0;
};

}  // namespace tv
