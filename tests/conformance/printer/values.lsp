"no quotes"
T
NIL
(= 1 2)
'(1 (2 3) NIL)
'A
'(A (B (C (D))) ())
(DEFUN SQUARE (X) (* X X))
(LAMBDA (X) (* X X))
(LIST (LAMBDA (X) (+ X 1)) 'F)
(CONS 1 2)
(CONS 1 (CONS 2 3))
''X
(PRINC "a" 'B 3)
