; Lists: build, walk and transform them. Select a group of forms and press F5.

(SETQ NUMBERS '(3 1 4 1 5 9 2 6))
(CAR NUMBERS)
(CDR NUMBERS)
(CONS 0 NUMBERS)

(DEFUN LENGTH-OF (L)
  (IF (NULL L) 0 (+ 1 (LENGTH-OF (CDR L)))))
(LENGTH-OF NUMBERS)

(DEFUN SUM (L)
  (IF (NULL L) 0 (+ (CAR L) (SUM (CDR L)))))
(SUM NUMBERS)

(MAP (LAMBDA (X) (* X X)) NUMBERS)
(MEMBER 5 NUMBERS)
(NTH 2 NUMBERS)
