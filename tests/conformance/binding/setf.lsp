(SETQ L '(1 2 3))
(SETQ M L)
(SETF (CAR L) 9)
L
M
(SETF (CDR L) '(7))
L
(SETF X 1)
X
(SETF (CAR (CDR L)) (LIST 'NEW 'CELLS))
L
(SETQ K 5)
(SETF (PROGN K) 6)
K
(SETF 5 1)
;;; next run
(SETF "place" 1)
;;; next run
(SETF X)
;;; next run
(DEFUN F (X) X)
(SETF (F 5) 7)
;;; next run
(SETF (+ 1 2) 5)
;;; next run
L
