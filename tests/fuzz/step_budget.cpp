#include "step_budget.h"

#include "interp/interpreter.h"

namespace {

// One input runs at a time, but RunSelection evaluates on a thread of its
// own, so the counters are plain globals rather than thread-local.
std::uint64_t budget = 0;
std::uint64_t taken = 0;

}  // namespace

namespace krelvane::fuzz {

void SetStepBudget(Interpreter& interp, std::uint64_t steps) {
  budget = steps;
  taken = 0;
  interp.interruptRequested = [] {
    taken += Interpreter::kEvalsPerInterruptCheck;
    return taken > budget;
  };
}

}  // namespace krelvane::fuzz
