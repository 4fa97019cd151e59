(DEFUN F (N) (F N) (F N))
(F 1)
