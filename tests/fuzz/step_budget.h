// An evaluation-step budget for fuzzing, so that endless or explosive
// programs end like any other failing form.
//
// The interpreter asks its interrupt hook once every
// Interpreter::kEvalsPerInterruptCheck evaluations; the budget is such a
// hook that answers "interrupt" once the steps are spent, which ends the form
// with error 21 and with it the run. Steps are counted, not timed, so an
// input always ends at the same point and reproduces exactly.
#pragma once

#include <cstdint>

namespace krelvane {
class Interpreter;
}

namespace krelvane::fuzz {

// Gives interp a new budget of about `steps` evaluations for its next run.
void SetStepBudget(Interpreter& interp, std::uint64_t steps);

}  // namespace krelvane::fuzz
