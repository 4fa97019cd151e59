; A list of 10,000,000 numbers built with CONS in a loop, summed and counted
; in a loop, then let go; the count is the answer.
(SETQ L NIL)
(SETQ I 0)
(LOOP (SETQ L (CONS I L)) (SETQ I (+ I 1)) (UNTIL (= I 10000000)))
(SETQ S 0)
(SETQ N 0)
(SETQ P L)
(LOOP (SETQ S (+ S (CAR P))) (SETQ N (+ N 1)) (SETQ P (CDR P)) (UNTIL (NULL P)))
(SETQ L NIL)
(SETQ P NIL)
N
