; Each run below is a new selection in the same interpreter.
(SETQ COUNT 0)
(DEFUN BUMP () (SETQ COUNT (+ COUNT 1)))
;;; next run
(BUMP)
(BUMP)
;;; next run
COUNT
