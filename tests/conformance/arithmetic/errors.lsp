; Each run below ends with its error line; what the run did before it stays.
(+ 1 "a")
;;; next run
; The argument after a non-number is never evaluated: X is unbound.
(+ "a" X)
;;; next run
(SETQ Q 0)
(- (SETQ Q 5) 'B (SETQ Q 6))
;;; next run
Q
(* 2 (CAR '(A)))
;;; next run
(/ (PRINC 1) 2)
;;; next run
(SQRT 16 1)
;;; next run
(SQRT "4")
;;; next run
(SQRT (PRINC 1) 2)
;;; next run
(RND)
;;; next run
(RND 1 2)
;;; next run
(RND "a")
;;; next run
(SIN "a")
;;; next run
(ATAN 'X)
;;; next run
(% 7)
;;; next run
(% 7 "a")
;;; next run
(POWER "a" 2)
;;; next run
; Both operands are evaluated before their kinds are tested.
(% "a" (PRINC 2))
;;; next run
(POWER X (PRINC 2))
;;; next run
(RAND 10 20)
;;; next run
(RAND)
;;; next run
(RAND (PRINC 1) 2)
;;; next run
(RAND "x")
