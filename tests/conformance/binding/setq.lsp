(SETQ X 1 Y (+ X 1))
X
Y
(SETQ N 0)
(DEFUN BUMP () (SETQ N (+ N 1)))
(BUMP)
(BUMP)
N
(DEFUN F (N) (SETQ N 5) N)
(F 1)
N
(DEFUN G () (SETQ NEWGLOBAL 7))
(G)
NEWGLOBAL
(SETQ X 1 5 2)
;;; next run
X
(SETQ X 9 Y)
;;; next run
X
(SETQ)
;;; next run
(SETQ X)
;;; next run
(SETQ 5 1)
;;; next run
(SETQ CAR 5)
(CAR '(1 2))
