#!/usr/bin/env python3
"""Runs the same small programs in krelvane-run and in other Lisp systems.

Every program is run by every system in turn, repetition after repetition
(the order of the systems rotates from one repetition to the next), so that
a change in the machine's load touches all of them alike. Each run's result
is checked against the known answer. The time of a run is the CPU time
(user + system) of the child process as the kernel accounts it, which a
busy neighbour disturbs far less than the wall clock; --clock wall measures
elapsed time instead. The median time of the empty program of each system
is its start-up cost and is taken off every other program's time.

The ratio ours/peer of a program is the median, over the repetitions, of
the ratio of the two net times measured in the same repetition.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
TIME = "/usr/bin/time"
PROGRAMS_DIR = os.path.join(HERE, "programs")


@dataclass
class System:
    name: str
    folder: str
    suffix: str
    command: list  # the program's path is appended
    executable: str
    is_ours: bool = False
    package: str = ""  # the Debian package it comes from


@dataclass
class Program:
    key: str
    label: str
    expected: int
    units: int  # calls, iterations, elements or levels in the program
    unit: str


PROGRAMS = [
    Program("fib25", "(FIB 25)", 75025, 242785, "call"),
    Program("fib30", "(FIB 30)", 832040, 2692537, "call"),
    Program("tak", "(TAK 18 12 6) x20", 140, 20 * 63609, "call"),
    Program("count", "count to 3,000,000", 3000000, 3000000, "iteration"),
    Program("list", "CONS 200,000 + sum", 19999900000, 200000, "element"),
    Program("depth10k", "depth 10,000 x10", 100000, 100000, "level"),
    Program("depth100k", "depth 100,000 x10", 1000000, 1000000, "level"),
    Program("depth1m", "depth 1,000,000", 1000000, 1000000, "level"),
    Program("list10m", "CONS 10,000,000 + sum", 10000000, 10000000, "element"),
]

EMPTY = Program("empty", "empty program", 0, 0, "")


def peer_systems():
    # Each peer runs from source, with its own defaults; only newLISP's
    # environment-stack size (a count of frames, 2,048 by default) is raised
    # so that the depth programs meet the C stack rather than that setting.
    # Emacs raises its depth settings in the depth programs themselves.
    return [
        System("picolisp", "picolisp", ".l", ["picolisp"], "picolisp", package="picolisp"),
        System("newlisp", "newlisp", ".lsp", ["newlisp", "-s", "1000000"], "newlisp",
               package="newlisp"),
        System("emacs", "emacs", ".el", ["emacs", "-Q", "--batch", "-l"], "emacs",
               package="emacs-nox"),
        System("clisp", "cl", ".lisp", ["clisp", "-q", "-norc"], "clisp", package="clisp"),
        System("sbcl", "cl", ".lisp", ["sbcl", "--script"], "sbcl", package="sbcl"),
    ]


@dataclass
class Run:
    ok: bool
    seconds: float
    reason: str = ""


@dataclass
class Cell:
    """Every run of one program by one system."""
    runs: list = field(default_factory=list)
    failure: str = ""

    def times(self):
        return [r.seconds for r in self.runs if r.ok]


def program_path(system, program):
    path = os.path.join(PROGRAMS_DIR, system.folder, program.key + system.suffix)
    return path if os.path.exists(path) else None


def last_line(text):
    lines = [line.strip() for line in text.replace("\r", "\n").split("\n")]
    lines = [line for line in lines if line]
    return lines[-1] if lines else ""


def result_matches(text, expected):
    try:
        return float(last_line(text)) == float(expected)
    except ValueError:
        return False


class Watchdog:
    """Kills a child that runs too long or stops using the processor.

    Emacs, after a C stack overflow in batch mode, prints a line and then
    waits for ever without using any CPU time; a stall of STALL_SECONDS
    ends such a run at once instead of at the time limit.
    """

    STALL_SECONDS = 5.0
    POLL_SECONDS = 0.25

    def __init__(self, pid, timeout):
        self.pid = pid
        self.timeout = timeout
        self.verdict = ""
        self.done = threading.Event()
        self.thread = threading.Thread(target=self.watch, daemon=True)
        self.thread.start()

    def cpu_ticks(self):
        try:
            with open(f"/proc/{self.pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            return None

    def watch(self):
        started = last_change = time.monotonic()
        last_ticks = self.cpu_ticks()
        while not self.done.wait(self.POLL_SECONDS):
            now = time.monotonic()
            ticks = self.cpu_ticks()
            if ticks != last_ticks:
                last_ticks, last_change = ticks, now
            if now - started > self.timeout:
                self.verdict = f"no answer within {self.timeout:g} s"
            elif now - last_change > self.STALL_SECONDS:
                self.verdict = f"stalled: no CPU time used for {self.STALL_SECONDS:g} s"
            if self.verdict:
                try:
                    os.killpg(self.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                return

    def stop(self):
        self.done.set()
        self.thread.join()


def run_once(system, program, path, clock, timeout):
    """Runs one program once and checks its answer."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        started = time.perf_counter()
        child = subprocess.Popen(system.command + [path], stdin=subprocess.DEVNULL,
                                 stdout=out, stderr=err, cwd=os.path.dirname(path),
                                 start_new_session=True)
        watchdog = Watchdog(child.pid, timeout)
        _, status, usage = os.wait4(child.pid, 0)
        watchdog.stop()
        child.returncode = os.waitstatus_to_exitcode(status)
        elapsed = time.perf_counter() - started
        out.seek(0)
        err.seek(0)
        stdout = out.read().decode("latin-1")
        stderr = err.read().decode("latin-1")

    seconds = elapsed if clock == "wall" else usage.ru_utime + usage.ru_stime
    if watchdog.verdict:
        return Run(False, seconds, watchdog.verdict)
    if program is EMPTY:
        return Run(True, seconds)
    if child.returncode != 0 and not (system.is_ours and result_matches(stdout, program.expected)):
        message = last_line(stderr) or last_line(stdout) or "no output"
        return Run(False, seconds, f"exit {child.returncode}: {message[:60]}")
    if not result_matches(stdout, program.expected):
        return Run(False, seconds, f"wrong answer: {last_line(stdout)[:40]!r}")
    return Run(True, seconds)


def peak_memory_kb(system, path, timeout):
    """The peak resident memory of one more run of a program, in KB.

    The kernel's figure for a child of this (large) Python process starts at
    the Python process's own size, so the run goes through /usr/bin/time,
    whose child starts small, and its report is read back.
    """
    with tempfile.NamedTemporaryFile("r") as report:
        command = [TIME, "-f", "%M", "-o", report.name] + system.command + [path]
        child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, cwd=os.path.dirname(path),
                                 start_new_session=True)
        watchdog = Watchdog(child.pid, timeout)
        child.wait()
        watchdog.stop()
        try:
            return int(report.read().split()[-1])
        except (IndexError, ValueError):
            return None


def measure(systems, programs, reps, clock, timeout, log):
    cells = {(s.name, p.key): Cell() for s in systems for p in [EMPTY] + programs}
    for rep in range(reps):
        log(f"repetition {rep + 1} of {reps}")
        for program in [EMPTY] + programs:
            shift = (rep + len(program.key)) % len(systems)
            for system in systems[shift:] + systems[:shift]:
                cell = cells[(system.name, program.key)]
                path = program_path(system, program)
                if path is None or cell.failure:
                    continue
                run = run_once(system, program, path, clock, timeout)
                cell.runs.append(run)
                if not run.ok:
                    cell.failure = run.reason
                    log(f"  {system.name} {program.key}: {run.reason}")
    return cells


def measure_memory(systems, programs, cells, timeout, log):
    """Peak memory of every program that ran right, one extra run each."""
    memory = {}
    if not os.access(TIME, os.X_OK):
        log(f"note: {TIME} is missing (Debian package time); no memory figures")
        return memory
    log("memory runs")
    for program in [EMPTY] + programs:
        for system in systems:
            path = program_path(system, program)
            cell = cells[(system.name, program.key)]
            if path is None or cell.failure or not cell.runs:
                continue
            kb = peak_memory_kb(system, path, timeout)
            if kb is not None:
                memory[(system.name, program.key)] = kb
    return memory


def net_times(cells, system, program):
    cell = cells[(system.name, program.key)]
    startup = cells[(system.name, EMPTY.key)].times()
    base = statistics.median(startup) if startup else 0.0
    if cell.failure:
        return None
    return [max(t - base, 1e-6) for t in cell.times()]


def paired_ratio(ours, peer):
    pairs = [a / b for a, b in zip(ours, peer)]
    return statistics.median(pairs) if pairs else None


def package_version(package):
    try:
        result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                                capture_output=True, text=True, check=False)
    except OSError:
        return "?"
    return result.stdout.strip() or "?"


def format_seconds(value):
    if value is None:
        return "-"
    if value < 1:
        return f"{value * 1000:.1f} ms"
    return f"{value:.2f} s"


def format_per_unit(seconds, program):
    return f"{seconds / program.units * 1e9:.0f} ns/{program.unit}"


def report(systems, programs, cells, memory, reps, clock):
    ours = next((s for s in systems if s.is_ours), None)
    peers = [s for s in systems if not s.is_ours]
    print()
    print(f"Median {clock} time after start-up, {reps} repetitions; ratio = ours / peer "
          "(median of the per-repetition ratios)")
    print()
    header = ["program"] + [s.name for s in systems] + [f"ours/{p.name}" for p in peers if ours]
    rows = [header]
    medians = {}
    for program in programs:
        row = [program.label]
        for system in systems:
            if program_path(system, program) is None:
                row.append("")
                continue
            net = net_times(cells, system, program)
            if net is None:
                row.append("fails")
                continue
            medians[(system.name, program.key)] = statistics.median(net)
            row.append(format_seconds(statistics.median(net)))
        if ours:
            ours_net = net_times(cells, ours, program)
            for peer in peers:
                peer_net = net_times(cells, peer, program) if program_path(peer, program) else None
                ratio = paired_ratio(ours_net, peer_net) if ours_net and peer_net else None
                row.append("-" if ratio is None else f"{ratio:.2f}")
        rows.append(row)
    print_table(rows)

    versions = [f"{s.name} {package_version(s.package)}" for s in peers if s.package]
    if versions:
        print()
        print("Peers (Debian versions): " + ", ".join(versions))
    print()
    print("Start-up (empty program, median): " + ", ".join(
        f"{s.name} {format_seconds(statistics.median(cells[(s.name, 'empty')].times()))}"
        for s in systems if cells[(s.name, 'empty')].times()))
    print()
    print("Time per unit (median, after start-up):")
    for program in programs:
        parts = [f"{s.name} {format_per_unit(medians[(s.name, program.key)], program)}"
                 for s in systems if (s.name, program.key) in medians]
        print(f"  {program.label}: " + ", ".join(parts))
    failures = [(s.name, p.label, cells[(s.name, p.key)].failure)
                for p in programs for s in systems if cells[(s.name, p.key)].failure]
    if failures:
        print()
        print("Runs that failed:")
        for name, label, reason in failures:
            print(f"  {name} {label}: {reason}")
    if memory:
        print()
        print("Peak resident memory (one more run each, through /usr/bin/time):")
        rows = [["program"] + [s.name for s in systems]]
        for program in [EMPTY] + programs:
            row = [program.label]
            for system in systems:
                kb = memory.get((system.name, program.key))
                row.append("" if kb is None else f"{kb / 1024:.1f} MB")
            rows.append(row)
        print_table(rows)
        if ours and (ours.name, "list") in memory and (ours.name, "empty") in memory:
            extra = memory[(ours.name, "list")] - memory[(ours.name, "empty")]
            print(f"  ours, list program: {extra * 1024 / 200000:.0f} bytes of peak memory per "
                  "element beyond the empty program")
    if ours:
        return check_targets(systems, cells, medians, memory, programs)
    return True


def print_table(rows):
    widths = [max(len(row[i]) for row in rows) for i in range(len(rows[0]))]
    for index, row in enumerate(rows):
        print("| " + " | ".join(cell.ljust(w) for cell, w in zip(row, widths)) + " |")
        if index == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")


def check_targets(systems, cells, medians, memory, programs):
    """Prints the speed and memory goals with the figures of this run."""
    ours = next(s for s in systems if s.is_ours)
    keys = {p.key for p in programs}
    goals = []
    for peer_name, limit in (("picolisp", 0.8), ("newlisp", 0.5)):
        peer = next((s for s in systems if s.name == peer_name), None)
        for key in ("fib25", "fib30", "tak", "count", "list", "depth10k"):
            if peer is None or key not in keys:
                continue
            ours_net = net_times(cells, ours, find(programs, key))
            peer_net = net_times(cells, peer, find(programs, key))
            ratio = paired_ratio(ours_net, peer_net) if ours_net and peer_net else None
            goals.append((f"ours/{peer_name} {key} <= {limit}", ratio is not None and ratio <= limit,
                          "-" if ratio is None else f"{ratio:.2f}"))
    if {"depth10k", "depth100k"} <= keys:
        shallow = medians.get((ours.name, "depth10k"))
        deep = medians.get((ours.name, "depth100k"))
        if shallow and deep:
            per_level = deep / find(programs, "depth100k").units
            shallow_per_level = shallow / find(programs, "depth10k").units
            goals.append(("time per level at 100,000 <= 1.5 x at 10,000",
                          per_level <= 1.5 * shallow_per_level,
                          f"{per_level / shallow_per_level:.2f} x"))
    if "depth1m" in keys:
        cell = cells[(ours.name, "depth1m")]
        goals.append(("depth 1,000,000 works", not cell.failure and bool(cell.runs),
                      cell.failure or "ok"))
    if "list10m" in keys:
        time_10m = medians.get((ours.name, "list10m"))
        goals.append(("list10m <= 3 s of CPU", time_10m is not None and time_10m <= 3.0,
                      "-" if time_10m is None else f"{time_10m:.2f} s"))
    for key, limit_mb in (("fib30", 6), ("list", 12), ("depth1m", 150), ("list10m", 500)):
        kb = memory.get((ours.name, key)) if key in keys else None
        if kb is not None:
            peak = kb / 1024
            goals.append((f"peak memory of {key} < {limit_mb} MB", peak < limit_mb, f"{peak:.1f} MB"))
    print()
    print("Goals:")
    for text, met, figure in goals:
        print(f"  {'met   ' if met else 'MISSED'} {text}: {figure}")
    return all(met for _text, met, _figure in goals)


def find(programs, key):
    return next(p for p in programs if p.key == key)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runner", default="build/krelvane-run",
                        help="path of krelvane-run (default: %(default)s)")
    parser.add_argument("--reps", type=int, default=5, help="repetitions (default: %(default)s)")
    parser.add_argument("--peers", default="picolisp,newlisp,emacs,clisp,sbcl",
                        help="comma-separated peers to run (default: all)")
    parser.add_argument("--programs", default=",".join(p.key for p in PROGRAMS),
                        help="comma-separated programs (default: all)")
    parser.add_argument("--clock", choices=["cpu", "wall"], default="cpu")
    parser.add_argument("--timeout", type=float, default=120.0,
                        help="seconds one run may take (default: %(default)s)")
    parser.add_argument("--strict", action="store_true",
                        help="exit with status 1 when a goal is missed")
    args = parser.parse_args()

    wanted_peers = [name for name in args.peers.split(",") if name]
    systems = []
    runner = os.path.abspath(args.runner)
    if os.access(runner, os.X_OK):
        systems.append(System("krelvane", "krelvane", ".lsp", [runner], runner, is_ours=True))
    else:
        print(f"note: {args.runner} does not exist; measuring the peers alone", file=sys.stderr)
    for peer in peer_systems():
        if peer.name not in wanted_peers:
            continue
        if shutil.which(peer.executable):
            systems.append(peer)
        else:
            print(f"note: {peer.executable} is not installed; skipping {peer.name}", file=sys.stderr)
    if not systems:
        print("nothing to measure", file=sys.stderr)
        return 1
    programs = [find(PROGRAMS, key) for key in args.programs.split(",") if key]

    def log(text):
        print(text, file=sys.stderr, flush=True)

    cells = measure(systems, programs, args.reps, args.clock, args.timeout, log)
    memory = measure_memory(systems, programs, cells, args.timeout, log)
    goals_met = report(systems, programs, cells, memory, args.reps, args.clock)
    ours = next((s for s in systems if s.is_ours), None)
    if ours and any(cells[(ours.name, p.key)].failure for p in programs):
        return 1
    if any(cells[(s.name, "empty")].failure for s in systems):
        return 1
    return 1 if args.strict and not goals_met else 0


if __name__ == "__main__":
    sys.exit(main())
