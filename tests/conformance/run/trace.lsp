; The trace writes each compound form's head and a comma, with no line break;
; TRACE then writes a carriage return, "...OK" and another one.
(DEFUN F (X Y) (+ X Y))
(TRACE (F 1 2))
(TRACE 5)
(TRACE (PRINC 'A (CAR '(B))))
; An error during the trace writes the trace so far, then the error line.
(TRACE (+ 1 (CAR '(2)) X))
;;; next run
; Tracing is off again in the next run.
(F 3 4)
