; The output window at the bottom is selected at start: press F6 to come here.
; Select the text below (Shift+arrows, Ctrl+A for all, or the mouse) and press
; F5. Each top-level form is read, evaluated and printed in the output window.
; Or press F4 again and again: it runs the form at the cursor and moves on.
; F1 opens the help; Alt+X quits.

(+ 1 2)

(DEFUN SQUARE (X) (* X X))
(SQUARE 12)

(DEFUN FIB (N)
  (IF (< N 2) N (+ (FIB (- N 1)) (FIB (- N 2)))))
(FIB 15)

(SETQ FRUITS '(APPLE PEAR PLUM))
(CAR (CDR FRUITS))
