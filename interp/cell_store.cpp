#include "interp/cell_store.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>
#include <vector>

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

// Chunks are mapped from the system directly, aligned to their size (a
// huge page). The C library would map a block this large all the same; the
// allocator adds nothing but, under AddressSanitizer, the writing of the
// whole chunk's shadow when it is allocated and again when it is freed,
// which made a fresh store cost far more than its use.
void* MapChunk(std::size_t bytes) {
  const std::size_t span = 2 * bytes;
  void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t begin = (start + bytes - 1) & ~(bytes - 1);
  const std::uintptr_t end = begin + bytes;
  if (begin != start) munmap(mapped, begin - start);
  if (end != start + span) munmap(reinterpret_cast<void*>(end), start + span - end);
  return reinterpret_cast<void*>(begin);
}

// The chunks of stores that have ended, kept (up to kKeptChunks) for the
// next store to grow into: a program that makes one interpreter after
// another (a test, a fuzz target) then finds their pages already mapped
// instead of mapping and faulting in new ones for every interpreter. A kept
// chunk's old contents do not matter: a cell is written whole when it is
// handed out, and nothing reads past the last one handed out.
constexpr std::size_t kKeptChunks = 4;
std::mutex keptMutex;
std::vector<void*> keptChunks;

void* TakeKeptChunk() {
  std::lock_guard lock(keptMutex);
  if (keptChunks.empty()) return nullptr;
  void* chunk = keptChunks.back();
  keptChunks.pop_back();
  return chunk;
}

void GiveBackChunk(void* chunk, std::size_t bytes) {
  {
    std::lock_guard lock(keptMutex);
    if (keptChunks.size() < kKeptChunks) {
      keptChunks.push_back(chunk);
      return;
    }
  }
  munmap(chunk, bytes);
}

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
  for (Chunk* chunk : chunks_) GiveBackChunk(chunk, kChunkBytes);
  for (Chunk* chunk : returned_) GiveBackChunk(chunk, kChunkBytes);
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
  bool advise = !chunks_.empty();
  if (!returned_.empty()) {
    // A chunk given back earlier: its pages come back zeroed, so every state
    // in it reads Free.
    memory = returned_.back();
    returned_.pop_back();
  } else if ((memory = TakeKeptChunk()) != nullptr) {
    advise = false;  // its pages are still there
  } else {
    // A new first chunk is left to fill page by page as cells are handed
    // out: a fresh store (every new Interpreter) then costs a few pages, not
    // the clearing of a whole chunk. The advice is for stores that grow.
    memory = MapChunk(kChunkBytes);
  }
  if (advise) Advise(memory);
  auto* chunk = static_cast<Chunk*>(memory);
  chunks_.push_back(chunk);
  unused_ = chunk->cells;
  unusedEnd_ = chunk->cells + kChunkCells;
}

void CellStore::Advise(void* memory) {
  (void)memory;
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
