#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a while from its
# seed corpus.
#   tests/fuzz/run-fuzzers.sh [SECONDS_PER_TARGET] [TARGET...]
# Environment: FUZZ_BUILD (build directory, default build-fuzz), FUZZ_JOBS
# (build parallelism, default 6), FUZZ_FLAGS (more libFuzzer options).
# The corpus grows in $FUZZ_BUILD/fuzz-corpus/<target> from run to run;
# anything a target finds is written to $FUZZ_BUILD/fuzz-artifacts/<target>/
# and the script exits with status 1.
set -e
cd "$(dirname "$0")/../.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
build=${FUZZ_BUILD:-build-fuzz}
jobs=${FUZZ_JOBS:-6}

# clang and its sanitizer and fuzzer runtimes.
need=""
command -v clang++ >/dev/null 2>&1 || need="$need clang"
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed" ||
  [ -n "$(find /usr/lib/llvm-*/lib/clang -name 'libclang_rt.fuzzer*.a' 2>/dev/null | head -n 1)" ] ||
  need="$need libclang-rt-14-dev"
if [ -n "$need" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq$need
  else
    echo "The fuzz targets need:$need (apt-get install$need)" >&2
    exit 1
  fi
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DKRELVANE_FUZZ=ON -DKRELVANE_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
all_targets="run_selection print_number help_file help_topic"
targets=${*:-$all_targets}
for t in $targets; do
  cmake --build "$build" --target "${t}_fuzzer" -j "$jobs" >"$build/build-$t.log" 2>&1 ||
    { cat "$build/build-$t.log" >&2; exit 1; }
done
cmake --build "$build" --target fuzz_seeds krelvane_help_data -j "$jobs" >/dev/null

# Seeds: every Lisp program in the tree, the benchmark programs, and what
# fuzz_seeds writes (reals, the compiled help file and its topics).
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds/run_selection"
for f in $(find tests/conformance examples bench/peers/programs/krelvane tests/fuzz/regressions \
             -name '*.lsp' 2>/dev/null); do
  cp "$f" "$seeds/run_selection/$(echo "$f" | tr '/' '_')"
done
ASAN_OPTIONS=detect_leaks=0 "$build/fuzz_seeds" "$seeds" "$build/LISP.HLP"
for t in $all_targets; do
  mkdir -p "$seeds/$t" "$build/fuzz-corpus/$t" "$build/fuzz-artifacts/$t"
  [ -d "tests/fuzz/regressions/$t" ] && cp tests/fuzz/regressions/$t/* "$seeds/$t/" 2>/dev/null || true
done

# One target: its run's log in $build/fuzz-<target>.log, its summary line in
# $build/fuzz-<target>.result.
run_target() {
  t=$1
  dict=""
  [ -f "tests/fuzz/$t.dict" ] && dict="-dict=tests/fuzz/$t.dict"
  max_len=8192
  [ "$t" = help_file ] && max_len=16384
  [ "$t" = print_number ] && max_len=32
  log="$build/fuzz-$t.log"
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$build/${t}_fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
       -max_len=$max_len -print_final_stats=1 $dict $FUZZ_FLAGS \
       -artifact_prefix="$build/fuzz-artifacts/$t/" \
       "$build/fuzz-corpus/$t" "$seeds/$t" >"$log" 2>&1; then
    result="clean"
  else
    result="FOUND $(ls -t "$build/fuzz-artifacts/$t" | head -n 1)"
    tail -n 40 "$log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  printf '%-14s %12s executions %6s s  %s\n' "$t" "${runs:-?}" "${took:-?}" "$result" \
    >"$build/fuzz-$t.result"
}

# FUZZ_PARALLEL=1 runs the targets side by side (one core each) instead of
# one after another.
for t in $targets; do
  rm -f "$build/fuzz-$t.result"
  echo "== $t: $seconds s"
  if [ -n "$FUZZ_PARALLEL" ]; then run_target "$t" & else run_target "$t"; fi
done
wait
status=0
echo
for t in $targets; do
  cat "$build/fuzz-$t.result"
  grep -q " clean$" "$build/fuzz-$t.result" || status=1
done
exit $status
