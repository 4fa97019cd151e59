// The cell store: a pool of Value records ("cells") that never move.
//
// Every cell is in one of four states, kept in the record's last bytes:
//   Free     on the free list (or, in stress mode, quarantined and poisoned);
//   Young    made during the current top-level form (ForEachYoung finds it);
//   Old      survived a Sweep because a global binding reached it;
//   Binding  a binding cell owned by a symbol-table entry.
// Invariants the collector relies on (docs/cell-store.md explains why):
//   * only the symbol table and cells refer to cells; values held by C++ code
//     refer to cells without owning them, and no Young cell is released before
//     the Sweep that ends its form;
//   * an Old or Binding cell that comes to refer to a Young cell is recorded
//     in `remembered` (WriteCell and MakeCons on a cell do it);
//   * a binding cell is released as soon as its binding ends (replaced, or its
//     depth released); nothing but the table and `self` copies refer to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "interp/value.h"

namespace krelvane {

// True in the stress build: the store reclaims at every Sweep and poisons what it releases.
#if defined(KRELVANE_STRESS)
inline constexpr bool kStress = true;
#else
inline constexpr bool kStress = false;
#endif

class CellStore {
 public:
  CellStore();
  ~CellStore();
  CellStore(const CellStore&) = delete;
  CellStore& operator=(const CellStore&) = delete;

  // A cell holding a copy of v with self set to the cell, in the given state.
  [[gnu::always_inline]] CellRef Allocate(const Value& v, CellState state) {
    CellRef c = Take(state);
    c->FillFrom(v);
    c->self = c;
    return c;
  }
  // A cell out of the pool in the given state, its record left as it was: the
  // caller writes the whole record (self naming the cell). A Young cell is
  // counted among the form's cells.
  [[gnu::always_inline]] CellRef Take(CellState state) {
    CellRef c = freeList_;
    if (c != nullptr) {
      freeList_ = c->car;  // a free cell's link to the next free one
      if (state == CellState::Young) youngReused_.push_back(c);
    } else {
      if (unused_ == unusedEnd_) Grow();
      c = unused_++;
    }
    c->cellState_ = state;
    c->cellMark_ = 0;
    if (state == CellState::Young) ++allocCount;
    ++live_;
    return c;
  }
  // Returns c to the pool. In stress mode the record is poisoned and the cell
  // is never handed out again, so any later use shows.
  void Release(CellRef c) {
    c->cellState_ = CellState::Free;
    c->LetGo();
    --live_;
    if constexpr (kStress) {
      Quarantine(c);
      return;
    }
    c->car = freeList_;
    freeList_ = c;
  }
  // Stress builds: hands the cells released since the last call back to the
  // free list (the Sweep calls it once nothing can refer to them).
  void EndQuarantine();

  // The cell that a value copied out of a binding cell names once that
  // binding has ended (its depth released, or the binding replaced): the
  // place of a binding that no program can read any more. It is never handed
  // out and reads as released, so SETF's write there changes nothing, and no
  // value names the released cell itself, which may be handed out again.
  // One for every store: a cell of the range's first chunk, which holds no
  // other (the range is reserved before the first store is made).
  static CellRef EndedBinding() { return reinterpret_cast<CellRef>(gCellBase) + 1; }

  static CellState StateOf(CellRef c) { return c->cellState_; }
  static void SetState(CellRef c, CellState s) { c->cellState_ = s; }
  bool IsLive(CellRef c) const { return c != nullptr && StateOf(c) != CellState::Free; }
  static bool IsYoung(CellRef c) { return c != nullptr && StateOf(c) == CellState::Young; }

  std::size_t LiveCount() const { return live_; }

  // After a Sweep: when the pool is large and mostly free, the memory of the
  // chunks that hold no cell in use goes back to the system (their pages are
  // dropped; the chunks stay reserved and are taken again, first, when the
  // pool grows). A pool that has not grown to twice its size since the last
  // such walk is not walked again, so the check costs nothing in the common
  // case and the walks are paid for by the growth before them. Call it
  // before EndForm (it may drop chunks that the Young cells' place names).
  void ReturnFreeMemory() {
    const std::size_t chunks = chunks_.size();
    if (chunks >= kReturnMinChunks && live_ <= chunks * kChunkCells / 4 && chunks >= 2 * chunksAfterReturn_)
      ReturnFreeChunks();
  }
  // Chunks holding cells, and chunks whose memory was given back.
  std::size_t ChunksInUse() const { return chunks_.size(); }
  std::size_t ChunksReturned() const { return returned_.size(); }
  // Soft limit: allocation past it still succeeds (so no write goes through a
  // missing cell), and OverLimit() tells the evaluator to end the form. Every
  // form may make kFormAllowance cells past it, so when kept data alone fills
  // the limit, a form that lets it go, such as (SETQ BIG NIL), still runs.
  static constexpr std::size_t kFormAllowance = 4096;
  void SetLimit(std::size_t cells) { limit_ = cells; }
  std::size_t Limit() const { return limit_; }
  bool OverLimit() const { return live_ > limit_ && allocCount > kFormAllowance; }

  // Marking support for the collector (interp/collector.cpp). A cell is
  // marked when its mark equals the current epoch, so starting a new walk
  // (NewEpoch) unmarks every cell at once. Marks are 16 bits: when the epoch
  // wraps, every mark is cleared once so that no stale mark can match.
  void NewEpoch() {
    if (++epoch_ == 0) ClearMarks();
  }
  // True when c was not yet marked (it is now).
  bool TestAndMark(CellRef c) const {
    Mark& mark = c->cellMark_;
    if (mark == epoch_) return false;
    mark = epoch_;
    return true;
  }
  bool IsMarked(CellRef c) const { return c->cellMark_ == epoch_; }
  // Every cell ever handed out (the newest chunk's unused end is left out:
  // its records and states were never written).
  template <typename F>
  void ForEachCell(F&& f) {
    for (Value* chunk : chunks_) {
      Value* end = chunk == chunks_.back() ? unused_ : chunk + kChunkCells;
      for (Value* cell = chunk; cell != end; ++cell) f(cell);
    }
  }

  // The Young cells: those handed out since the last EndForm, found without
  // a list: the cells made after the place the unused end of the store had
  // reached then, and those taken from the free list (youngReused_). f is
  // given each of them that is still Young (one taken from the free list may
  // have been made there earlier, and is given once as Young), until it has
  // been given `most` of them: the walk stops there.
  template <typename F>
  void ForEachYoung(std::size_t most, F&& f) {
    if (most == 0) return;
    for (CellRef c : youngReused_) {
      if (c->cellState_ != CellState::Young) continue;
      f(c);
      if (--most == 0) return;
    }
    for (std::size_t i = youngChunk_; i < chunks_.size(); ++i) {
      Value* begin = i == youngChunk_ && youngStart_ != nullptr ? youngStart_ : chunks_[i];
      Value* end = i + 1 == chunks_.size() ? unused_ : chunks_[i] + kChunkCells;
      for (Value* c = begin; c < end; ++c) {
        if (c->cellState_ != CellState::Young) continue;
        f(c);
        if (--most == 0) return;
      }
    }
  }
  // The Sweep is done with the Young cells: the next ones are the form's.
  void EndForm() {
    youngReused_.clear();
    youngChunk_ = chunks_.empty() ? 0 : chunks_.size() - 1;
    youngStart_ = unused_;
    allocCount = 0;
  }
  // Young cells made since the last EndForm.
  std::size_t allocCount = 0;

  // Old or Binding cells written since the last Sweep (may refer to Young ones).
  std::vector<CellRef> remembered;
  // Old cells that kept structure stopped referring to during the form (the
  // children of a replaced global binding or of an overwritten cell). The
  // next Sweep releases those of them, and what they reach, that no global
  // binding reaches any more.
  std::vector<std::uint32_t> droppedKept;  // as PackedRef::Encode gives them
  // Past kDroppedKeptLimit dropped cells the list is given up for a flag: the
  // Sweep then releases every Old cell that the global bindings do not reach,
  // by a walk of the whole store, and the list's memory stays bounded.
  bool droppedOverflow = false;
  static constexpr std::size_t kDroppedKeptLimit = std::size_t{1} << 16;
  void NoteDroppedKept(CellRef c) {
    if (droppedOverflow) return;
    if (droppedKept.size() < kDroppedKeptLimit) {
      droppedKept.push_back(PackedRef::Encode(c));
      return;
    }
    droppedOverflow = true;
    droppedKept.clear();
  }

  // A cell is a record, its state and mark in its last bytes (a copy of the
  // record never carries them), 20 bytes. Cells are made in chunks of
  // kChunkBytes, the size of a huge page, so that a chunk can be mapped as
  // one; every chunk of every store lies in one reserved address range
  // (gCellBase), so that a cell is named by 32 bits.
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 21;
  static constexpr std::size_t kChunkCells = kChunkBytes / sizeof(Value);
  // The most cells the address range holds.
  static std::size_t Capacity();
  // A pool below this many chunks keeps its memory.
  static constexpr std::size_t kReturnMinChunks = 16;

 private:
  void Grow();
  void ReturnFreeChunks();
  void ClearMarks();
  void Quarantine(CellRef c);  // stress builds: poisons c and keeps it out of use

  std::vector<Value*> chunks_;    // in use, the newest last
  std::vector<Value*> returned_;  // memory given back, to be taken again by Grow
  std::size_t chunksAfterReturn_ = 0;  // chunks_.size() after the last ReturnFreeChunks
  CellRef freeList_ = nullptr;
  // The cells of the newest chunk not yet handed out (after the free list).
  Value* unused_ = nullptr;
  Value* unusedEnd_ = nullptr;
  // Where the unused end was at the last EndForm (youngStart_ nullptr: no
  // chunk yet), and the cells taken Young from the free list since then.
  std::size_t youngChunk_ = 0;
  Value* youngStart_ = nullptr;
  std::vector<CellRef> youngReused_;
  std::size_t live_ = 0;
  std::size_t limit_;
  Mark epoch_ = 1;
  std::vector<CellRef> quarantine_;
};

// Default cell limit: a quarter of physical memory, in cells.
std::size_t DefaultCellLimit();

}  // namespace krelvane
