; A value read from a binding whose depth has ended still names that binding:
; SETF writes there, where no program can read it any more, and yields the
; value.
(DEFUN IDP (P) P)
(SETF (IDP 5) 7)
(SETQ X 3)
(DEFUN ID (P) P)
(SETF (ID X) 7)
X
(SETQ I 0)
(LOOP (SETQ R (SETF (ID I) 9)) (SETQ I (+ I 1)) (UNTIL (= I 3)))
(LIST R I)
(DEFUN ST (V) (SETF (ID V) 1) V)
(LIST (ST 5) (ST 6) (ST 7))
; Ended by the end of a LET, and by the binding being replaced.
(LET ((Y 2)) ((SETF (LET ((Z 3)) (Z)) 4)))
(SETF (SETQ X X) 5)
X
; The binding cell of P, released, is handed out again to Z: Z is not written.
(SETQ Z 0)
(SETF (SETQ Z (IDP 6)) 8)
Z
; A place that is still bound is written.
(DEFUN GX () X)
(SETF (GX) 4)
X
;;; next run
; A new pair is no place.
(SETF (CONS 1 2) 3)
