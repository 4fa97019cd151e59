// An evaluation-step budget for fuzzing, so that endless or explosive
// programs end like any other failing form.
//
// The evaluator and the reader ask NativeStackLow() before every nesting
// step. The fuzz targets are linked with --wrap for that function, so each
// question lands in CountedNativeStackLow below: it counts one step and
// answers "low" once the budget is spent, which ends the form (error 19) and,
// since an error ends the run, the whole selection. Steps are counted, not
// timed, so an input always ends at the same point and reproduces exactly.
#pragma once

#include <cstdint>

namespace krelvane::fuzz {

// Starts a new budget of `steps` nesting steps for the next run.
void SetStepBudget(std::uint64_t steps);
// Steps taken since the last SetStepBudget.
std::uint64_t StepsTaken();
// True once the budget has been spent.
bool StepBudgetSpent();

}  // namespace krelvane::fuzz
