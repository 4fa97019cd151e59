#include "interp/cell_store.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KRELVANE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KRELVANE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KRELVANE_POISON(p, n) ((void)(p), (void)(n))
#define KRELVANE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace krelvane {

namespace {
constexpr std::size_t kQuarantineLimit = std::size_t{1} << 20;
// Chunks mapped in ordinary pages before huge pages are asked for: one, so
// that a small program holds little more than it uses, and a list of more
// than 50,000 elements is mostly in huge pages.
constexpr std::size_t kSmallStoreChunks = 1;
// The record's bytes before its kind, in whole units of 8 (the kind, read
// by a walk of the whole store with the state, stays readable).
constexpr std::size_t kPoisonBytes = 16;

// The address range of every cell: reserved once, without memory behind it
// (pages come as cells are first written), as large as 32-bit references in
// units of kRefUnit reach: from 4 GB to 16 GB where references are
// addresses, 16 GB anywhere otherwise. Chunks are handed out from its start,
// but for the first, which holds only the ended binding (CellStore::
// EndedBinding) and leaves the reference 0 to none where references count
// from the start. Chunks of a store that is destroyed are given back to the
// system and kept for the next store.
constexpr std::size_t kRangeEnd = (std::size_t{1} << 32) * kRefUnit;
constexpr std::size_t kLowRangeStart = std::size_t{1} << 32;
// The least range to start with: one chunk besides the ended binding's.
// (Under a tight limit of the address space a program then meets error 20
// early rather than not starting.)
constexpr std::size_t kSmallestRange = 2 * (std::size_t{1} << 21);

struct Region {
  std::mutex lock;
  char* start = nullptr;
  char* next = nullptr;
  char* end = nullptr;
  std::vector<Value*> spare;

  Region() {
    // Under a limit of the address space (ulimit -v), a quarter of it, so
    // that the native stack of a deep run and the rest of the program fit.
    std::size_t bytes = kLowCellRange ? kRangeEnd - kLowRangeStart : kRangeEnd;
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
      bytes = std::min<std::size_t>(bytes, static_cast<std::size_t>(limit.rlim_cur) / 4);
    bytes &= ~(CellStore::kChunkBytes - 1);
    for (; bytes >= kSmallestRange; bytes = (bytes / 2) & ~(CellStore::kChunkBytes - 1)) {
      if constexpr (kLowCellRange) {
        void* want = reinterpret_cast<void*>(kLowRangeStart);
        void* p = mmap(want, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
        if (p == MAP_FAILED) continue;
        if (p != want) {  // a system that takes the address as a hint only
          munmap(p, bytes);
          continue;
        }
        start = static_cast<char*>(p);
      } else {
        void* p = mmap(nullptr, bytes + CellStore::kChunkBytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) continue;
        auto aligned = reinterpret_cast<std::uintptr_t>(p);
        aligned = (aligned + CellStore::kChunkBytes - 1) & ~(CellStore::kChunkBytes - 1);
        start = reinterpret_cast<char*>(aligned);
      }
      next = start + CellStore::kChunkBytes;
      end = start + bytes;
      gCellBase = start;
      return;
    }
    // Nothing has run yet, so nothing is lost; say so rather than dump core.
    std::fprintf(stderr, "krelvane: cannot reserve addresses for the cell store\n");
    std::_Exit(2);
  }
  Value* TakeChunk() {
    std::lock_guard<std::mutex> hold(lock);
    if (!spare.empty()) {
      Value* chunk = spare.back();
      spare.pop_back();
      return chunk;
    }
    if (static_cast<std::size_t>(end - next) < CellStore::kChunkBytes) throw std::bad_alloc();
    char* chunk = next;
    next += CellStore::kChunkBytes;
    return reinterpret_cast<Value*>(chunk);
  }
  void GiveBack(Value* chunk) {
    // Zero pages again when next touched, and no memory until then.
    madvise(chunk, CellStore::kChunkBytes, MADV_DONTNEED);
    std::lock_guard<std::mutex> hold(lock);
    spare.push_back(chunk);
  }
};

Region& TheRegion() {
  static Region* region = new Region;  // never destroyed: cells may be read until the end
  return *region;
}

}  // namespace

void CheckCellAddress(const void* p) {
  const Region& region = TheRegion();
  const char* c = static_cast<const char*>(p);
  const auto in_chunk = reinterpret_cast<std::uintptr_t>(c) % CellStore::kChunkBytes;
  if (c < region.start || c >= region.end || in_chunk % sizeof(Value) != 0 ||
      in_chunk >= CellStore::kChunkCells * sizeof(Value)) {
    std::fprintf(stderr, "krelvane: a reference to %p, which is no cell\n", p);
    std::abort();
  }
}

std::size_t CellStore::Capacity() {
  const Region& region = TheRegion();
  return static_cast<std::size_t>(region.end - region.start) / kChunkBytes * kChunkCells - kChunkCells;
}

std::size_t DefaultCellLimit() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  std::size_t bytes = (pages > 0 && page_size > 0)
                          ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size)
                          : std::size_t{1} << 32;
  // Below the range's capacity, with room for the cells a form makes past the
  // limit before it ends.
  const std::size_t capacity = CellStore::Capacity();
  return std::min(bytes / 4 / (sizeof(Value) + 16), capacity - capacity / 16);
}

// The range is reserved first, so that EndedBinding names its cell: one of
// the range's first chunk, which is never handed out (its pages stay zero,
// so the cell reads as Free).
CellStore::CellStore() : limit_(DefaultCellLimit()) { TheRegion(); }
CellStore::~CellStore() {
  EndQuarantine();
  ForEachCell([](CellRef c) {
    if (c->cellState_ != CellState::Free) c->LetGo();
  });
  for (Value* chunk : chunks_) TheRegion().GiveBack(chunk);
  for (Value* chunk : returned_) TheRegion().GiveBack(chunk);
}

void CellStore::ClearMarks() {
  ForEachCell([](CellRef c) { c->cellMark_ = 0; });
  epoch_ = 1;
}

// A new chunk. Nothing in it is written until a cell is handed out (Take
// writes its state), and ForEachCell stops at the first cell not handed out.
// Its pages are zero (fresh, or given back), so every record in it holds no
// text block.
void CellStore::Grow() {
  chunks_.reserve(chunks_.size() + 1);
  Value* chunk = nullptr;
  if (!returned_.empty()) {
    // A chunk given back earlier: its pages come back zeroed, so every state
    // in it reads Free and no record holds a text.
    chunk = returned_.back();
    returned_.pop_back();
  } else {
    chunk = TheRegion().TakeChunk();
  }
  // The first chunk comes page by page as its cells are first written, so
  // a small program holds little more than it uses (a chunk that was a huge
  // page in an earlier store is told so again). A program that goes on to
  // fill more gets each later chunk as one huge page where the system has
  // one to spare: a list then spends far less time in the kernel mapping
  // and clearing pages one by one, and far fewer misses of the address
  // cache. Where the system has no huge page, or does not do this, a chunk
  // is mapped in ordinary pages.
#if defined(MADV_HUGEPAGE) && defined(MADV_NOHUGEPAGE)
  madvise(chunk, kChunkBytes, chunks_.size() >= kSmallStoreChunks ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
#endif
  chunks_.push_back(chunk);
  unused_ = chunk;
  unusedEnd_ = chunk + kChunkCells;
}

// Every chunk but the newest has had all its cells handed out, so the states
// in it are meaningful. A chunk whose cells are all Free has its pages
// dropped; the free list is then threaded again through the chunks kept,
// lowest address first.
void CellStore::ReturnFreeChunks() {
  Value* const newest = chunks_.back();
  std::vector<Value*> kept;
  kept.reserve(chunks_.size());
  for (Value* chunk : chunks_) {
    const bool free = chunk != newest && std::all_of(chunk, chunk + kChunkCells, [](const Value& cell) {
                        return cell.cellState_ == CellState::Free;
                      });
    if (!free) {
      kept.push_back(chunk);
      continue;
    }
    madvise(chunk, kChunkBytes, MADV_DONTNEED);
    returned_.push_back(chunk);
  }
  chunksAfterReturn_ = kept.size();
  if (kept.size() == chunks_.size()) return;
  chunks_ = std::move(kept);
  freeList_ = nullptr;
  for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
    Value* const end = *chunk == newest ? unused_ : *chunk + kChunkCells;
    for (Value* cell = end; cell-- != *chunk;) {
      if (cell->cellState_ != CellState::Free) continue;
      cell->car = freeList_;
      freeList_ = cell;
    }
  }
}

void CellStore::Quarantine(CellRef c) {
  // Poison: a recognisable pattern, a kind no code accepts; the
  // cell is not reused before the next Sweep, and under AddressSanitizer
  // any access to it faults.
  // The cell store's own bytes (the state, read by walks of the whole store)
  // stay as they are.
  std::memset(static_cast<void*>(c), 0xDB, offsetof(Value, cellState_));
  KRELVANE_POISON(c, kPoisonBytes);
  quarantine_.push_back(c);
  if (quarantine_.size() > kQuarantineLimit) EndQuarantine();  // bound a long form's growth
}

void CellStore::EndQuarantine() {
  for (CellRef c : quarantine_) {
    KRELVANE_UNPOISON(c, kPoisonBytes);
    c->ForgetText();
    c->car = freeList_;
    freeList_ = c;
  }
  quarantine_.clear();
}

}  // namespace krelvane
