; One run per error code: each ends with the code's line from error.lst.
(1 2
;;; next run
)
;;; next run
"abc
;;; next run
UNKNOWN
;;; next run
(CONS 1)
;;; next run
(WHILE)
;;; next run
(SETQ X)
;;; next run
(SETQ 5 1)
;;; next run
(SQRT 'A)
;;; next run
(NTH 0 5)
;;; next run
(QUOTE)
;;; next run
(< 1 "a")
;;; next run
(< 'A 'B)
;;; next run
(IF 0 1 2)
;;; next run
(LOOP)
;;; next run
(STRLEN 1)
;;; next run
(SUBSTRING "a" 2)
;;; next run
(SETF 5 1)
;;; next run
(DEFUN DOWN (N) (DOWN (+ N 1)))
(DOWN 0)
