(DEFUN TAK (X Y Z)
  (IF (< Y X)
      (TAK (TAK (- X 1) Y Z) (TAK (- Y 1) Z X) (TAK (- Z 1) X Y))
      Z))
(SETQ K 0)
(SETQ S 0)
(LOOP (SETQ S (+ S (TAK 18 12 6))) (SETQ K (+ K 1)) (UNTIL (= K 20)))
S
