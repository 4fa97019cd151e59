// An evaluation-step budget for fuzzing, so that endless or explosive
// programs end like any other failing form.
//
// Two functions of the interpreter are wrapped at link time (--wrap): the
// native-stack guard NativeStackLow(), which the evaluator asks before every
// compound form and the reader before every nested list, and
// Interpreter::Eval as the operators call it (so a LOOP over atoms, which
// never nests, counts too). Each call is one step. Once the budget is spent
// the guard answers "low" (error 19) and Eval fails with error 21, either of
// which ends the form and with it the run. Steps are counted, not timed, so
// an input always ends at the same point and reproduces exactly.
#pragma once

#include <cstdint>

namespace krelvane::fuzz {

// Starts a new budget of `steps` steps for the next run.
void SetStepBudget(std::uint64_t steps);
// Steps taken since the last SetStepBudget.
std::uint64_t StepsTaken();
// True when both wrapped functions have been called since the last
// SetStepBudget: the link options are in force.
bool BothWrapsSeen();

}  // namespace krelvane::fuzz
