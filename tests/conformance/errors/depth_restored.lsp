; After an error deep inside calls, the next run starts again at depth 0.
(DEFUN BAD (X) (CAR (UNKNOWN X)))
(BAD 1)
;;; next run
(SETQ G 5)
(DEFUN GET-G () G)
(GET-G)
(DEFUN DOWN (N) (LET ((V N)) ((DOWN (+ V 1)))))
(DOWN 0)
;;; next run
(SETQ H 1)
(DEFUN GET-H () H)
(GET-H)
(ISVAR V)
(ISVAR N)
(GET-G)
