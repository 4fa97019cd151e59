#!/bin/sh
# Runs the key storm (tests/ide/key_storm_test.cpp: random keys, mouse
# reports, pastes, resizes and runs through the whole environment, then
# Alt+X) in the sanitizer build, with a chosen seed and number of events.
#   tests/fuzz/run-key-storm.sh [SEED] [EVENTS]
# Environment: STORM_BUILD (build directory, default build-asan), FUZZ_JOBS
# (build parallelism, default 6). The run's log is $STORM_BUILD/key-storm.log;
# the script exits with status 1 when the storm found something.
set -e
cd "$(dirname "$0")/../.."
seed=${1:-15}
events=${2:-200000}
build=${STORM_BUILD:-build-asan}
jobs=${FUZZ_JOBS:-6}

cmake -S . -B "$build" -DKRELVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
mkdir -p "$build"
if ! cmake --build "$build" --target key_storm_tests -j "$jobs" >"$build/build-key-storm.log" 2>&1; then
  cat "$build/build-key-storm.log" >&2
  exit 1
fi
log="$build/key-storm.log"
echo "== key storm: seed $seed, $events events"
if KRELVANE_STORM_SEED=$seed KRELVANE_STORM_EVENTS=$events \
   ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   "$build/key_storm_tests" >"$log" 2>&1; then
  grep "^key storm:" "$log"
  echo "key storm      clean"
else
  tail -n 60 "$log"
  echo "key storm      FOUND (seed $seed, $events events; log in $log)"
  exit 1
fi
