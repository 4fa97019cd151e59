; A list of 1,000,000 elements built by the program: measured, compared,
; searched, bound globally, and let go again.
(SETQ I 0 L NIL)
(LOOP (SETQ L (CONS I L)) (SETQ I (+ I 1)) (UNTIL (= I 1000000) 'BUILT))
(NTH 999999 L)
(NTH 1000000 L)
(SEARCH L -1)
(SEARCH L 0)
(NULL (SETQ M L))
(= L M)
(MEMBER 3 L)
(SETQ L NIL M NIL)
(SETQ S 0 L '(1 2 3))
(LOOP (SETQ S (+ S (CAR L))) (SETQ L (CDR L)) (UNTIL (NULL L) S))
S
