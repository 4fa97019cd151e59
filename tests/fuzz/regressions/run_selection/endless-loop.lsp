(SETQ I 0)
(LOOP (SETQ I (+ I 1)))
