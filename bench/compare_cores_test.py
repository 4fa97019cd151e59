"""Checks how bench/compare_cores.py sorts a difference, on made-up runs.

    bench/compare_cores.py --self-test
"""

import compare_cores as cc

LISTED = {"golden/lists/cycles.lsp": "MAP over a cycle"}
REF = ("exit 1", b"A\r\nError 18: Place cannot be assigned\r\n")
NEW = ("exit 0", b"A\r\n7\r\n")

# (what, name, runs, column, what the difference comes from)
CLASSIFY_CASES = (
    ("agreeing runs", "gen/1/1", None, cc.IDENTICAL, None),
    ("listed, whatever the mended core gave", "golden/lists/cycles.lsp", cc.Runs(REF, NEW, REF), cc.BY_NAME,
     "MAP over a cycle"),
    ("the mended core as the new one", "gen/1/2", cc.Runs(REF, NEW, NEW), cc.BY_RULE, "SETF on an ended binding"),
    ("the mended core as the reference", "gen/1/3", cc.Runs(REF, NEW, REF), cc.DIFFERING, cc.AS_REFERENCE),
    ("the mended core's output, not its status", "gen/1/4", cc.Runs(REF, NEW, ("exit 1", NEW[1])), cc.DIFFERING,
     cc.AS_NEITHER),
    ("the mended core's status, not its output", "gen/1/5", cc.Runs(REF, NEW, ("exit 0", b"A\r\n7 \r\n")),
     cc.DIFFERING, cc.AS_NEITHER),
    ("no mended core", "gen/1/6", cc.Runs(REF, NEW, None), cc.DIFFERING, None),
)

LARGEST = b"(* 85070591730157244613388315590760857600 2)\n"
PLAIN = b"(SIN 2)\n"
ERROR_9 = b"Error 9: Not a number, or a number out of range\r\n"

# (what, selections, reference's run, new run, fault)
FAULT_CASES = (
    ("error 9 for the largest number", [PLAIN], ("exit 1", b"T\r\n" + ERROR_9),
     ("exit 0", b"T\r\n 1.70141183460314489E+0038\r\n"), "largest number"),
    ("the largest number read one step short", [PLAIN], ("exit 0", b"-1.70141183460159747E+0038\r\n"),
     ("exit 0", b"-1.70141183460314489E+0038\r\n"), "largest number"),
    ("the largest number one step short inside a list", [PLAIN], ("exit 0", b"(20 T  1.70141183460159747E+0038)\r\n"),
     ("exit 0", b"(20 T  1.70141183460314489E+0038)\r\n"), "largest number"),
    ("error 9 for a value, in a program with a number of its size", [LARGEST, PLAIN], ("exit 1", ERROR_9),
     ("exit 0", b"NIL\r\n"), "largest number"),
    ("error 9 for a value, in a program without one", [PLAIN], ("exit 1", ERROR_9), ("exit 0", b"NIL\r\n"),
     cc.OTHER),
    ("a number computed from it", [PLAIN, LARGEST], ("exit 0", b"0.5771382934\r\n"),
     ("exit 0", b"0.6863626327\r\n"), "largest number"),
    ("another number, in a program without it", [PLAIN], ("exit 0", b"0.5771382934\r\n"),
     ("exit 0", b"0.6863626327\r\n"), cc.OTHER),
    ("error 18 for a value", [PLAIN], REF, NEW, "SETF on an ended binding"),
    ("error 18 for another error", [PLAIN], REF, ("exit 1", b"A\r\nError 5: Wrong type of argument\r\n"),
     cc.OTHER),
    ("error 20 for a list", [PLAIN], ("exit 1", b"NIL\r\nError 20: Cell memory exhausted\r\n"),
     ("exit 0", b"NIL\r\n(10 20 30)\r\n"), "MAP over a cycle"),
    ("the first line that parts decides", [PLAIN], ("exit 1", b"2\r\n" + ERROR_9),
     ("exit 0", b"3\r\n 1.70141183460314489E+0038\r\n"), cc.OTHER),
    ("the status alone", [LARGEST], ("exit 1", b"1\r\n"), ("exit 0", b"1\r\n"), cc.OTHER),
    ("one output longer", [PLAIN], ("exit 1", b"NIL\r\n"), ("exit 1", b"NIL\r\n(10 20 30)\r\n"), cc.OTHER),
)


def run():
    checks = []  # (what was checked, what it gave, what it should give)
    for what, name, runs, column, reason in CLASSIFY_CASES:
        checks.append(("classify, " + what, cc.classify(name, runs, LISTED), column))
        checks.append(("explain, " + what, cc.explain(name, column, [PLAIN], runs, LISTED) if runs else None, reason))
    for what, selections, ref, new, fault in FAULT_CASES:
        checks.append(("mended_fault, " + what, cc.mended_fault(selections, cc.Runs(ref, new, new)), fault))
    failures = [(what, got, expected) for what, got, expected in checks if got != expected]
    for what, got, expected in failures:
        print("FAILED %s: %s, expected %s" % (what, got, expected))
    print("%d of %d checks passed" % (len(checks) - len(failures), len(checks)))
    return 1 if failures else 0
