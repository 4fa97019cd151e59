#include "step_budget.h"

#include "interp/interpreter.h"
#include "run/errors.h"

// The real functions and this file's replacements, under the names the
// linker's --wrap gives them. Interpreter::Eval is a member function: under
// the platform's C++ ABI it is called as a function taking `this` first.
extern "C" bool RealNativeStackLow() __asm__("__real__ZN8krelvane14NativeStackLowEv");
extern "C" bool CountedNativeStackLow() __asm__("__wrap__ZN8krelvane14NativeStackLowEv");
extern "C" bool RealEval(krelvane::Interpreter* interp, krelvane::Value& form)
    __asm__("__real__ZN8krelvane11Interpreter4EvalERNS_5ValueE");
extern "C" bool CountedEval(krelvane::Interpreter* interp, krelvane::Value& form)
    __asm__("__wrap__ZN8krelvane11Interpreter4EvalERNS_5ValueE");

namespace {

// One input runs at a time, but RunSelection evaluates on a thread of its
// own, so the counters are plain globals rather than thread-local.
std::uint64_t budget = 0;
std::uint64_t taken = 0;
bool guardSeen = false;
bool evalSeen = false;

}  // namespace

extern "C" bool CountedNativeStackLow() {
  guardSeen = true;
  if (++taken > budget) return true;
  return RealNativeStackLow();
}

extern "C" bool CountedEval(krelvane::Interpreter* interp, krelvane::Value& form) {
  evalSeen = true;
  if (++taken > budget) {
    interp->SetError(krelvane::kErrorInterrupted);
    return false;
  }
  return RealEval(interp, form);
}

namespace krelvane::fuzz {

void SetStepBudget(std::uint64_t steps) {
  budget = steps;
  taken = 0;
  guardSeen = false;
  evalSeen = false;
}

std::uint64_t StepsTaken() { return taken; }

bool BothWrapsSeen() { return guardSeen && evalSeen; }

}  // namespace krelvane::fuzz
