#include "step_budget.h"

// The real guard, and the name the linker gives this file's replacement.
extern "C" bool RealNativeStackLow() __asm__("__real__ZN8krelvane14NativeStackLowEv");
extern "C" bool CountedNativeStackLow() __asm__("__wrap__ZN8krelvane14NativeStackLowEv");

namespace {

// One input runs at a time, but RunSelection evaluates on a thread of its
// own, so the counters are plain globals rather than thread-local.
std::uint64_t budget = 0;
std::uint64_t taken = 0;

}  // namespace

extern "C" bool CountedNativeStackLow() {
  if (++taken > budget) return true;
  return RealNativeStackLow();
}

namespace krelvane::fuzz {

void SetStepBudget(std::uint64_t steps) {
  budget = steps;
  taken = 0;
}

std::uint64_t StepsTaken() { return taken; }

bool StepBudgetSpent() { return taken > budget; }

}  // namespace krelvane::fuzz
