; Numeric faults end the form with error 9: the operand is out of range.
(/ 1 0)
;;; next run
(/ 5 2 0)
;;; next run
(% 7 0.4)
;;; next run
(SQRT -1)
;;; next run
(ASIN 1.5)
;;; next run
(ACOS -2)
;;; next run
(POWER 2 -1)
;;; next run
(POWER 2 40000)
;;; next run
(% (* 65536 65536) 3)
;;; next run
(RAND (* 65536 65536))
;;; next run
; A result beyond the largest real.
(NULL (SETQ BIG (* 65536 65536 65536 65536 65536 65536 65536)))
(NULL (SETQ BIG (* BIG BIG)))
