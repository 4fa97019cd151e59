(DEFUN F () 42)
(F)
(DEFUN TWICE (X) (* 2 X) (* 3 X))
(TWICE 2)
(SETQ INC (LAMBDA (X) (+ X 1)))
(INC 4)
'X
'(1 2)
(QUOTE X)
(DEFUN CAR (X) X)
(CAR '(1 2))
(SETQ F2 CAR)
(F2 '(1 2))
(DEFUN F (X))
;;; next run
(DEFUN F X X)
;;; next run
(LAMBDA () (+ 1 2))
;;; next run
(LAMBDA (X) X)
;;; next run
(LAMBDA (X) (+ X 1) 5)
;;; next run
'()
;;; next run
(QUOTE)
;;; next run
(DEFUN H (X) X)
(H 1 2)
;;; next run
(H (PRINC 1) 2)
;;; next run
(H)
