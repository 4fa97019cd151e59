(SETQ X 'OUTER Y 'OUTER)
(LET ((X 1) (Y (+ X 1))) ((+ X Y)))
X
Y
(LET ((X)) ((NULL X)))
(LET ((X 1)) (+ X 1))
(LET ((X 1)) ())
(DEFUN SEE () X)
(LET ((X 'INNER)) ((SEE)))
(LET () ())
(LET ((X 1)))
;;; next run
(LET ((5 1)) ())
;;; next run
(LET ((X 1)) ((UNBOUND-IN-LET)))
X
