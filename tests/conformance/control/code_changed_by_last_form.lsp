; H rewrites G's parameter list while G's last form runs; G's value is
; still that form's number, wanted by the arithmetic of K: 12.
(SETQ CODE '(DEFUN G (X) (+ 1 (H X))))
(EVAL CODE)
(DEFUN H (X) (SETF (CAR (CDR (CDR CODE))) '(Y)) X)
(DEFUN K (N) (* 2 (G N)))
(K 5)
