#!/bin/sh
# Runs the same inputs through the runner of REF and the runner of this tree
# and compares them byte for byte (standard output and exit status).
#   bench/compare-cores.sh REF [--mended-ref REV2] [OPTION...]
# REF is any commit, branch or tag (core-classic marks the core before its
# rebuild). --mended-ref REV2 builds REV2's runner as well (core-mended: the
# old core with the faults it was found to have mended): an input whose
# outputs differ counts as mended when REV2's run is byte for byte this
# tree's. The other options go on to bench/compare_cores.py: --count N
# (generated programs, default 100000), --seed S (default 1), --jobs J,
# --keep DIR (the inputs and the outputs of every difference), --corpus DIR
# (more run_selection inputs, such as build-fuzz/fuzz-corpus/run_selection),
# --only files|generated, --cpu-seconds S (each run's CPU limit, default 10),
# --mended FILE (default bench/mended-faults.txt: the inputs whose
# differences are faults of the old core, listed as MENDED and not counted
# as differing).
# Environment: COMPARE_BUILD (this tree's build directory, default build),
# COMPARE_REF_BUILD and COMPARE_MENDED_BUILD (directories to keep the builds
# of REF and REV2 in from one call to the next; by default temporary ones,
# removed at the end), COMPARE_BUILD_JOBS (build parallelism, default 4).
# Exit status: 0 when every input gave the same or differed as a mended fault
# (by name or by REV2), 1 when some differed, 2 when a runner could not be
# built.
set -e
usage="usage: bench/compare-cores.sh REF [--mended-ref REV2] [--count N] [--seed S] [--jobs J] [--keep DIR] ..."
if [ $# -lt 1 ]; then
  echo "$usage" >&2
  exit 2
fi
ref=$1
shift
# --mended-ref is this script's; every other argument goes on, in order.
mended_ref=
left=$#
while [ "$left" -gt 0 ]; do
  case $1 in
    --mended-ref=*) mended_ref=${1#*=} ;;
    --mended-ref)
      if [ "$left" -lt 2 ]; then
        echo "$usage" >&2
        exit 2
      fi
      mended_ref=$2
      shift
      left=$((left - 1)) ;;
    *) set -- "$@" "$1" ;;
  esac
  shift
  left=$((left - 1))
done
cd "$(dirname "$0")/.."
tree=$(pwd)
build=${COMPARE_BUILD:-build}
build_jobs=${COMPARE_BUILD_JOBS:-4}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/compare-cores-XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM

# commit_of REV: REV's commit, or status 2.
commit_of() {
  git rev-parse --verify --quiet "$1^{commit}" || {
    echo "compare-cores: $1 names no commit" >&2
    exit 2
  }
}

# build_runner NAME COMMIT DIR: the runner of COMMIT's sources in DIR/src,
# from git (a kept build is only rebuilt when COMMIT changed), built in
# DIR/build.
build_runner() {
  mkdir -p "$3"
  if [ "$(cat "$3/commit" 2>/dev/null)" != "$2" ]; then
    rm -rf "$3/src"
    mkdir -p "$3/src"
    git archive "$2" | tar -x -C "$3/src"
    echo "$2" >"$3/commit"
  fi
  echo "== building the runner of $1 ($(git rev-parse --short "$2"))"
  configure_and_build "$3/src" "$3/build" "$3"
}

# configure_and_build SOURCE BUILD LOGS: the runner target alone; on failure
# the logs' ends and status 2.
configure_and_build() {
  if ! { cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$3/configure.log" 2>&1 &&
         cmake --build "$2" --target krelvane-run -j "$build_jobs" >"$3/build.log" 2>&1; }; then
    tail -n 30 "$3/configure.log" "$3/build.log" >&2
    exit 2
  fi
}

ref_commit=$(commit_of "$ref")
if [ -n "$mended_ref" ]; then
  mended_commit=$(commit_of "$mended_ref")
fi
ref_dir=${COMPARE_REF_BUILD:-$scratch/ref}
build_runner "$ref" "$ref_commit" "$ref_dir"
mended_runner=
if [ -n "$mended_ref" ]; then
  mended_dir=${COMPARE_MENDED_BUILD:-$scratch/mended}
  build_runner "$mended_ref" "$mended_commit" "$mended_dir"
  mended_runner=$mended_dir/build/krelvane-run
fi
echo "== building the runner of this tree in $build"
mkdir -p "$scratch/new"
configure_and_build . "$build" "$scratch/new"

echo "== comparing"
if [ -n "$mended_runner" ]; then
  set -- --mended-ref "$mended_runner" "$@"
fi
status=0
python3 bench/compare_cores.py --ref "$ref_dir/build/krelvane-run" --new "$tree/$build/krelvane-run" \
  --tree "$tree" "$@" || status=$?
exit $status
