#include "interp/cell_store.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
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
}  // namespace

std::size_t DefaultCellLimit() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  std::size_t bytes = (pages > 0 && page_size > 0)
                          ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size)
                          : std::size_t{1} << 32;
  return bytes / 4 / (sizeof(Value) + 16);
}

CellStore::CellStore() : limit_(DefaultCellLimit()) {}
CellStore::~CellStore() {
  EndQuarantine();
  for (Chunk* chunk : chunks_) std::free(chunk);
  for (Chunk* chunk : returned_) std::free(chunk);
}

void CellStore::ClearMarks() {
  ForEachCell([](CellRef c) { CellOf(c)->mark = 0; });
  epoch_ = 1;
}

// A new chunk. Nothing in it is written until a cell is handed out (Take
// writes its state), and ForEachCell stops at the first cell not handed out.
void CellStore::Grow() {
  chunks_.reserve(chunks_.size() + 1);
  void* memory = nullptr;
  if (!returned_.empty()) {
    // A chunk given back earlier: its pages come back zeroed, so every state
    // in it reads Free.
    memory = returned_.back();
    returned_.pop_back();
  } else {
    memory = std::aligned_alloc(kChunkBytes, kChunkBytes);
    if (memory == nullptr) throw std::bad_alloc();
  }
#if defined(MADV_HUGEPAGE)
  // One huge page where the system has one to spare: a program that fills
  // many chunks (a long list) then spends far less time in the kernel
  // mapping and clearing them page by page. Where it has none, or does not
  // do this, the chunk is mapped in ordinary pages.
  madvise(memory, kChunkBytes, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
  // The chunk's pages in one request rather than one fault each as cells are
  // handed out (where the system cannot, they come one by one as before).
  madvise(memory, kChunkBytes, MADV_POPULATE_WRITE);
#endif
  auto* chunk = static_cast<Chunk*>(memory);
  chunks_.push_back(chunk);
  unused_ = chunk->cells;
  unusedEnd_ = chunk->cells + kChunkCells;
}

// Every chunk but the newest has had all its cells handed out, so the states
// in it are meaningful. A chunk whose cells are all Free has its pages
// dropped; the free list is then threaded again through the chunks kept,
// lowest address first.
void CellStore::ReturnFreeChunks() {
  Chunk* const newest = chunks_.back();
  std::vector<Chunk*> kept;
  kept.reserve(chunks_.size());
  for (Chunk* chunk : chunks_) {
    const bool free = chunk != newest && std::all_of(std::begin(chunk->cells), std::end(chunk->cells),
                                                     [](const Cell& cell) { return cell.state == CellState::Free; });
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
    Cell* const end = *chunk == newest ? unused_ : (*chunk)->cells + kChunkCells;
    for (Cell* cell = end; cell-- != (*chunk)->cells;) {
      if (cell->state != CellState::Free) continue;
      cell->value.allocNext = freeList_;
      freeList_ = &cell->value;
    }
  }
}

void CellStore::Quarantine(CellRef c) {
  // Poison: a recognisable pattern, a kind no code accepts, no links; the
  // cell is not reused before the next Sweep, and under AddressSanitizer
  // any access to it faults.
  std::memset(static_cast<void*>(c), 0xDB, sizeof(Value));
  KRELVANE_POISON(c, sizeof(Value));
  quarantine_.push_back(c);
  if (quarantine_.size() > kQuarantineLimit) EndQuarantine();  // bound a long form's growth
}

void CellStore::EndQuarantine() {
  for (CellRef c : quarantine_) {
    KRELVANE_UNPOISON(c, sizeof(Value));
    c->allocNext = freeList_;
    freeList_ = c;
  }
  quarantine_.clear();
}

}  // namespace krelvane
