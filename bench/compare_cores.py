#!/usr/bin/env python3
"""Runs the same inputs through two runners and compares them byte for byte.

    bench/compare_cores.py --ref OLD/krelvane-run --new NEW/krelvane-run [options]

bench/compare-cores.sh builds the two runners and calls this. An input is one
or more selections, each written to a file of its own and all given to one
runner process, which runs them one after another in one interpreter (as
successive Run commands, and as the golden suite and the run_selection fuzz
target do). Every input gets fresh processes, so no input's state can hide
another's difference. What is compared: standard output, byte for byte, and
how the process ended (its exit status or signal). A run that reaches the CPU
limit is compared by that outcome only, since how far it got depends on speed.

An input whose runs differ is mended by name when bench/mended-faults.txt
lists it, mended by rule when the runner of --mended-ref (the old core with
the faults it was found to have mended) gives byte for byte what the new one
gives, and differing otherwise. Mended by rule, it is put down to one of the
old core's faults by the first line where the two outputs part
(MENDED_SIGNATURES).

Inputs, all from the tree given by --tree:
  golden/...   every program of tests/conformance, cut at ";;; next run"
  help/...     every example of the help source (data/help/*.txt)
  fuzz/...     every file under tests/fuzz/regressions; a run_selection input
               is cut at its first three 0x01 bytes, as that target cuts it
  corpus/...   every file of each --corpus directory (run_selection inputs)
  gen/S/I      program I of bench/gen_programs.py with seed S
"""

import argparse
import collections
import itertools
import multiprocessing
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs  # noqa: E402

CPU_SECONDS = 10
# Address space of a run among the parallel ones, and of one run alone (a
# difference is checked alone): what the cores map differs (older ones map
# twice what their cell chunks use), so a limit both reach may cut them off at
# different points; alone, a run gets room enough for its core's own cell
# limit, and the machine's memory is not shared among several such runs.
MEMORY_GB = 4
MEMORY_GB_ALONE = 16
OUTPUT_BYTES = 64 << 20
MAX_SELECTIONS = 4  # of a run_selection fuzz input


def split_runs(text):
    """A golden program's selections: cut at lines reading ';;; next run'."""
    runs = [b""]
    for line in re.findall(rb"[^\n]*\n|[^\n]+$", text):
        if line.rstrip(b"\r\n ") == gen_programs.NEXT_RUN.encode():
            runs.append(b"")
        else:
            runs[-1] += line
    return runs


def split_fuzz_input(data):
    return data.split(b"\x01", MAX_SELECTIONS - 1)


def help_examples(help_dir):
    """(file:line, source) of every .example block, as the help tests take them."""
    for name in sorted(os.listdir(help_dir)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(help_dir, name), encoding="latin-1") as f:
            lines = f.read().split("\n")
        start, source = None, []
        for number, raw in enumerate(lines, 1):
            text = raw.strip()
            if start is None:
                if text.startswith(".example"):
                    start, source = number, []
                continue
            if text == ".end":
                yield "%s:%d" % (name, start), ("\n".join(source) + "\n").encode("latin-1")
                start = None
            elif text and not text.startswith("=>"):
                source.append(raw.rstrip(" \r"))


def file_inputs(tree, corpora):
    """(name, selections) of every input read from files."""
    conformance = os.path.join(tree, "tests", "conformance")
    for root, dirs, files in os.walk(conformance):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".lsp"):
                path = os.path.join(root, name)
                with open(path, "rb") as f:
                    yield "golden/" + os.path.relpath(path, conformance), split_runs(f.read())
    help_dir = os.path.join(tree, "data", "help")
    if os.path.isdir(help_dir):
        for place, source in help_examples(help_dir):
            yield "help/" + place, [source]
    regressions = os.path.join(tree, "tests", "fuzz", "regressions")
    for root, dirs, files in os.walk(regressions):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                data = f.read()
            selections = split_fuzz_input(data) if os.path.basename(root) == "run_selection" else [data]
            yield "fuzz/" + os.path.relpath(path, regressions), selections
    for corpus in corpora:
        for name in sorted(os.listdir(corpus)):
            path = os.path.join(corpus, name)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    yield "corpus/%s/%s" % (os.path.basename(corpus.rstrip("/")), name), \
                        split_fuzz_input(f.read())


# The faults of the old core that the --mended-ref core mends, each known by
# the first line where the reference's output and the new one part (a run's
# outcome counts as its last line): (fault, the reference's line, the new
# line, what some selection of the input holds or None), the lines matched
# whole. The first rule that matches names the fault; none, "other".
_NUMBER = r"\s?-?(\d+\.?\d*|\.\d+)(E[+-]\d+)?"
_HOLDS_LARGEST = r".*1\.70141183460314489E\+0038.*"
_OF_ITS_SIZE = r"\d{38}"
MENDED_SIGNATURES = (
    ("largest number", r"Error 9:.*", _HOLDS_LARGEST, None),
    ("largest number", r".*1\.70141183460159747E\+0038.*", _HOLDS_LARGEST, None),
    # Something computed from it, in a program that writes a number of its size.
    ("largest number", _NUMBER, _NUMBER, _OF_ITS_SIZE),
    ("largest number", r"Error 9:.*", r".*", _OF_ITS_SIZE),
    ("SETF on an ended binding", r"Error 18:.*", r"(?!Error \d).*", None),
    ("MAP over a cycle", r"Error 20:.*", r"\(.*", None),
)
OTHER = "other"

Runs = collections.namedtuple("Runs", "ref new mended")  # each (outcome, output); mended may be None

IDENTICAL, BY_NAME, BY_RULE, DIFFERING = "identical", "mended by name", "mended by rule", "differing"
COLUMNS = (IDENTICAL, BY_NAME, BY_RULE, DIFFERING)


def classify(name, runs, mended_names):
    """The column an input counts in: runs is None when the reference and the new core agreed."""
    if runs is None:
        return IDENTICAL
    if name in mended_names:
        return BY_NAME
    if runs.mended == runs.new:
        return BY_RULE
    return DIFFERING


def _lines(run):
    outcome, output = run
    return output.decode("latin-1").splitlines() + [outcome]


def first_parting(ref, new):
    """The first line where two runs differ: (the reference's, the new one's)."""
    for ref_line, new_line in itertools.zip_longest(_lines(ref), _lines(new), fillvalue=""):
        if ref_line != new_line:
            return ref_line, new_line
    return "", ""


def mended_fault(selections, runs):
    """Which of MENDED_SIGNATURES explains a difference, or OTHER."""
    ref_line, new_line = first_parting(runs.ref, runs.new)
    for fault, ref_pattern, new_pattern, input_pattern in MENDED_SIGNATURES:
        if (re.fullmatch(ref_pattern, ref_line) and re.fullmatch(new_pattern, new_line) and
                (input_pattern is None or any(re.search(input_pattern.encode(), s) for s in selections))):
            return fault
    return OTHER


def read_mended(path):
    """Input name -> what was mended, for the differences that the old core's faults explain.

    A line of the file: the input's name as this script prints it, blanks,
    then what the old core did wrong (and the golden test that shows it)."""
    mended = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                line = line.strip()
                if line and not line.startswith("#"):
                    name, _, reason = line.partition(" ")
                    mended[name] = reason.strip()
    return mended


# Worker side: each worker process keeps a scratch directory of its own.
_scratch = None
_runners = None  # (reference, new, mended or None)
_cpu_seconds = CPU_SECONDS


def _init_worker(runners, scratch_root, memory_gb=MEMORY_GB, cpu_seconds=CPU_SECONDS):
    global _scratch, _runners, _cpu_seconds
    _scratch = tempfile.mkdtemp(dir=scratch_root)
    _runners = runners
    _cpu_seconds = cpu_seconds
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    # Inherited by every runner started from here. The CPU limit is given to
    # each child after it starts (resource.prlimit): a limit set before the
    # fork would need preexec_fn, whose fork costs more than a run.
    resource.setrlimit(resource.RLIMIT_AS, (memory_gb << 30, memory_gb << 30))
    resource.setrlimit(resource.RLIMIT_FSIZE, (OUTPUT_BYTES, OUTPUT_BYTES))
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def _run(runner, files, which):
    out_path = os.path.join(_scratch, which + ".out")
    with open(out_path, "wb") as out:
        child = subprocess.Popen([runner] + files, stdin=subprocess.DEVNULL, stdout=out,
                                 stderr=subprocess.DEVNULL)
        try:
            resource.prlimit(child.pid, resource.RLIMIT_CPU, (_cpu_seconds, _cpu_seconds + 2))
        except ProcessLookupError:
            pass  # already ended
        status, cpu = _wait(child, 4 * _cpu_seconds + 10)
    with open(out_path, "rb") as f:
        output = f.read()
    if status is None or status == -signal.SIGXCPU or (status == -signal.SIGKILL and cpu >= _cpu_seconds):
        return "time limit", b""
    if status == -signal.SIGKILL:  # by the system (out of memory, most likely)
        return "killed", b""
    if status < 0:
        return "signal " + signal.Signals(-status).name, output
    return "exit %d" % status, output


class _WallClock(Exception):
    pass


def _alarm(signum, frame):
    raise _WallClock()


def _wait(child, seconds):
    """The child's status (None when it ran past seconds of wall time) and its CPU time."""
    signal.signal(signal.SIGALRM, _alarm)
    signal.alarm(seconds)
    try:
        _, status, usage = os.wait4(child.pid, 0)
        timed_out = False
    except _WallClock:
        child.kill()
        _, status, usage = os.wait4(child.pid, 0)
        timed_out = True
    finally:
        signal.alarm(0)
    child.returncode = os.waitstatus_to_exitcode(status)
    return None if timed_out else child.returncode, usage.ru_utime + usage.ru_stime


def _compare(task):
    """(name, selections, Runs), the last None when the reference and the new core agree."""
    name, selections = task
    if selections is None:  # a generated program, made here from its number
        _, seed, index = name.split("/")
        selections = [s.encode("latin-1") for s in gen_programs.program(int(seed), int(index))]
    files = []
    for i, text in enumerate(selections):
        path = os.path.join(_scratch, "selection-%d.lsp" % i)
        with open(path, "wb") as f:
            f.write(text)
        files.append(path)
    ref_runner, new_runner, mended_runner = _runners
    ref = _run(ref_runner, files, "ref")
    new = _run(new_runner, files, "new")
    if ref == new:
        return name, None, None
    return name, selections, Runs(ref, new, _run(mended_runner, files, "mended") if mended_runner else None)


def keep_difference(keep, name, selections, runs):
    where = os.path.join(keep, name.replace("/", "_").replace(":", "_"))
    os.makedirs(where, exist_ok=True)
    for i, text in enumerate(selections):
        with open(os.path.join(where, "selection-%d.lsp" % i), "wb") as f:
            f.write(text)
    for which, run in zip(Runs._fields, runs):
        if run is None:
            continue
        outcome, output = run
        with open(os.path.join(where, which + ".out"), "wb") as f:
            f.write(output)
        with open(os.path.join(where, which + ".outcome"), "w") as f:
            f.write(outcome + "\n")
    return where


AS_REFERENCE = "the mended core as the reference: a fault of the new core"
AS_NEITHER = "the mended core as neither"


def explain(name, column, selections, runs, mended_names):
    """What a difference comes from: the mended fault, or what the mended core gave (None: no mended core)."""
    if column == BY_NAME:
        return mended_names[name]
    if column == BY_RULE:
        return mended_fault(selections, runs)
    if runs.mended is None:
        return None
    return AS_REFERENCE if runs.mended == runs.ref else AS_NEITHER


def report(name, column, reason, runs, kept):
    print("%s %s: reference %s, new %s%s%s" % ("DIFFERS" if column == DIFFERING else "MENDED", name, runs.ref[0],
                                               runs.new[0], (": " + reason) if reason else "", kept), flush=True)


# The groups whose differences the summary splits by what they come from.
BREAKDOWNS = ((BY_RULE, "mended by rule, by the fault its first differing line shows"),
              (DIFFERING, "differing, by what the mended core gave"))


def print_counts(counts, reasons, settled):
    row = "%-10s" + " %10s" * (1 + len(COLUMNS))
    print(row % ("inputs", "run", "identical", "by name", "by rule", "differing"))
    total = collections.Counter()
    for source in ("golden", "help", "fuzz", "corpus", "gen"):
        if any(counts[source, column] for column in COLUMNS):
            cells = [counts[source, column] for column in COLUMNS]
            print(row % (source, sum(cells), *cells))
            total.update({column: cell for column, cell in zip(COLUMNS, cells)})
    print(row % ("total", sum(total.values()), *(total[column] for column in COLUMNS)))
    print("(by name: listed in the mended faults; by rule: the mended core gave what the new one gives)")
    if settled:
        print("(%d of the identical differed among the parallel runs and not when run alone)" % len(settled))
    for column, title in BREAKDOWNS:
        group = [(reason, n) for (of, reason), n in reasons.most_common() if of == column and reason]
        if group:
            print("\n%s:" % title)
            for reason, n in group:
                print("  %8d  %s" % (n, reason))


def parse_arguments(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--ref", help="the runner of the reference")
    parser.add_argument("--new", help="the runner of the tree under test")
    parser.add_argument("--mended-ref", help="the runner of the old core with its faults mended")
    parser.add_argument("--tree", default=".", help="source tree the inputs come from")
    parser.add_argument("--count", type=int, default=100000, help="generated programs")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--corpus", action="append", default=[], help="more run_selection inputs")
    parser.add_argument("--keep", help="directory for the inputs and outputs of each difference")
    parser.add_argument("--only", choices=["files", "generated"], help="one kind of input only")
    parser.add_argument("--cpu-seconds", type=int, default=CPU_SECONDS, help="CPU time of each run")
    parser.add_argument("--memory-gb", type=int, default=MEMORY_GB, help="address space of each run")
    parser.add_argument("--memory-gb-alone", type=int, default=MEMORY_GB_ALONE,
                        help="address space of a run made alone, to check a difference")
    parser.add_argument("--mended", help="the list of mended faults (default: bench/mended-faults.txt of --tree)")
    parser.add_argument("--self-test", action="store_true", help="check the classifying of differences and end")
    args = parser.parse_args(argv)
    if not args.self_test and not (args.ref and args.new):
        parser.error("--ref and --new are needed")
    return args


def main():
    args = parse_arguments()
    if args.self_test:
        import compare_cores_test
        return compare_cores_test.run()
    mended_names = read_mended(args.mended or os.path.join(args.tree, "bench", "mended-faults.txt"))
    runners = (args.ref, args.new, args.mended_ref)

    tasks = []
    if args.only != "generated":
        tasks += list(file_inputs(args.tree, args.corpus))
    if args.only != "files":
        tasks += [("gen/%d/%d" % (args.seed, i), None) for i in range(args.count)]

    scratch_root = tempfile.mkdtemp(prefix="compare-cores-")
    counts = collections.Counter()  # (source, column) -> inputs
    reasons = collections.Counter()  # (column, what the difference comes from) -> inputs
    suspects = []  # (name, selections, Runs) that differed among the parallel runs
    settled = []
    try:
        # The mended core runs only where a difference is checked alone.
        with multiprocessing.Pool(args.jobs, _init_worker, (runners[:2] + (None,), scratch_root, args.memory_gb,
                                                         args.cpu_seconds)) as pool:
            for done, (name, selections, runs) in enumerate(pool.imap_unordered(_compare, tasks, chunksize=16), 1):
                if runs is None:
                    counts[name.split("/")[0], IDENTICAL] += 1
                else:
                    suspects.append((name, selections, runs))
                if done % 10000 == 0:
                    print("... %d of %d inputs" % (done, len(tasks)), file=sys.stderr, flush=True)
        # A difference counts when it shows again with the input run alone,
        # with more address space: a loaded machine can kill a run for memory
        # or time that needs plenty, and the parallel runs' limit may cut two
        # cores off at different points.
        _init_worker(runners, scratch_root, args.memory_gb_alone, args.cpu_seconds)
        signal.signal(signal.SIGINT, signal.default_int_handler)
        for name, selections, first in suspects:
            _, _, runs = _compare((name, selections))
            column = classify(name, runs, mended_names)
            counts[name.split("/")[0], column] += 1
            if runs is None:
                settled.append(name)
                print("SETTLED %s: reference %s, new %s among the parallel runs; identical run alone"
                      % (name, first.ref[0], first.new[0]), flush=True)
                continue
            reason = explain(name, column, selections, runs, mended_names)
            reasons[column, reason] += 1
            kept = ("  (kept in %s)" % keep_difference(args.keep, name, selections, runs)) if args.keep else ""
            report(name, column, reason, runs, kept)
    finally:
        shutil.rmtree(scratch_root, ignore_errors=True)

    print()
    print_counts(counts, reasons, settled)
    return 1 if any(n for (_, column), n in counts.items() if column == DIFFERING) else 0


if __name__ == "__main__":
    sys.exit(main())
