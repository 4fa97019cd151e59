(DEFUN DOWN (N) (IF (= N 0) 0 (+ 1 (DOWN (- N 1)))))
(SETQ K 0)
(SETQ S 0)
(LOOP (SETQ S (+ S (DOWN 100000))) (SETQ K (+ K 1)) (UNTIL (= K 10)))
S
