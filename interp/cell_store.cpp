#include "interp/cell_store.h"

#include <unistd.h>

#include <cstring>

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
#if defined(KRELVANE_STRESS)
constexpr bool kStress = true;
#else
constexpr bool kStress = false;
#endif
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
CellStore::~CellStore() { EndQuarantine(); }

CellState CellStore::StateOf(CellRef c) { return SlotOf(c)->state; }
void CellStore::SetState(CellRef c, CellState s) { SlotOf(c)->state = s; }
bool CellStore::TestAndMark(CellRef c) const {
  Slot* s = SlotOf(c);
  if (s->mark == epoch_) return false;
  s->mark = epoch_;
  return true;
}

void CellStore::Grow() {
  auto chunk = std::make_unique<Slot[]>(kChunkCells);
  for (std::size_t i = kChunkCells; i-- > 0;) {
    chunk[i].state = CellState::Free;
    chunk[i].mark = 0;
    chunk[i].value.allocNext = freeList_;
    freeList_ = &chunk[i].value;
  }
  chunks_.push_back(std::move(chunk));
}

CellRef CellStore::Allocate(const Value& v, CellState state) {
  if (freeList_ == nullptr) Grow();
  CellRef c = freeList_;
  freeList_ = c->allocNext;
  *c = v;
  c->self = c;
  c->allocNext = nullptr;
  Slot* slot = SlotOf(c);
  slot->state = state;
  slot->mark = 0;
  ++live_;
  if (state == CellState::Young) {
    c->allocNext = allocList;
    allocList = c;
    ++allocCount;
  }
  return c;
}

void CellStore::Release(CellRef c) {
  Slot* slot = SlotOf(c);
  slot->state = CellState::Free;
  slot->mark = 0;
  --live_;
  if constexpr (kStress) {
    // Poison: a recognisable pattern, a kind no code accepts, no links; the
    // cell is not reused before the next Sweep, and under AddressSanitizer
    // any access to it faults.
    std::memset(static_cast<void*>(c), 0xDB, sizeof(Value));
    KRELVANE_POISON(c, sizeof(Value));
    quarantine_.push_back(c);
    if (quarantine_.size() > kQuarantineLimit) EndQuarantine();  // bound a long form's growth
    return;
  }
  c->allocNext = freeList_;
  freeList_ = c;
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
