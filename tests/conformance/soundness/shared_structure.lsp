; Values share cells; replacing one binding leaves what others use intact.
(SETQ A '(1 (2 3) 4))
(SETQ B A)
(SETQ A NIL)
B
(SETQ L '(1 2 3))
(SETQ L (CDR L))
L
(SETQ X '(5 6))
(SETQ PAIR (CONS X X))
(SETQ X NIL)
PAIR
(SETQ G (LIST 1 2 3))
(SETF (CAR G) (LIST 'MADE 'IN 'THIS 'FORM))
G
(DEFUN KEEP (V) (SETF (CAR (CDR G)) (LIST V V)))
(KEEP 'TEMP)
G
(SETQ H G)
(SETQ G 0)
H
;;; next run
H
