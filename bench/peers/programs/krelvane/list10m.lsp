; A list of 10,000,000 numbers built with CONS in a loop, then summed and
; counted in a loop that lets it go as it walks; the count is the answer.
(SETQ L NIL)
(SETQ I 0)
(LOOP (SETQ L (CONS I L)) (SETQ I (+ I 1)) (UNTIL (= I 10000000)))
(SETQ S 0)
(SETQ N 0)
(LOOP (SETQ S (+ S (CAR L))) (SETQ N (+ N 1)) (SETQ L (CDR L)) (UNTIL (NULL L)))
N
