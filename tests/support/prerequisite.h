#pragma once
// What a test needs from the machine (tmux, a built program, a data file, a
// kernel feature). On a developer's machine a test that lacks it is skipped;
// where the environment variable CI is "true", it fails, so that a build
// machine that lost a tool cannot pass by running less.
#include <gtest/gtest.h>

// True when CI=true.
bool RunByCi();

// The kind of result a missing prerequisite gives: a skip, or under CI a
// fatal failure.
::testing::TestPartResult::Type MissingPrerequisiteResult();

// Ends the test (or SetUp) unless `condition` holds; what follows with << is
// the reason shown:  SKIP_OR_FAIL_UNLESS(TmuxSession::Available()) << "no tmux";
#define SKIP_OR_FAIL_UNLESS(condition)                                                            \
  if (condition) {                                                                                \
  } else                                                                                          \
    return GTEST_MESSAGE_AT_(__FILE__, __LINE__, "Missing: " #condition, MissingPrerequisiteResult())
