#!/usr/bin/env python3
"""Random well-formed Lisp programs for comparing two builds of the runner.

    bench/gen_programs.py --count 1000 --out DIR     # DIR/gen-0000000.lsp ...
    bench/gen_programs.py --print 4711               # one program to stdout

A program is one to three selections, separated in its file by a line
";;; next run" as in the golden suite; the runner takes each selection as a
file of its own, all in one interpreter.

Program i of seed s depends on (s, i) alone, so any one of them can be made
again by its number. Every program ends: loops count up to a bound, a
function body calls only functions defined before it, and the few programs
that recurse without end stop at the native stack. Each one mixes a family of
its own (values of every kind, SETF cycles, deep recursion, TRACE, loops,
places, strings, numbers at the format's edges) with random expressions over
all 63 operators, some of them with a wrong kind or count of arguments in any
position, and now and then a reader error at the end.
"""

import argparse
import os
import random
import sys

OPERATORS = (
    "SETQ LET DEFUN QUOTE LAMBDA IF + - = > < >= <= <> * / CONS LOOP UNTIL WHILE CAR CDR ATOM "
    "AND OR NOT PROGN COND SIN COS TAN ASIN ACOS ATAN % POWER SQRT RAND RND STRLEN CONCAT SYMBOL "
    "STRING SUBSTRING NTH LIST NULL MEMBER EVAL MAP APPLY SETF ISVAR ISSTR ISNUM ISSYM ISBOOL "
    "FIRST REST ISCONS PRINC TRACE SEARCH"
).split()
assert len(OPERATORS) == 63

VARIABLES = ["X", "Y", "Z", "N", "L", "M", "S", "A", "B"]
FUNCTIONS = ["F", "G", "H", "K"]

NUMBERS = [
    "0", "1", "2", "3", "7", "10", "-1", "-5", "2.5", "0.5", "-2.5", "3.5", "0.1", ".5", "5.", "-.5",
    "32767", "32768", "-32768", "65535", "65536", "70000", "2147483647", "-2147483648", "2147483648",
    "1.5", "100000", "0.0000000001", "123456789.123", "1000000000000", "1.2.3",
    "85070591730157244613388315590760857600", "170141183460314489226776631181521715200",
    "1000000000000000000000000000000000000", "99999999999999999999999999999999999999999",
]
STRINGS = [
    '"a"', '"abc"', '"Hello"', '"hello world"', '"B"', '"42"', '"-3.5"', '"x y"', '"NIL"', '"T"',
    '"abcdefghijklmnopqrstuvwxyz0123456789ABCDEF"', '"car"', '"(1 2)"', '" "',
]
ATOMS = ["T", "NIL", "'A", "'B", "'FOO", "'X", "'CAR", "'+", "'(1 2 3)", "'(A (B C) NIL)", "'()", "'(1 . 2)",
         "'((1 2) (3 4))", "'(\"s\" 2 T)", "'F"]

# Operators by the shape of their arguments: each letter one argument of a
# kind (n number, s string, l list, a anything, f function, b test), "*"
# any number of the kind before it.
SHAPES = {
    "+": "n*", "-": "n*", "*": "n*", "/": "n*",
    "=": "aa", "<>": "aa", ">": "nn", "<": "nn", ">=": "ss", "<=": "nn",
    "CONS": "aa", "CAR": "l", "CDR": "l", "FIRST": "l", "REST": "l", "ATOM": "a", "NULL": "a",
    "ISCONS": "a", "ISSTR": "a", "ISNUM": "a", "ISSYM": "a", "ISBOOL": "a", "ISVAR": "v",
    "AND": "b*", "OR": "b*", "NOT": "b", "IF": "baa", "PROGN": "a*",
    "SIN": "n", "COS": "n", "TAN": "n", "ASIN": "n", "ACOS": "n", "ATAN": "n",
    "%": "nn", "POWER": "nn", "SQRT": "n", "RAND": "n", "RND": "n",
    "STRLEN": "s", "CONCAT": "s*", "SYMBOL": "s", "STRING": "a", "SUBSTRING": "snn",
    "NTH": "nl", "LIST": "a*", "MEMBER": "al", "SEARCH": "la", "EVAL": "a",
    "MAP": "fl", "APPLY": "fl", "PRINC": "a*", "TRACE": "a",
}


class Gen:
    def __init__(self, rng):
        self.r = rng
        self.functions = []  # (name, parameter count) defined so far, in order
        self.counter = 0

    def chance(self, p):
        return self.r.random() < p

    def pick(self, seq):
        return self.r.choice(seq)

    # Literals and operands of a kind.
    def number(self):
        if self.chance(0.6):
            return str(self.r.randint(-20, 40))
        return self.pick(NUMBERS)

    def literal(self):
        k = self.r.random()
        if k < 0.4:
            return self.number()
        if k < 0.6:
            return self.pick(STRINGS)
        return self.pick(ATOMS)

    def wrong(self):
        """An argument that fails or has the wrong kind for most positions."""
        return self.pick(["UNDEFINED", "QQ", '"x"', "'A", "T", "NIL", "'(1 2)", "3", "(CAR 5 6)",
                          "(+ 1 \"a\")", "(SQRT)", "(NTH 1 2)", "(UNKNOWN 1)", "(LOOP)", "(1 2)",
                          "(SETF 5 1)", "(SUBSTRING \"abc\" 9)", "(QUOTE)", "(COND 5)", "(< 1 \"a\")"])

    def operand(self, kind, depth):
        if depth > 0 and self.chance(0.45):
            return self.expr(depth - 1, kind)
        if kind == "n":
            return self.pick([self.number(), "X", "Y", "N"]) if self.chance(0.85) else self.number()
        if kind == "s":
            return self.pick(STRINGS + ["S"])
        if kind == "l":
            return self.pick(["L", "M", "'(1 2 3)", "'(A B)", "(LIST 1 2)", "NIL", "'((1) 2)", "A"])
        if kind == "b":
            return self.pick(["T", "NIL", "(= X 1)", "(< X Y)", "(NULL L)", "(ATOM X)", "(ISNUM S)"])
        if kind == "f":
            options = ["'CAR", "CAR", "'+", "+", "(LAMBDA (X) (* X 2))", "(LAMBDA (Y) (LIST Y Y))",
                       "'ISNUM", "STRING", "'NULL", "(LAMBDA (X) X)"]
            options += ["'" + name for name, params in self.functions if params == 1]
            return self.pick(options)
        if kind == "v":
            return self.pick(VARIABLES + FUNCTIONS + ["CAR", "UNDEFINED", "T", "NIL"])
        return self.pick([self.literal(), "X", "L", "S", "A", "N", "M"])

    def arguments(self, shape, depth):
        kinds = []
        for i, c in enumerate(shape):
            if c == "*":
                continue
            if i + 1 < len(shape) and shape[i + 1] == "*":
                kinds += [c] * self.r.randint(0, 4)
            else:
                kinds.append(c)
        args = [self.operand(k, depth) for k in kinds]
        # An error in one position, or a count that is one off.
        if args and self.chance(0.12):
            args[self.r.randrange(len(args))] = self.wrong()
        if self.chance(0.05):
            if args and self.chance(0.5):
                del args[self.r.randrange(len(args))]
            else:
                args.insert(self.r.randint(0, len(args)), self.operand("a", 0))
        return args

    def call(self, depth):
        if self.functions and self.chance(0.7):
            name, params = self.pick(self.functions)
            count = params if self.chance(0.9) else self.r.randint(0, 3)
            return "(" + " ".join([name] + [self.operand("a" if self.chance(0.3) else "n", depth)
                                            for _ in range(count)]) + ")"
        return None

    def expr(self, depth, kind="a"):
        """A random form of about the given depth; kind hints at its value."""
        if depth <= 0:
            return self.operand(kind, 0)
        k = self.r.random()
        if k < 0.12:
            c = self.call(depth - 1)
            if c:
                return c
        if k < 0.22:
            return self.special(depth)
        if kind == "n" and self.chance(0.7):
            op = self.pick(["+", "-", "*", "/", "%", "POWER", "SQRT", "RND", "RAND", "STRLEN", "NTH",
                            "SIN", "COS", "ATAN", "CAR"])
        elif kind == "s" and self.chance(0.7):
            op = self.pick(["CONCAT", "STRING", "SUBSTRING", "CAR"])
        elif kind == "l" and self.chance(0.7):
            op = self.pick(["LIST", "CONS", "CDR", "REST", "MAP", "QUOTE", "APPLY"])
        elif kind == "b" and self.chance(0.7):
            op = self.pick(["=", "<>", ">", "<", ">=", "<=", "AND", "OR", "NOT", "NULL", "ATOM",
                            "MEMBER", "SEARCH", "ISNUM", "ISSTR", "ISVAR", "ISSYM", "ISBOOL", "ISCONS"])
        else:
            op = self.pick(list(SHAPES) + ["QUOTE", "COND", "LET", "LAMBDA", "SETQ", "SETF", "LOOP"])
        if op in SHAPES:
            shape = SHAPES[op]
            if op in ("MAP", "APPLY") and self.chance(0.8):
                return "(%s %s %s)" % (op, self.operand("f", 0), self.pick(
                    ["'(1 2 3)", "L", "(LIST 1 2)", "'(4)", "NIL", "'(A B)", "(LIST X Y)"]))
            if op == "SUBSTRING" and self.chance(0.3):
                shape = "sn"
            if op == ">=" and self.chance(0.5):
                shape = self.pick(["nn", "bb", "sn"])
            if op == "PRINC" and self.chance(0.5):
                shape = "a"
            if op == "NULL" and self.chance(0.1):
                shape = ""
            args = self.arguments(shape, depth - 1)
            return "(" + " ".join([op] + args) + ")"
        return self.special(depth, op)

    def special(self, depth, op=None):
        op = op or self.pick(["QUOTE", "COND", "LET", "LAMBDA", "SETQ", "SETF", "LOOP", "IF", "PROGN",
                              "TRACE", "EVAL"])
        d = depth - 1
        if op == "QUOTE":
            return self.pick(["'" + self.pick(["A", "(1 2)", "(X Y)", "()", "(QUOTE A)", "((A))"]),
                              "(QUOTE A)", "(QUOTE 1 2)", "(QUOTE)", "'" + self.expr(d)])
        if op == "COND":
            clauses = []
            for _ in range(self.r.randint(0, 3)):
                shape = self.r.random()
                if shape < 0.05:
                    clauses.append(self.pick(["5", '"s"', "T", "X", "NIL"]))
                elif shape < 0.2:
                    clauses.append("(%s)" % self.operand("b", d))
                else:
                    clauses.append("(%s %s)" % (self.operand("b", d), self.expr(d)))
            if self.chance(0.5):
                clauses.append("(T %s)" % self.expr(d))
            return "(COND" + "".join(" " + c for c in clauses) + ")"
        if op == "LET":
            bindings = []
            for _ in range(self.r.randint(0, 3)):
                name = self.pick(VARIABLES) if self.chance(0.95) else self.pick(["5", '"s"', "(X)"])
                if self.chance(0.1):
                    bindings.append("(%s)" % name)
                else:
                    bindings.append("(%s %s)" % (name, self.expr(d, self.pick("nasl"))))
            body = " ".join(self.expr(d) for _ in range(self.r.randint(1, 3)))
            if self.chance(0.05):
                return "(LET (%s))" % " ".join(bindings)
            return "(LET (%s) (%s))" % (" ".join(bindings), body)
        if op == "LAMBDA":
            params = " ".join(self.r.sample(VARIABLES[:4], self.r.randint(0, 2)))
            lam = "(LAMBDA (%s) %s)" % (params, self.expr(d))
            if self.chance(0.6):
                args = " ".join(self.operand("n", d) for _ in params.split())
                return "(%s %s)" % (lam, args)
            return lam
        if op in ("SETQ", "SETF"):
            pairs = []
            for _ in range(self.r.randint(1, 2)):
                if op == "SETF" and self.chance(0.5):
                    place = self.pick(["(CAR L)", "(CDR L)", "(CAR (CDR L))", "(NTH 1 L)", "X", "(CAR M)",
                                       "(CDR (CDR L))", "5", '"s"', "T", "(LIST 1 2)", "(CONS 1 2)",
                                       "(CAR A)", "S", "(F X)" if self.functions else "Y"])
                else:
                    place = self.pick(VARIABLES) if self.chance(0.95) else self.pick(["5", "'A", '"s"'])
                pairs.append("%s %s" % (place, self.expr(d, self.pick("nnasl"))))
            if self.chance(0.04):
                pairs.append(self.pick(VARIABLES))
            return "(%s %s)" % (op, " ".join(pairs))
        if op == "LOOP":
            return self.loop(d)
        if op == "IF":
            parts = [self.operand("b", d), self.expr(d)]
            if self.chance(0.7):
                parts.append(self.expr(d))
            return "(IF %s)" % " ".join(parts)
        if op == "PROGN":
            return "(PROGN %s)" % " ".join(self.expr(d) for _ in range(self.r.randint(0, 3)))
        if op == "TRACE":
            return "(TRACE %s)" % self.expr(d)
        return "(EVAL %s)" % self.pick(["'" + self.expr(d), "'(+ 1 2)", "X", "'X", self.expr(d)])

    def loop(self, d):
        self.counter += 1
        i = "I%d" % self.counter
        bound = self.r.randint(0, 12)
        body = [self.expr(max(d - 1, 0)) for _ in range(self.r.randint(0, 2))]
        step = "(SETQ %s (+ %s 1))" % (i, i)
        test = self.pick(["(UNTIL (> %s %d) %s)" % (i, bound, self.pick(["DONE", i, "'(1 2)"])),
                          "(UNTIL (>= %s %d))" % (i, bound),
                          "(WHILE (< %s %d))" % (i, bound),
                          "(WHILE (< %s %d) %s)" % (i, bound, self.pick(["X", i]))])
        forms = [step] + body + [test] if self.chance(0.5) else [step, test] + body
        return "(PROGN (SETQ %s 0) (LOOP %s))" % (i, " ".join(forms))

    # Top-level pieces.
    def setup(self):
        """Binds every variable, so that most forms find their names."""
        forms = []
        for name in VARIABLES:
            if name in ("L", "M", "A"):
                value = self.pick(["'(1 2 3)", "(LIST 1 \"two\" 'THREE)", "'((1 2) (3 4) 5)", "(LIST X 2)",
                                   "'(A B C D)", "NIL", "(CONS 1 2)", "(LIST (LIST 1) 2)", "L"])
            elif name == "S":
                value = self.pick(STRINGS)
            else:
                value = self.number() if self.chance(0.8) else self.literal()
            if self.chance(0.9):
                forms.append("(SETQ %s %s)" % (name, value))
        return forms

    def defun(self, depth=2):
        name = FUNCTIONS[len(self.functions)] if len(self.functions) < len(FUNCTIONS) else None
        if name is None:
            return None
        params = self.r.sample(VARIABLES[:4], self.r.randint(0, 3))
        body = [self.expr(depth) for _ in range(self.r.randint(1, 2))]
        self.functions.append((name, len(params)))  # after the body: no call of itself
        return "(DEFUN %s (%s) %s)" % (name, " ".join(params), " ".join(body))

    def soup(self):
        forms = self.setup()
        for _ in range(self.r.randint(0, 3)):
            f = self.defun()
            if f:
                forms.append(f)
        for _ in range(self.r.randint(1, 6)):
            forms.append(self.expr(self.r.randint(1, 4)))
        return forms

    def cycles(self):
        forms = ["(SETQ L '(1 2 3))"]
        forms.append(self.pick(["(SETF (CDR (CDR (CDR L))) L)", "(SETF (CDR (CDR L)) L)", "(SETF (CAR L) L)",
                                "(SETF (CAR (CDR L)) L)", "(SETF (CDR L) L)",
                                "(SETF (CDR (CDR L)) (CDR L))"]))
        ops = ["L", "(= L L)", "(<> L L)", "(MEMBER 4 L)", "(MEMBER 2 L)", "(SEARCH L 4)", "(SEARCH L 3)",
               "(NTH 5 L)", "(NTH 100 L)", "(STRING L)", "(LIST L L)", "(CONS 0 L)", "(SETQ M L)",
               "(CAR (CDR (CDR (CDR L))))", "(ATOM L)", "(ISCONS L)", "(NULL L)", "(EVAL 'L)",
               "(APPLY 'LIST L)", "(PRINC L)", "(TRACE L)", "(SETQ L NIL)", "M", "(SETF (CAR L) 9)",
               "(= L M)", "(LET ((Q L)) (Q))", "(CDR L)", "(SETQ A (LIST L 1))", "A", "(STRING (CDR L))"]
        if self.chance(0.002):  # runs until memory runs out in older cores
            ops.append("(MAP (LAMBDA (X) (* X 10)) L)")
        forms += [self.pick(ops) for _ in range(self.r.randint(1, 6))]
        return forms

    def recursion(self):
        n = self.pick([10, 100, 1000, self.r.randint(1, 30000)])
        forms = []
        shape = self.r.randrange(7)
        if shape == 0:
            forms.append("(DEFUN D (N) (IF (= N 0) 0 (+ 1 (D (- N 1)))))")
        elif shape == 1:
            forms.append("(DEFUN D (N) (COND ((<= N 0) NIL) (T (CONS N (D (- N 1))))))")
        elif shape == 2:
            forms.append("(DEFUN D (N) (IF (= N 0) 'BOTTOM (LET ((M (- N 1))) ((D M)))))")
        elif shape == 3:
            forms.append("(DEFUN E (N) (IF (= N 0) T (O (- N 1))))")
            forms.append("(DEFUN O (N) (IF (= N 0) NIL (E (- N 1))))")
            forms.append("(DEFUN D (N) (E N))")
        elif shape == 4:  # an argument that sees the parameter bound before it
            forms.append("(DEFUN P (N X) (IF (= N 0) X (P (- N 1) (+ N X))))")
            forms.append("(DEFUN D (N) (P N N))")
        elif shape == 5:
            forms.append("(DEFUN D (N) (IF (= N 0) (STRING N) (PROGN (SETQ X N) (D (- N 1)))))")
        else:
            n = self.r.randint(0, 18)
            forms.append("(DEFUN D (N) (IF (< N 2) N (+ (D (- N 1)) (D (- N 2)))))")
        forms.append("(D %d)" % n)
        if self.chance(0.3):
            forms.append("(TRACE (D %d))" % self.r.randint(0, 6))
        if self.chance(0.0005):  # recursion without end: the native stack stops it
            forms.append("(DEFUN U (N) (+ 1 (U N)))")
            forms.append("(U 1)")
        forms += self.soup()[: self.r.randint(0, 3)]
        return forms

    def tracing(self):
        forms = self.setup()
        f = self.defun(1)
        if f:
            forms.append(f)
        forms.append("(DEFUN SQ (X) (* X X))")
        inner = self.pick(["(SQ 3)", "(+ 1 (SQ 2))", "(MAP 'SQ '(1 2))", "(APPLY 'SQ '(5))",
                           "(LOOP (UNTIL T 1))", "(TRACE (SQ 4))", "(SQ \"a\")", "(PRINC 1 2)",
                           "(LET ((X 2)) (SQ X))", "(COND ((= 1 1) (SQ 9)))", self.expr(2)])
        forms.append("(TRACE %s)" % inner)
        forms.append(self.pick(["(SQ 2)", "(TRACE (TRACE 1))", "(TRACE)", "(TRACE 1 2)", self.expr(2),
                                "(TRACE (F))" if self.functions else "(TRACE 5)"]))
        return forms

    def places(self):
        forms = ["(SETQ L (LIST 1 2 3))", "(SETQ M L)"]
        forms.append(self.pick(["(DEFUN IDP (P) P)", "(DEFUN IDP (P) (CAR (LIST P)))"]))
        candidates = ["(SETF (CAR L) 9)", "(SETF (CDR L) '(7))", "(SETF (IDP 5) 7)", "(SETQ X 3)",
                      "(SETF (IDP X) 7)", "X", "L", "M", "(SETF (CAR (CDR M)) \"s\")", "(SETF X 4 Y 5)",
                      "(SETF (CONS 1 2) 3)", "(SETF (LIST 1) 3)", "(SETF 5 1)", "(SETF \"a\" 1)",
                      "(SETF T 1)", "(SETF (NTH 1 L) 0)", "(SETF (CAR NIL) 1)", "(SETF)", "(SETF X)",
                      "(SETQ CAR 5)", "(SETQ G CAR)", "(APPLY G '('(1 2)))", "(G '(1 2))", "(SETF (CAR 'A) 1)",
                      "(SETF (CDR (CDR (CDR L))) '(4))", "(SETF (EVAL 'X) 8)", "(SETF (CAR (LIST L)) 0)",
                      "(SETQ F (LAMBDA (X) (* X 3)))", "(F 2)", "(SETF (CAR L) (CAR M))", "(SETQ + -)",
                      "(+ 5 3)", "(DEFUN LIST (X) X)", "(LIST 1)", "(SETF (ISVAR X) 1)"]
        forms += [self.pick(candidates) for _ in range(self.r.randint(2, 7))]
        return forms

    def strings(self):
        forms = ["(SETQ S \"abc\")"]
        doublings = self.r.randint(0, 12)
        if doublings:
            forms.append("(SETQ A (LIST 1))")
            forms += ["(SETQ A (LIST A A))"] * doublings
        ops = ["(STRING A)", "(STRLEN (STRING A))", "(CONCAT S S S S S S S S S S S S)", "(SUBSTRING S 1 2)",
               "(SUBSTRING S 0)", "(SUBSTRING S 3)", "(SUBSTRING S 4)", "(SUBSTRING S -1 2)",
               "(SUBSTRING S 2 1)", "(SUBSTRING S 1.5 2.5)", "(SYMBOL \"abc def\")", "(SYMBOL (CONCAT))",
               "(SYMBOL \"abcdefghijklmnopqrstu\")", "(STRING 3.7)", "(STRING -3.7)", "(STRING 1e5)",
               "(STRING 'SYM)", "(STRING \"s\")", "(STRING T)", "(STRING NIL)", "(STRING (= 1 2))",
               "(STRING '(1 \"a\" B))", "(STRING (LAMBDA (X) X))", "(STRING CAR)", "(STRLEN (CONCAT))",
               "(CONCAT)", "(CONCAT S 1)", "(> \"B\" \"a\")", "(< \"ab\" \"abc\")", "(= S \"abc\")",
               "(MEMBER \"abc\" (LIST S))", "(SEARCH (LIST 1 (LIST S)) \"abc\")", "(PRINC S \"x\" 3)",
               "(STRING 4000000000)", "(STRING -4000000000)", "(SUBSTRING 5 1)", "(STRLEN 'A)"]
        forms += [self.pick(ops) for _ in range(self.r.randint(1, 6))]
        return forms

    def numbers(self):
        ops = []
        for _ in range(self.r.randint(1, 8)):
            op = self.pick(["+", "-", "*", "/", "%", "POWER", "SQRT", "SIN", "COS", "TAN", "ASIN", "ACOS",
                            "ATAN", "RND", "RAND", "<", ">=", "="])
            count = {"%": 2, "POWER": 2, "<": 2, ">=": 2, "=": 2}.get(op, 1 if op not in "+-*/" else 2)
            ops.append("(%s %s)" % (op, " ".join(self.pick(NUMBERS + ["0", "-0.5", "1", "-1", "2"])
                                                for _ in range(count))))
        ops.append(self.pick(["(* 85070591730157244613388315590760857600 2)", "(/ 1 0)", "(% 5 0)",
                              "(POWER 2 -1)", "(SQRT -1)", "(ASIN 1)", "(ACOS 0)", "(/ 1 3)", "(/ 2 3)",
                              "(* 1e30 1e30)", "(- 0 32768)", "(RND 2.5)", "(RND -2.5)",
                              "(* 170141183460314489226776631181521715200 1)"]))
        return ops

    def loops(self):
        forms = self.setup()
        for _ in range(self.r.randint(1, 3)):
            forms.append(self.loop(2))
        forms.append(self.pick(["(LOOP)", "(UNTIL)", "(WHILE)", "(UNTIL T 7)", "(WHILE 5 X)",
                                "(PROGN (SETQ J 0) (LOOP (SETQ J (+ J 1)) (PROGN (SETQ Q 0) "
                                "(LOOP (SETQ Q (+ Q 1)) (UNTIL (> Q 2)))) (UNTIL (> J 5) J)))",
                                "(RAND 10)", "(LIST (RAND 10) (RAND 100) (RAND -1) (RAND 0))"]))
        return forms

    def program(self):
        family = self.r.random()
        if family < 0.55:
            forms = self.soup()
        elif family < 0.63:
            forms = self.cycles()
        elif family < 0.70:
            forms = self.recursion()
        elif family < 0.77:
            forms = self.tracing()
        elif family < 0.84:
            forms = self.places()
        elif family < 0.90:
            forms = self.strings()
        elif family < 0.95:
            forms = self.numbers()
        else:
            forms = self.loops()
        # An error ends only its own selection: a program is one to three
        # selections, run one after another in one interpreter.
        cuts = sorted(self.r.sample(range(1, len(forms)), min(len(forms) - 1, self.r.randint(0, 2))))
        selections = [self.layout(forms[a:b]) for a, b in zip([0] + cuts, cuts + [len(forms)])]
        if self.chance(0.02):
            selections[-1] += self.pick(["(+ 1 2", ")", "\"unclosed", "'", "(A # B)", "; a comment", "()",
                                         "(SYMBOL \"\")"])
        return selections

    def layout(self, forms):
        out = []
        for f in forms:
            if self.chance(0.03):
                out.append("; " + self.pick(["note", "(ignored)", ""]))
            if self.chance(0.05):
                f = f.replace(" ", "\n  ", 1)
            out.append(f)
        sep = "\r\n" if self.chance(0.1) else "\n"
        return sep.join(out) + sep


# The line that separates selections in a program's file, as in the golden suite.
NEXT_RUN = ";;; next run"


def program(seed, index):
    """Program index of seed: its selections, each the text of one run."""
    return Gen(random.Random("%d:%d" % (seed, index))).program()


def program_text(seed, index):
    return ("\n" + NEXT_RUN + "\n").join(program(seed, index))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=100000)
    parser.add_argument("--first", type=int, default=0)
    parser.add_argument("--out", help="directory for one file per program")
    parser.add_argument("--print", type=int, dest="one", help="write program ONE to standard output")
    args = parser.parse_args()
    if args.one is not None:
        sys.stdout.write(program_text(args.seed, args.one))
        return
    if not args.out:
        parser.error("give --out DIR or --print N")
    os.makedirs(args.out, exist_ok=True)
    for i in range(args.first, args.first + args.count):
        with open(os.path.join(args.out, "gen-%07d.lsp" % i), "w", newline="") as f:
            f.write(program_text(args.seed, i))


if __name__ == "__main__":
    main()
