; Bindings made before an error stay, in the next run too.
(SETQ A 1)
(SETQ A 2 B (CAR 5) C (UNKNOWN))
;;; next run
A
B
(ISVAR C)
(DEFUN SQ (X) (* X X))
;;; next run
(SQ 5)
