; Deep nesting and heavy sharing: SEARCH and equality use no native stack per
; level and look at a shared part once.
(SETQ DEEP (LIST 'BOTTOM))
(SETQ OTHER (LIST 'BOTTOM))
(SETQ I 0)
(LOOP (SETQ DEEP (LIST DEEP)) (SETQ OTHER (LIST OTHER)) (SETQ I (+ I 1)) (UNTIL (= I 100000)))
(SEARCH DEEP 'BOTTOM)
(SEARCH DEEP 'TOP)
(= DEEP OTHER)
(MEMBER (CAR OTHER) DEEP)
; Sixty levels of a list holding the level below twice: 2^60 paths, 61 lists.
(SETQ S (LIST 1))
(SETQ I 0)
(LOOP (SETQ S (LIST S S)) (SETQ I (+ I 1)) (UNTIL (= I 60)))
(SEARCH S 1)
(SEARCH S 2)
(SEARCH S '(1))
