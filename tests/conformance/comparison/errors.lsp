; The argument count is tested first; the kinds only after both evaluations.
(> 1 "a")
;;; next run
(> 'A 'B)
;;; next run
(> '(1) '(2))
;;; next run
(< NIL NIL)
;;; next run
(> NIL 1)
;;; next run
(> 1)
;;; next run
(> 1 2 3)
;;; next run
(= 1)
;;; next run
(<> 1 2 3)
;;; next run
(= (PRINC 1))
;;; next run
(>= 1 (PRINC 2))
;;; next run
(<= X (PRINC 2))
;;; next run
(> CAR CDR)
