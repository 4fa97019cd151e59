/*
 * Reads CI afresh at each call; only the exact text "true" counts, so an unset CI gives a skip.
 */
#include "tests/support/prerequisite.h"

#include <cstdlib>
#include <string_view>

bool RunByCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

::testing::TestPartResult::Type MissingPrerequisiteResult() {
  return RunByCi() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}
