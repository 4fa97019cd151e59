#!/bin/sh
# Runs the same inputs through the runner of REF and the runner of this tree
# and compares them byte for byte (standard output and exit status).
#   bench/compare-cores.sh REF [OPTION...]
# REF is any commit, branch or tag (core-classic marks the core before its
# rebuild). Options go on to bench/compare_cores.py: --count N (generated
# programs, default 100000), --seed S (default 1), --jobs J, --keep DIR (the
# inputs and both outputs of every difference), --corpus DIR (more
# run_selection inputs, such as build-fuzz/fuzz-corpus/run_selection),
# --only files|generated, --cpu-seconds S (each run's CPU limit, default 10),
# --mended FILE (default bench/mended-faults.txt: the differences that are
# faults of the old core, listed as MENDED and not counted as differing).
# Environment: COMPARE_BUILD (this tree's build directory, default build),
# COMPARE_REF_BUILD (a directory to keep REF's build in from one call to the
# next; by default a temporary one, removed at the end), COMPARE_BUILD_JOBS
# (build parallelism, default 4).
# Exit status: 0 when every input gave the same (or differed as listed in
# the mended faults), 1 when some differed, 2 when a runner could not be built.
set -e
if [ $# -lt 1 ]; then
  echo "usage: bench/compare-cores.sh REF [--count N] [--seed S] [--jobs J] [--keep DIR] ..." >&2
  exit 2
fi
ref=$1
shift
cd "$(dirname "$0")/.."
tree=$(pwd)
build=${COMPARE_BUILD:-build}
build_jobs=${COMPARE_BUILD_JOBS:-4}
commit=$(git rev-parse --verify --quiet "$ref^{commit}") || {
  echo "compare-cores: $ref names no commit" >&2
  exit 2
}

if [ -n "$COMPARE_REF_BUILD" ]; then
  work=$COMPARE_REF_BUILD
  mkdir -p "$work"
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/compare-cores-XXXXXX")
  trap 'rm -rf "$work"' EXIT INT TERM
fi

# REF's sources, fresh from git (a kept build is only rebuilt when REF moved).
if [ "$(cat "$work/commit" 2>/dev/null)" != "$commit" ]; then
  rm -rf "$work/src"
  mkdir -p "$work/src"
  git archive "$commit" | tar -x -C "$work/src"
  echo "$commit" >"$work/commit"
fi
echo "== building the runner of $ref ($(git rev-parse --short "$commit"))"
if ! { cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/configure.log" 2>&1 &&
       cmake --build "$work/build" --target krelvane-run -j "$build_jobs" >"$work/build.log" 2>&1; }; then
  tail -n 30 "$work/configure.log" "$work/build.log" >&2
  exit 2
fi
echo "== building the runner of this tree in $build"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/configure-new.log" 2>&1 &&
       cmake --build "$build" --target krelvane-run -j "$build_jobs" >"$work/build-new.log" 2>&1; }; then
  tail -n 30 "$work/configure-new.log" "$work/build-new.log" >&2
  exit 2
fi

echo "== comparing"
status=0
python3 bench/compare_cores.py --ref "$work/build/krelvane-run" --new "$tree/$build/krelvane-run" \
  --tree "$tree" "$@" || status=$?
exit $status
