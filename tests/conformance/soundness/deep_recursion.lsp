(DEFUN DOWN (N) (IF (= N 0) 'BOTTOM (DOWN (- N 1))))
(DOWN 100000)
(DEFUN COUNT-UP (N) (IF (= N 0) 0 (+ 1 (COUNT-UP (- N 1)))))
(COUNT-UP 100000)
(DEFUN FOREVER (N) (FOREVER (+ N 1)))
(FOREVER 0)
;;; next run
(SETQ Q '(EVAL Q))
(EVAL Q)
;;; next run
(DEFUN M (X) (MAP M (LIST X)))
(M 1)
;;; next run
(DOWN 10)
