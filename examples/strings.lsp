; Strings and printing: PRINC writes text on the line of the form's value.

(SETQ GREETING "Hello")
(CONCAT GREETING ", world")
(STRLEN GREETING)
(SUBSTRING GREETING 1 3)
(PRINC "The value follows: ")
(DEFUN SHOUT (S) (PRINC S) (PRINC "! ") S)
(SHOUT "Lisp")
