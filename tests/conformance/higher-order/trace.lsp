(DEFUN F (X Y) (+ X Y))
(TRACE (F 1 2))
(TRACE 5)
(TRACE (LIST 1 (CAR '(2))))
(TRACE (F 1 UNBOUND))
;;; next run
(F 3 4)
(TRACE)
