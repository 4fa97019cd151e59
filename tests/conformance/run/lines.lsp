; One line per evaluated form; comments, blanks and empty lists write nothing.
(+ 1 2)
(* 2 3)

   ; a comment between forms
() (+ 1 1)
# (+ 2 2)
'A   "text"   42
  (CAR
    '(X Y))
T NIL
