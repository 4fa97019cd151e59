; Select the text below (Shift+arrows or the mouse) and press F5.
; Each top-level form is read, evaluated and printed in the output window.

(+ 1 2)

(DEFUN SQUARE (X) (* X X))
(SQUARE 12)

(DEFUN FIB (N)
  (IF (< N 2) N (+ (FIB (- N 1)) (FIB (- N 2)))))
(FIB 15)

(SETQ FRUITS '(APPLE PEAR PLUM))
(CAR (CDR FRUITS))
